#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

#include <vector>

namespace desossa::db {
class Database;
class Query;
} // namespace desossa::db

namespace desossa::production {

// The values of one recorded piece, by parameter name (letter case ignored
// by the caller's convention: upper case). A parameter not set is null.
using ValoresPesagem = QHash<QString, QVariant>;

// Records one piece of a weighing: writes off a composite box, creates the
// automatic quarter and its box (or sets a hook-rack box's tare), inserts the
// weighing and cancels the box it consumed. Runs in the connection's open
// transaction (in one of its own when none is open). The piece is whole or
// absent: a failure takes back everything of it and leaves the transaction
// usable for its owner (a reading that goes on, or the caller's rollback).
// All of it goes to the server in one exchange, with `seguintes` (bound
// statements that follow the weighing in the same transaction) after it.
void Q_PrincipalGrava(db::Database& db, const ValoresPesagem& valores,
                      const std::vector<db::Query*>& seguintes = {});

} // namespace desossa::production

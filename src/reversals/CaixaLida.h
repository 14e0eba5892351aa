#pragma once

#include <QVariant>

namespace desossa::db {
class Database;
}

namespace desossa::reversals {

// The box a return reads. A return and a reversal of its weighing lock it
// first, so two stations cannot both pass their checks on one box.
void travaCaixaLida(db::Database& db, const QVariant& idLoteEntrada);
// Weight returned from the box so far.
double pesoRetornado(db::Database& db, const QVariant& idLoteEntrada);

} // namespace desossa::reversals

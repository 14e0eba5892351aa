#pragma once

#include <QString>
#include <QStringList>

namespace desossa::db {

// A statement with ":NAME" placeholders rewritten for the server as "$n".
// A name used several times gets one number, so it takes one value. Quoted text,
// quoted identifiers, comments, dollar-quoted bodies and "::" casts are left alone.
struct PositionalStatement {
    QByteArray text;   // UTF-8, ready for the server
    QStringList names; // upper-cased placeholder names, index = n - 1
};

PositionalStatement toPositional(const QString& sql);

} // namespace desossa::db

#pragma once

#include <QString>
#include <optional>

namespace desossa::db {

class Dataset;

// Hexadecimal digits, two per byte, read as UTF-16LE text; an odd trailing digit
// and a trailing odd byte are ignored.
QString HexParaTexto(const QString& hex);

// Every occurrence, left to right without overlap, case-sensitive.
QString SubstituiTexto(const QString& text, const QString& search, const QString& replacement);

// SubstituiTexto on each line of a statement's text.
void SubstituiNaLista(QString& sql, const QString& search, const QString& replacement);
void SubstituiNaLista(Dataset& query, const QString& search, const QString& replacement);

// Station name: the remote-desktop client's name when it is a usable one,
// otherwise the computer's, upper-cased.
QString NomeEstacao();
QString nomeEstacao(const std::optional<QString>& clientName, const QString& computerName);

} // namespace desossa::db

/*
 * Text utilities for the database layer: decoding hex into text, replacing text in SQL, and
 * choosing the station name. The Dataset form of SubstituiNaLista reads the SQL, passes it through
 * the QString form and sets it back; that form in turn calls SubstituiTexto line by line.
 * NomeEstacao gathers the environment and host name, and nomeEstacao decides between them from its
 * arguments alone.
 */
#include "TextHelpers.h"

#include "Dataset.h"

#include <QStringList>
#include <QSysInfo>

namespace desossa::db {

QString HexParaTexto(const QString& hex) {
    const qsizetype bytes = hex.size() / 2;
    QString out;
    out.reserve(bytes / 2);
    auto byteAt = [&hex](qsizetype i) {
        return static_cast<char16_t>(hex.mid(i * 2, 2).toUShort(nullptr, 16));
    };
    // The low byte comes first: "41004200" is four bytes, read as 0x0041 and 0x0042, giving "AB".
    for (qsizetype i = 0; i + 1 < bytes; i += 2)
        out.append(QChar(static_cast<char16_t>(byteAt(i) | (byteAt(i + 1) << 8))));
    return out;
}

QString SubstituiTexto(const QString& text, const QString& search, const QString& replacement) {
    // QString::replace with an empty search text would insert the replacement between the
    // characters.
    if (search.isEmpty())
        return text;
    QString out = text;
    out.replace(search, replacement, Qt::CaseSensitive);
    return out;
}

void SubstituiNaLista(QString& sql, const QString& search, const QString& replacement) {
    // Since lines are replaced one at a time, a search text that contains a line break never
    // matches.
    QStringList lines = sql.split(QLatin1Char('\n'));
    for (QString& line : lines)
        line = SubstituiTexto(line, search, replacement);
    sql = lines.join(QLatin1Char('\n'));
}

void SubstituiNaLista(Dataset& query, const QString& search, const QString& replacement) {
    QString sql = query.sql();
    SubstituiNaLista(sql, search, replacement);
    query.setSql(sql);
}

QString nomeEstacao(const std::optional<QString>& clientName, const QString& computerName) {
    bool useComputer = !clientName.has_value();
    if (!useComputer) {
        const QString& value = *clientName;
        const QString trimmed = value.trimmed();
        // A name of three characters or fewer after trimming counts as unusable: "PC1" gives way
        // to the computer's name, "PC01" is kept.
        useComputer = trimmed.isEmpty() || trimmed == QLatin1String("Console")
                      || trimmed == QLatin1String("MS Sans Serif") || trimmed.size() <= 3
                      || value.contains(QLatin1Char('?')) || value.contains(QChar(0x00FF));
    }
    return (useComputer ? computerName : *clientName).toUpper();
}

QString NomeEstacao() {
    std::optional<QString> client;
    // An unset variable leaves the optional empty, and nomeEstacao then takes the computer's name.
    if (qEnvironmentVariableIsSet("ClientName"))
        client = qEnvironmentVariable("ClientName");
    return nomeEstacao(client, QSysInfo::machineHostName());
}

} // namespace desossa::db

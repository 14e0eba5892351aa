/*
 * Keeps the list as raw text lines in their given order, splitting a line into name and value only
 * when one is looked up.
 */
#include "ParamList.h"

namespace desossa::db {

ParamList ParamList::fromText(const QString& text) {
    ParamList list;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (!line.isEmpty())
            list.m_lines.append(line);
    }
    return list;
}

void ParamList::append(const QString& name, const QString& value) {
    m_lines.append(name + QLatin1Char('=') + value);
}

QString ParamList::value(const QString& name) const {
    for (const QString& line : m_lines) {
        // Only the first '=' separates, so "A=b=c" read by name "a" gives "b=c".
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue; // a line without '=' names nothing
        if (QStringView(line).left(eq).compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(eq + 1);
    }
    return {};
}

} // namespace desossa::db

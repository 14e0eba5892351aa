/*
 * Edits a statement as lines, finding the filter and sort by searching from the end, so markers
 * inside a wrapped statement don't win over the outer ones.
 */
#include "MarkedStatement.h"

namespace desossa::ui {

const QString MarkedStatement::kWhereMarker = QStringLiteral("/* Clausula WHERE */");
const QString MarkedStatement::kOrderByMarker = QStringLiteral("/* Clausula ORDER BY */");

namespace {

qsizetype lastLineWith(const QStringList& lines, const QString& marker) {
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        if (lines.at(i).contains(marker))
            return i;
    }
    return -1;
}

} // namespace

// Doubles inner quotes so that they can't end the identifier: a"b becomes "a""b".
QString quoteIdentifier(const QString& name) {
    QString inner = name;
    inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

MarkedStatement MarkedStatement::wrap(const QString& statement, const QString& sortField) {
    // PostgreSQL wants a name for a sub-select in FROM.
    QStringList lines{QStringLiteral("SELECT * FROM ("), statement, QStringLiteral(") PESQUISA"),
                      kWhereMarker, kOrderByMarker};
    if (!sortField.isEmpty())
        lines.append(QStringLiteral("ORDER BY ") + quoteIdentifier(sortField));
    return MarkedStatement(lines);
}

void MarkedStatement::setFilter(const QString& filterLine) {
    const qsizetype where = lastLineWith(m_lines, kWhereMarker);
    qsizetype order = lastLineWith(m_lines, kOrderByMarker);
    qsizetype insertAt = 0;
    if (where >= 0) {
        // Without a sort marker after it, the filter is the one line after the marker.
        const qsizetype end = order > where ? order : qMin(where + 2, m_lines.size());
        m_lines.remove(where, end - where);
        insertAt = where;
    } else {
        // With no filter marker the pair goes ahead of the sort, since WHERE must precede ORDER
        // BY.
        insertAt = order >= 0 ? order : m_lines.size();
    }
    m_lines.insert(insertAt, kWhereMarker);
    m_lines.insert(insertAt + 1, filterLine);
}

// Drops everything from the last sort marker to the end, so nothing may follow the sort.
void MarkedStatement::setOrderBy(const QString& field) {
    const qsizetype order = lastLineWith(m_lines, kOrderByMarker);
    if (order >= 0)
        m_lines.remove(order, m_lines.size() - order);
    else
        m_lines.append(kWhereMarker);
    m_lines.append(kOrderByMarker);
    m_lines.append(QStringLiteral("ORDER BY ") + quoteIdentifier(field));
}

} // namespace desossa::ui

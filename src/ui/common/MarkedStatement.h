#pragma once

#include <QString>
#include <QStringList>

namespace desossa::ui {

// A statement kept as lines, with comment lines marking where a filter and a
// sort go. The markers are SQL comments, so the statement runs with or without
// the line after each of them.
class MarkedStatement {
public:
    static const QString kWhereMarker;
    static const QString kOrderByMarker;

    MarkedStatement() = default;
    explicit MarkedStatement(QStringList lines)
        : m_lines(std::move(lines)) {}
    // The search screen's wrapping of a caller's statement.
    static MarkedStatement wrap(const QString& statement, const QString& sortField = {});

    const QStringList& lines() const { return m_lines; }
    QString text() const { return m_lines.join(QLatin1Char('\n')); }

    // Replaces the filter line (the lines between the last WHERE marker and the
    // last ORDER BY marker) by `filterLine`.
    void setFilter(const QString& filterLine);
    // Replaces the sort by an ascending one on `field`, keeping one sort line.
    void setOrderBy(const QString& field);

private:
    QStringList m_lines;
};

// A field name as a quoted identifier.
QString quoteIdentifier(const QString& name);

} // namespace desossa::ui

#pragma once

#include <QString>
#include <QStringList>

namespace desossa::db {

// Connection parameter list: "NAME=value" lines. Lookup by name ignores letter
// case and returns the first matching line, so duplicates keep the earlier one.
class ParamList {
public:
    ParamList() = default;
    static ParamList fromText(const QString& text);

    QString toText() const { return m_lines.join(QLatin1Char('\n')); }
    const QStringList& lines() const { return m_lines; }
    void append(const QString& name, const QString& value);
    void clear() { m_lines.clear(); }
    bool isEmpty() const { return m_lines.isEmpty(); }

    // Null QString when no line has that name.
    QString value(const QString& name) const;
    bool contains(const QString& name) const { return !value(name).isNull(); }

private:
    QStringList m_lines;
};

} // namespace desossa::db

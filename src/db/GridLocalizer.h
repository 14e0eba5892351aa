#pragma once

#include <QHash>
#include <QString>

namespace desossa::db {

// Texts of the grids (group panel, filter, summaries) read from the plant's
// translation file: an INI file with one section per language.
class GridLocalizer {
public:
    // Loads `language` (0-based position of its section) from the file; false
    // when the file cannot be read or has no such section.
    bool load(const QString& path, int language);
    bool isActive() const { return m_active; }
    QString text(const QString& key, const QString& fallback) const;

private:
    QHash<QString, QString> m_texts;
    bool m_active = false;
};

} // namespace desossa::db

/*
 * Reads one language's key and text pairs from a translation file and serves them by key. Until a
 * load succeeds, and for keys it did not find, text() hands back the caller's fallback.
 */
#include "GridLocalizer.h"

#include <QFile>
#include <QStringDecoder>

namespace desossa::db {

bool GridLocalizer::load(const QString& path, int language) {
    m_texts.clear();
    m_active = false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray data = file.readAll();
    // The file comes from Windows tools: UTF-8 with or without BOM, or ANSI.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(data);
    // Latin-1 maps every byte to a character, so this second decoding cannot fail.
    if (utf8.hasError())
        text = QString::fromLatin1(data);
    int section = -1;
    bool found = false;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            // Sections count by position and their names are ignored: language 1 selects the
            // second header.
            ++section;
            found = found || section == language;
            continue;
        }
        if (section != language)
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Lines without a key are skipped; a later duplicate key replaces the earlier text.
        if (eq > 0)
            m_texts.insert(line.left(eq).trimmed(), line.mid(eq + 1));
    }
    m_active = found;
    return found;
}

QString GridLocalizer::text(const QString& key, const QString& fallback) const {
    if (!m_active)
        return fallback;
    return m_texts.value(key, fallback);
}

} // namespace desossa::db

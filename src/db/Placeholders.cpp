/*
 * Walks the SQL once from left to right, copying it to the output and turning each :NAME into $n.
 * At each position the character decides what starts there: quoted text, a comment, a
 * dollar-quoted body, a cast or a placeholder. Passages that are not placeholders are copied
 * whole, so a colon inside them is never looked at.
 */
#include "Placeholders.h"

namespace desossa::db {

namespace {

bool isNameChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// Index just past a quoted run starting at i (quote char q, doubled quote escapes).
qsizetype skipQuoted(const QString& s, qsizetype i, QChar q) {
    const qsizetype n = s.size();
    ++i;
    while (i < n) {
        if (s.at(i) == q) {
            // A doubled quote is content, not the end: 'it''s' is one run of seven characters.
            if (i + 1 < n && s.at(i + 1) == q) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    // An unclosed quote takes the rest of the text.
    return n;
}

} // namespace

PositionalStatement toPositional(const QString& sql) {
    PositionalStatement out;
    QString text;
    text.reserve(sql.size() + 8);
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const qsizetype end = skipQuoted(sql, i, c);
            text += QStringView(sql).mid(i, end - i);
            i = end;
        } else if (c == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) {
            qsizetype end = sql.indexOf(QLatin1Char('\n'), i);
            // The line break is left for the next pass, which copies it as plain text.
            end = end < 0 ? n : end;
            text += QStringView(sql).mid(i, end - i);
            i = end;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql.at(i + 1) == QLatin1Char('*')) {
            qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            end = end < 0 ? n : end + 2;
            text += QStringView(sql).mid(i, end - i);
            i = end;
        } else if (c == QLatin1Char('$') && (i == 0 || !isNameChar(sql.at(i - 1)))) {
            // $tag$ ... $tag$ bodies pass through untouched.
            qsizetype j = i + 1;
            while (j < n && (sql.at(j).isLetterOrNumber() || sql.at(j) == QLatin1Char('_')))
                ++j;
            // "$$" has an empty tag and still counts. A tag cannot begin with a digit, so "$1$" is
            // copied as plain text.
            if (j < n && sql.at(j) == QLatin1Char('$') && !(j > i + 1 && sql.at(i + 1).isDigit())) {
                const QString tag = sql.mid(i, j - i + 1);
                qsizetype end = sql.indexOf(tag, j + 1);
                end = end < 0 ? n : end + tag.size();
                text += QStringView(sql).mid(i, end - i);
                i = end;
            } else {
                text += c;
                ++i;
            }
        } else if (c == QLatin1Char(':')) {
            // Both colons are consumed together; otherwise the second one in "x::date" would make
            // a placeholder named DATE.
            if (i + 1 < n && sql.at(i + 1) == QLatin1Char(':')) {
                text += QLatin1String("::");
                i += 2;
                continue;
            }
            qsizetype j = i + 1;
            while (j < n && (sql.at(j).isLetterOrNumber() || sql.at(j) == QLatin1Char('_')))
                ++j;
            // A colon with no name after it, as in ":=", stays as it is.
            if (j == i + 1) {
                text += c;
                ++i;
                continue;
            }
            const QString name = sql.mid(i + 1, j - i - 1).toUpper();
            // The position in the list gives the number: ":a, :b, :A" becomes "$1, $2, $1" with
            // names A and B.
            qsizetype index = out.names.indexOf(name);
            if (index < 0) {
                out.names.append(name);
                index = out.names.size() - 1;
            }
            text += QLatin1Char('$') + QString::number(index + 1);
            i = j;
        } else {
            text += c;
            ++i;
        }
    }
    out.text = text.toUtf8();
    return out;
}

} // namespace desossa::db

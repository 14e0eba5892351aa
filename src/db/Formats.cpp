/*
 * Converts dates and numbers between their values and the text operators read and type. The date
 * functions share one process-wide format, so changing it affects the later calls of them all.
 * Parsers return an empty optional for bad input instead of throwing.
 */
#include "Formats.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

namespace desossa::db {

namespace {
QString& format() {
    static QString value = QStringLiteral("dd/MM/yyyy");
    return value;
}
} // namespace

QString shortDateFormat() {
    return format();
}
void setShortDateFormat(const QString& f) {
    format() = f;
}
QString formatShortDate(const QDate& date) {
    return date.toString(format());
}

QString serverShortDatePattern() {
    QString pattern = format();
    pattern.replace(QStringLiteral("yyyy"), QStringLiteral("YYYY"));
    pattern.replace(QStringLiteral("yy"), QStringLiteral("YY"));
    pattern.replace(QStringLiteral("dd"), QStringLiteral("DD"));
    return pattern; // MM stands for the month in both
}

// Tries the full format first, then separate parts. With dd/MM/yyyy and today in 2026, "5/3" gives
// 5 March 2026.
std::optional<QDate> parseShortDate(const QString& text, const QDate& today) {
    const QString trimmed = text.trimmed();
    QDate date = QDate::fromString(trimmed, format());
    if (date.isValid())
        return date;
    // The parts in the order of the short date format, the year optional.
    const QStringList parts = trimmed.split(QLatin1Char('/'));
    if (parts.size() < 2 || parts.size() > 3)
        return std::nullopt;
    bool okDay = false;
    bool okMonth = false;
    bool okYear = true;
    const int day = parts.at(0).toInt(&okDay);
    const int month = parts.at(1).toInt(&okMonth);
    int year = today.year();
    if (parts.size() == 3) {
        year = parts.at(2).toInt(&okYear);
        // Two-digit years pivot at 50: 24 becomes 2024 and 75 becomes 1975.
        if (okYear && parts.at(2).size() <= 2)
            year += year < 50 ? 2000 : 1900;
    }
    // QDate rejects impossible days such as 31/2, so no range checks are needed on the parts.
    date = QDate(year, month, day);
    if (!okDay || !okMonth || !okYear || !date.isValid())
        return std::nullopt;
    return date;
}

std::optional<QDateTime> parseShortDateTime(const QString& text) {
    const QString trimmed = text.trimmed();
    const qsizetype space = trimmed.indexOf(QLatin1Char(' '));
    if (space < 0)
        return std::nullopt;
    const std::optional<QDate> date = parseShortDate(trimmed.left(space));
    const QString clock = trimmed.mid(space + 1).trimmed();
    // Seconds are tried first; "08:30" fails here and matches the shorter pattern below.
    QTime time = QTime::fromString(clock, QStringLiteral("HH:mm:ss"));
    if (!time.isValid())
        time = QTime::fromString(clock, QStringLiteral("HH:mm"));
    if (!date || !time.isValid())
        return std::nullopt;
    return QDateTime(*date, time);
}

QString formatNumber(double value) {
    QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

std::optional<double> parseNumber(const QString& text) {
    QString digits = text.trimmed();
    // A comma makes the points thousands separators: "1.234,5" becomes 1234.5. Without one the
    // point is the decimal mark, so "1.234" is just over one.
    if (digits.contains(QLatin1Char(','))) {
        digits.remove(QLatin1Char('.'));
        digits.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    static const QRegularExpression number(QStringLiteral(R"(^[+-]?(\d+\.?\d*|\.\d+)$)"));
    if (!number.match(digits).hasMatch())
        return std::nullopt;
    return digits.toDouble();
}

} // namespace desossa::db

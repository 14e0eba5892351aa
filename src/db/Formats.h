#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

namespace desossa::db {

// Process-wide short date format of the module, set at library load.
QString shortDateFormat();
void setShortDateFormat(const QString& format);
QString formatShortDate(const QDate& date);
// The short date format as the server's to_char() writes it ("DD/MM/YYYY").
QString serverShortDatePattern();
// A date as operators type it in the short date format; the year may be left
// out (this year) or given with two digits. Empty when it is no date.
std::optional<QDate> parseShortDate(const QString& text, const QDate& today = QDate::currentDate());
// A date with a time of day ("15/12/2026 08:30[:00]"); empty when it is not one.
std::optional<QDateTime> parseShortDateTime(const QString& text);

// A number as operators read and type it: decimal comma, no exponent, no
// thousands separator ("1234,5", "100000").
QString formatNumber(double value);
// What an operator typed as a number: "1234,5", "1.234,5" or "1234.5".
std::optional<double> parseNumber(const QString& text);

} // namespace desossa::db

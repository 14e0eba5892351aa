#include "Formats.h"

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

} // namespace desossa::db

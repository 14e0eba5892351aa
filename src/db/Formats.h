#pragma once

#include <QDate>
#include <QString>

namespace desossa::db {

// Process-wide short date format of the module, set at library load.
QString shortDateFormat();
void setShortDateFormat(const QString& format);
QString formatShortDate(const QDate& date);

} // namespace desossa::db

#pragma once

#include <QImage>
#include <optional>

namespace desossa::db {
class Database;
}

namespace desossa::ui {

// The current company's logo; nothing when there is none or it cannot be
// read (any error gives nothing).
std::optional<QImage> LogotipoEmpresa(db::Database& db);

} // namespace desossa::ui

// The library's only entry points. Everything else in libdesossa.so is hidden.
#include "ModuleRuntime.h"

#include <QSqlDatabase>

#define DESOSSA_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// The module-wide objects are made on the host's first call, not by a load-time
// constructor: that would run before the static data of the library's other
// units is initialised, and build the screens from empty tables.
desossa::host::ModuleRuntime& runtime() {
    return desossa::host::ModuleRuntime::load();
}

} // namespace

// `handle` is the host's open QSqlDatabase (driver QPSQL); the others are unused.
DESOSSA_EXPORT void DBSync(void* /*unused*/, void* handle, void* /*unused*/) {
    runtime().DBSync(static_cast<const QSqlDatabase*>(handle));
}

DESOSSA_EXPORT void Ex_F_PesagemDesossa(void* /*unused*/, bool modal) {
    runtime().Ex_F_PesagemDesossa(modal);
}

DESOSSA_EXPORT int LibExit() {
    return desossa::host::ModuleRuntime::finish();
}

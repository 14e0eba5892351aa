// The library's only entry points. Everything else in libdesossa.so is hidden.
#include "ModuleRuntime.h"

#include <QSqlDatabase>

#define DESOSSA_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// Runs when the host loads the library.
__attribute__((constructor)) void desossaLibraryLoad() {
    desossa::host::ModuleRuntime::load();
}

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

#include "ExceptionRouter.h"

#include "DialogService.h"
#include "db/Error.h"

#include <QString>

namespace desossa::ui {

namespace {

// Never destroyed: the module's runtime clears it while the process exits.
ExceptionHandler& installed() {
    static auto* handler = new ExceptionHandler;
    return *handler;
}

} // namespace

void setExceptionHandler(ExceptionHandler handler) {
    installed() = std::move(handler);
}

QString exceptionText(std::exception_ptr error) {
    return textoDoErro(error);
}

void handleException(std::exception_ptr error) {
    if (!error)
        return;
    // A handler that throws must not take the event loop down with it.
    try {
        if (installed()) {
            installed()(error);
            return;
        }
    } catch (...) {
        error = std::current_exception();
    }
    try {
        showError(exceptionText(error), QStringLiteral("Mensagem"));
    } catch (...) {
    }
}

} // namespace desossa::ui

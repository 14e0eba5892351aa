#include "ModuleDialog.h"

#include "ExceptionRouter.h"

#include <QEvent>

namespace desossa::ui {

ModuleDialog::ModuleDialog(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags) {}

bool ModuleDialog::event(QEvent* event) {
    try {
        return QDialog::event(event);
    } catch (...) {
        handleException(std::current_exception());
        return true;
    }
}

void ModuleDialog::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

} // namespace desossa::ui

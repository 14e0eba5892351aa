/*
 * Refreshes a screen's texts on a language change, then lets the base class handle the event as
 * usual.
 */
#include "ModuleDialog.h"

#include "ExceptionRouter.h"

#include <QEvent>

namespace desossa::ui {

ModuleDialog::ModuleDialog(QWidget* parent, Qt::WindowFlags flags)
    : Guarded<QDialog>(parent, flags) {}

void ModuleDialog::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    Guarded<QDialog>::changeEvent(event);
}

} // namespace desossa::ui

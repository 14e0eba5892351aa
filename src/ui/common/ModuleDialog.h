#pragma once

#include "Guarded.h"

#include <QDialog>

namespace desossa::ui {

// Modal results of the module's windows, with the platform's numbers.
enum ModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

// Base of the module's screens: handlers and filters guarded (see Guarded);
// slots connect through connectGuarded().
class ModuleDialog : public Guarded<QDialog> {
    Q_OBJECT
public:
    explicit ModuleDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

protected:
    void changeEvent(QEvent* event) override;
    // Sets every text of the screen in the current language.
    virtual void retranslateUi() {}
};

} // namespace desossa::ui

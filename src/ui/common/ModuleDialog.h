#pragma once

#include <QDialog>

namespace desossa::ui {

// Modal results of the module's windows, with the platform's numbers.
enum ModalResult : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

// Base of the module's screens: an exception thrown by one of the screen's own
// event handlers (keys, show, close) goes to the module's error handler instead
// of unwinding through Qt. Slots connect through connectGuarded().
class ModuleDialog : public QDialog {
    Q_OBJECT
public:
    explicit ModuleDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = {});

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Sets every text of the screen in the current language.
    virtual void retranslateUi() {}
};

} // namespace desossa::ui

/*
 * Sends operator messages and modal windows through one replaceable service. dialogs() returns a
 * wrapper that counts each window in janelasAbertas() while it is up and forwards the call to the
 * service set with setDialogService(), or to the real Qt one when none is set. The wrapper looks
 * up that service on every call, so a reference obtained earlier follows a later replacement.
 */
#include "DialogService.h"
#include "ExceptionRouter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>

namespace desossa::ui {

namespace {

QtDialogService& realService() {
    static QtDialogService service;
    return service;
}

// Returns the pointer by reference so that setDialogService() can assign through it; null stands
// for the real service.
DialogService*& current() {
    static DialogService* service = nullptr;
    return service;
}

QMessageBox::StandardButton toQt(DialogButton b) {
    switch (b) {
    case Ok:
        return QMessageBox::Ok;
    case Cancel:
        return QMessageBox::Cancel;
    case Yes:
        return QMessageBox::Yes;
    case No:
        return QMessageBox::No;
    default:
        return QMessageBox::NoButton;
    }
}

DialogButton fromQt(int b) {
    switch (b) {
    case QMessageBox::Ok:
        return Ok;
    case QMessageBox::Cancel:
        return Cancel;
    case QMessageBox::Yes:
        return Yes;
    case QMessageBox::No:
        return No;
    default:
        return NoButton;
    }
}

} // namespace

DialogButton QtDialogService::message(const DialogRequest& request) {
    QMessageBox::Icon icon = QMessageBox::Information;
    switch (request.kind) {
    case DialogKind::Warning:
        icon = QMessageBox::Warning;
        break;
    case DialogKind::Error:
        icon = QMessageBox::Critical;
        break;
    case DialogKind::Confirmation:
        icon = QMessageBox::Question;
        break;
    default:
        break;
    }
    QMessageBox box(icon, request.caption, request.text, QMessageBox::NoButton,
                    QApplication::activeWindow());
    // Each flag is tested as a bit: Yes | No is 0x04 | 0x08 = 0x0C, which adds those two and skips
    // Ok and Cancel.
    for (DialogButton b : {Yes, No, Ok, Cancel}) {
        if (request.buttons & b)
            box.addButton(toQt(b));
    }
    // Has to follow the loop, because QMessageBox accepts as default only a button it already
    // contains.
    box.setDefaultButton(toQt(request.defaultButton));
    if (request.fontSize > 0) {
        QFont font = box.font();
        font.setPointSize(request.fontSize);
        box.setFont(font);
    }
    if (request.sound)
        QApplication::beep();
    return fromQt(box.exec());
}

int QtDialogService::exec(QDialog& window, const DialogRequest&) {
    return window.exec();
}

int shownButtons(std::initializer_list<std::pair<const QAbstractButton*, DialogButton>> buttons) {
    int set = 0;
    for (const auto& [button, flag] : buttons) {
        // isHidden() reports only an explicit hide, so this also works before the window is shown,
        // when isVisible() would be false for every button. The pointers must not be null.
        if (!button->isHidden())
            set |= flag;
    }
    return set;
}

namespace {

DialogService& instalado() {
    DialogService* service = current();
    return service ? *service : realService();
}

// The installed service, with the windows it shows counted.
class ServicoContado final : public DialogService {
public:
    DialogButton message(const DialogRequest& request) override {
        // Lives until the call returns, so the count goes down again even when the service throws.
        const Aberta aberta;
        return instalado().message(request);
    }
    int exec(QDialog& window, const DialogRequest& request) override {
        const Aberta aberta;
        return instalado().exec(window, request);
    }

private:
    struct Aberta {
        Aberta() { janelasAbertas().abriu(); }
        ~Aberta() { janelasAbertas().fechou(); }
        Aberta(const Aberta&) = delete;
        Aberta& operator=(const Aberta&) = delete;
    };
};

} // namespace

void JanelasAbertas::fechou() {
    // The count drops at once, but the signal waits for the event loop, after the closing call has
    // unwound. With two windows up, closing one signals while quantas() is still 1, so a receiver
    // has to check the count itself.
    --m_quantas;
    singleShotGuarded(0, this, [this] { emit fechouUma(); });
}

JanelasAbertas& janelasAbertas() {
    static JanelasAbertas janelas;
    return janelas;
}

DialogService& dialogs() {
    static ServicoContado contado;
    return contado;
}

DialogService* setDialogService(DialogService* service) {
    // The service is not owned: it must stay alive while installed. Passing the returned pointer
    // back later restores the earlier state, also when it is null.
    DialogService* previous = current();
    current() = service;
    return previous;
}

void showWarning(const QString& text, const QString& caption) {
    dialogs().message({QStringLiteral("MessageBox"), DialogKind::Warning, caption, text, Ok, Ok});
}

void showError(const QString& text, const QString& caption) {
    dialogs().message({QStringLiteral("MessageBox"), DialogKind::Error, caption, text, Ok, Ok});
}

void showInformation(const QString& text, const QString& caption) {
    dialogs().message(
        {QStringLiteral("MessageBox"), DialogKind::Information, caption, text, Ok, Ok});
}

bool askYesNo(const QString& text, const QString& caption) {
    // Any answer other than Yes, NoButton included, counts as no.
    return dialogs().message({QStringLiteral("MessageBox"), DialogKind::Confirmation, caption, text,
                              Yes | No, Yes})
           == Yes;
}

} // namespace desossa::ui

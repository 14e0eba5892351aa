#pragma once

#include <QObject>

#include <QString>
#include <functional>
#include <initializer_list>
#include <utility>

class QAbstractButton;

class QDialog;
class QWidget;

namespace desossa::ui {

enum class DialogKind { Warning, Error, Information, Confirmation, Window };

enum DialogButton : int {
    NoButton = 0,
    Ok = 0x01,
    Cancel = 0x02,
    Yes = 0x04,
    No = 0x08,
};

// What an operator is shown: enough for a test to read it back.
struct DialogRequest {
    QString window = QStringLiteral("MessageBox"); // the screen class for own windows
    DialogKind kind = DialogKind::Information;
    QString caption;
    QString text;
    int buttons = Ok;
    DialogButton defaultButton = Ok;
    int fontSize = 0; // points
    bool sound = false;
};

// The one place operator dialogs go through. The running module shows real modal
// windows; tests install their own service to answer them and read their texts.
class DialogService {
public:
    virtual ~DialogService() = default;
    // Standard message box; returns the button chosen.
    virtual DialogButton message(const DialogRequest& request) = 0;
    // One of the module's own message windows, already filled; returns its
    // modal result.
    virtual int exec(QDialog& window, const DialogRequest& request) = 0;
};

class QtDialogService : public DialogService {
public:
    DialogButton message(const DialogRequest& request) override;
    int exec(QDialog& window, const DialogRequest& request) override;
};

// Buttons of a window the operator can see, as a DialogButton set.
int shownButtons(std::initializer_list<std::pair<const QAbstractButton*, DialogButton>> buttons);

// The service in use; never null. Every window shown through it is counted.
DialogService& dialogs();

// The operator windows up now (messages and the module's own windows, shown
// through dialogs()): while one is up in front of a screen, that screen holds
// its other inputs. `fechou` comes from the event loop after each one closed.
class JanelasAbertas : public QObject {
    Q_OBJECT
public:
    int quantas() const { return m_quantas; }
    void abriu() { ++m_quantas; }
    void fechou();

signals:
    void fechouUma();

private:
    int m_quantas = 0;
};
JanelasAbertas& janelasAbertas();
// Installs a service (nullptr restores the real one); returns the previous one.
DialogService* setDialogService(DialogService* service);

// Shortcuts for the standard boxes.
void showWarning(const QString& text, const QString& caption = QStringLiteral("Atenção"));
void showError(const QString& text, const QString& caption = QStringLiteral("Erro"));
void showInformation(const QString& text, const QString& caption = QStringLiteral("Informação"));
bool askYesNo(const QString& text, const QString& caption = QStringLiteral("Confirmação"));

} // namespace desossa::ui

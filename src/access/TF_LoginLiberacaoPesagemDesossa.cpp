/*
 * Checks a user's name and password by opening a database session, and leaves the outcome in
 * Conected, Username and UserCode. showModal fills in the main connection's user and runs the
 * dialog; filterEvent turns Enter and Esc into button clicks, and ok or cancel ends it. Both close
 * any session kept from an earlier attempt and clear the password. A refused login also ends with
 * mrOk, so callers must test Conected, not the dialog's result.
 */
#include "TF_LoginLiberacaoPesagemDesossa.h"

#include "db/Database.h"
#include "db/Query.h"
#include "db/SessionHelpers.h"
#include "db/Statement.h"
#include "ui/common/DialogService.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace desossa::access {

namespace {

const db::Statement kUserCode{"LoginLiberacao.UserCode",
                              "SELECT USER_ID FROM KALDO.ALL_USERS WHERE USERNAME = :USUARIO"};

} // namespace

TF_LoginLiberacaoPesagemDesossa::TF_LoginLiberacaoPesagemDesossa(QWidget* parent,
                                                                 QString databaseName)
    : TCF_Login(parent)
    , m_databaseName(std::move(databaseName)) {
    setObjectName(QStringLiteral("F_LoginLiberacaoPesagemDesossa"));
    TF_LoginLiberacaoPesagemDesossa::retranslateUi();
}

void TF_LoginLiberacaoPesagemDesossa::retranslateUi() {
    TCF_Login::retranslateUi();
    setWindowTitle(tr("Login para Liberação"));
}

int TF_LoginLiberacaoPesagemDesossa::showModal() {
    // A result left by an earlier showing must not pass for this one's.
    Conected = false;
    // Without that connection the user field keeps its text, and ok() will refuse the login.
    if (db::Database* main = db::Database::find(m_databaseName))
        m_user->setText(db::UsuarioAtual(*main));
    m_password->setFocus();
    ui::DialogRequest request;
    request.window = QStringLiteral("TF_LoginLiberacaoPesagemDesossa");
    request.kind = ui::DialogKind::Window;
    request.caption = windowTitle();
    return ui::dialogs().exec(*this, request);
}

void TF_LoginLiberacaoPesagemDesossa::showEvent(QShowEvent* event) {
    TCF_Login::showEvent(event);
    m_password->setFocus();
}

// Covers the dialog's child widgets; returning true swallows the key, so the focused widget does
// not act on it as well.
bool TF_LoginLiberacaoPesagemDesossa::filterEvent(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()
        && isAncestorOf(static_cast<QWidget*>(watched))) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Enter with Shift, Ctrl or Alt held is left to the base class.
        if (enter && key->modifiers() == Qt::NoModifier) {
            // On a tool button Enter presses that button; anywhere else it is OK.
            if (auto* button = qobject_cast<QPushButton*>(watched))
                button->click();
            else
                SpeedButton2()->click();
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            SpeedButton1()->click();
            return true;
        }
    }
    return TCF_Login::filterEvent(watched, event);
}

void TF_LoginLiberacaoPesagemDesossa::reject() {
    cancel(); // Esc on the screen itself, or closing its window
}

void TF_LoginLiberacaoPesagemDesossa::ok() {
    Conected = false;
    Username.clear();
    UserCode = 0;
    m_session.close();
    db::Database* main = db::Database::find(m_databaseName);
    // Logins are lower case on the server; the password check sends them so too.
    const QString user = m_user->text().trimmed().toLower();
    // A null main gives a refused login without calling open.
    const bool accepted = main && m_session.open(*main, user, m_password->text());
    m_password->clear();
    if (accepted) {
        // The session is already open here, so a failed lookup has to close it and reset the code
        // before the error goes on to the caller.
        try {
            UserCode =
                db::selectValue(*main, kUserCode, {{QStringLiteral("USUARIO"), user}}).toInt();
        } catch (...) {
            m_session.close();
            UserCode = 0;
            throw;
        }
        Username = user;
        Conected = true; // only once nothing more can fail
    }
    done(ui::mrOk);
}

void TF_LoginLiberacaoPesagemDesossa::cancel() {
    Conected = false;
    m_session.close();
    m_password->clear();
    done(ui::mrCancel);
}

} // namespace desossa::access

/*
 * Confirms a user's password by opening a session with it, and stays on screen after a refusal so
 * the user can try again. Showing the dialog fills in the main connection's user and resets
 * Conectou; Enter then leads from the name to the password and from there to ok(). An accepted
 * password keeps the session open in m_session and ends the dialog with mrOk.
 */
#include "TF_VerificaSenha.h"
#include "ui/common/ExceptionRouter.h"

#include "TCF_Login.h"
#include "db/Database.h"
#include "db/Query.h"
#include "db/SessionHelpers.h"
#include "db/Statement.h"
#include "ui/common/DialogService.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace desossa::access {

namespace {

const db::Statement kMainConnectionAlive{"VerificaSenha.Query1", "SELECT /*PRG #4760*/ 1"};

} // namespace

TF_VerificaSenha::TF_VerificaSenha(QWidget* parent, QString databaseName)
    : ui::TFilter5(parent)
    , m_databaseName(std::move(databaseName))
    , m_prompt(new QLabel(this))
    , m_usuarioLabel(new QLabel(this))
    , m_senhaLabel(new QLabel(this))
    , m_usuario(new QLineEdit(this))
    , m_senha(new QLineEdit(this)) {
    setObjectName(QStringLiteral("F_VerificaSenha"));
    m_usuario->setObjectName(QStringLiteral("Usuario"));
    m_senha->setObjectName(QStringLiteral("Senha"));
    m_senha->setEchoMode(QLineEdit::Password);
    lowerCaseTyping(m_senha);
    // Covers leaving the field by Tab or mouse; filterEvent consumes Enter and converts the text
    // itself.
    ui::connectGuarded(m_usuario, &QLineEdit::editingFinished, this,
                       [this] { m_usuario->setText(m_usuario->text().toUpper()); });
    m_usuario->installEventFilter(this);
    m_senha->installEventFilter(this);
    auto* form = new QFormLayout;
    form->addRow(m_usuarioLabel, m_usuario);
    form->addRow(m_senhaLabel, m_senha);
    body()->addWidget(m_prompt);
    body()->addLayout(form);
    // Comes after the labels are created, because it sets their texts.
    TF_VerificaSenha::retranslateUi();
}

void TF_VerificaSenha::retranslateUi() {
    ui::TFilter5::retranslateUi();
    setWindowTitle(tr("Login"));
    m_prompt->setText(tr("Digite o nome do usuário e a senha"));
    m_usuarioLabel->setText(tr("Usuário"));
    m_senhaLabel->setText(tr("Senha"));
}

int TF_VerificaSenha::showModal() {
    ui::DialogRequest request;
    request.window = QStringLiteral("TF_VerificaSenha");
    request.kind = ui::DialogKind::Window;
    request.caption = windowTitle();
    return ui::dialogs().exec(*this, request);
}

void TF_VerificaSenha::showEvent(QShowEvent* event) {
    ui::TFilter5::showEvent(event);
    // Done at each showing, so a reused dialog starts from the connection's user and not from a
    // name typed earlier.
    if (db::Database* main = db::Database::find(m_databaseName))
        m_usuario->setText(db::UsuarioAtual(*main).toUpper());
    Conectou = false;
    m_senha->setFocus();
}

bool TF_VerificaSenha::filterEvent(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && (watched == m_usuario || watched == m_senha)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        // Enter on the name tries no login: "ana" becomes "ANA" and the focus moves to the
        // password.
        if (enter && watched == m_usuario) {
            m_usuario->setText(m_usuario->text().toUpper());
            m_senha->setFocus();
            return true;
        }
        if (enter || key == Qt::Key_Escape) {
            ok();
            return true;
        }
    }
    return ui::TFilter5::filterEvent(watched, event);
}

void TF_VerificaSenha::ok() {
    db::Database* main = db::Database::find(m_databaseName);
    // The value is not used; the statement just exercises the main connection before a session is
    // opened from it.
    if (main)
        db::selectValue(*main, kMainConnectionAlive);
    // Logins are lower case on the server; the name is shown in upper case.
    const QString user = m_usuario->text().trimmed().toLower();
    Conectou = main && m_session.open(*main, user, m_senha->text());
    // Cleared on both outcomes, so a retry starts empty and the password does not stay in the
    // widget.
    m_senha->clear();
    if (Conectou) {
        done(ui::mrOk);
        return;
    }
    ui::showError(tr("Senha e usuário não combinam !"));
    m_senha->setFocus();
}

} // namespace desossa::access

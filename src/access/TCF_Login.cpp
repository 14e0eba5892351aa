/*
 * Builds a login form with a bold prompt above a user and a masked password field, and turns the
 * password to lower case as it is typed. It only collects the input; no credentials are checked
 * here.
 */
#include "TCF_Login.h"
#include "ui/common/ExceptionRouter.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace desossa::access {

void lowerCaseTyping(QLineEdit* edit) {
    // textEdited fires for user edits but not for setText(), so the replacement below does not
    // trigger this handler again.
    ui::connectGuarded(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
        const QString lower = text.toLower();
        if (lower != text) {
            // setText() moves the cursor to the end: typing X inside "ab" gives "aXb" with the
            // cursor at 2, which would otherwise jump to 3.
            const int cursor = edit->cursorPosition();
            edit->setText(lower);
            edit->setCursorPosition(cursor);
        }
    });
}

TCF_Login::TCF_Login(QWidget* parent)
    : ui::TFilter5(parent)
    , m_prompt(new QLabel(this))
    , m_userLabel(new QLabel(this))
    , m_passwordLabel(new QLabel(this))
    , m_user(new QLineEdit(this))
    , m_password(new QLineEdit(this)) {
    m_user->setObjectName(QStringLiteral("Edit1"));
    m_password->setObjectName(QStringLiteral("Edit2"));
    m_password->setEchoMode(QLineEdit::Password);
    lowerCaseTyping(m_password);
    QFont font = m_prompt->font();
    font.setBold(true);
    m_prompt->setFont(font);
    auto* form = new QFormLayout;
    form->addRow(m_userLabel, m_user);
    form->addRow(m_passwordLabel, m_password);
    body()->addWidget(m_prompt);
    body()->addLayout(form);
    TCF_Login::retranslateUi();
}

void TCF_Login::retranslateUi() {
    ui::TFilter5::retranslateUi();
    m_prompt->setText(tr("Digite o nome e a Senha do Usuário"));
    m_userLabel->setText(tr("Usuário"));
    m_passwordLabel->setText(tr("Senha"));
}

} // namespace desossa::access

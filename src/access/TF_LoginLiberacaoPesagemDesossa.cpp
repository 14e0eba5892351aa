#include "TF_LoginLiberacaoPesagemDesossa.h"

#include "db/Database.h"
#include "db/Query.h"
#include "db/SessionHelpers.h"
#include "db/Statement.h"
#include "ui/common/DialogService.h"

#include <QLineEdit>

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

void TF_LoginLiberacaoPesagemDesossa::ok() {
    m_session.close();
    db::Database* main = db::Database::find(m_databaseName);
    const QString user = m_user->text().trimmed();
    Conected = main && m_session.open(*main, user, m_password->text());
    m_password->clear();
    if (Conected) {
        Username = user;
        UserCode = db::selectValue(*main, kUserCode, {{QStringLiteral("USUARIO"), user}}).toInt();
    }
    done(ui::mrOk);
}

void TF_LoginLiberacaoPesagemDesossa::cancel() {
    m_session.close();
    m_password->clear();
    done(ui::mrCancel);
}

} // namespace desossa::access

#pragma once

#include "LoginSession.h"
#include "ui/common/BaseScreens.h"

class QLabel;
class QLineEdit;

namespace desossa::access {

// Asks for a user's password before an operation that user must authorise;
// the caller reads Conectou and the user left in Usuario.
class TF_VerificaSenha : public ui::TFilter5 {
    Q_OBJECT
public:
    explicit TF_VerificaSenha(QWidget* parent = nullptr,
                              QString databaseName = QStringLiteral("Data_Base"));

    QLineEdit* Usuario() const { return m_usuario; }
    QLineEdit* Senha() const { return m_senha; }
    bool Conectou = false;

    int showModal();

protected:
    void ok() override;
    void retranslateUi() override;
    void showEvent(QShowEvent* event) override;
    bool filterEvent(QObject* watched, QEvent* event) override;

private:
    QString m_databaseName;
    LoginSession m_session;
    QLabel* m_prompt;
    QLabel* m_usuarioLabel;
    QLabel* m_senhaLabel;
    QLineEdit* m_usuario;
    QLineEdit* m_senha;
};

} // namespace desossa::access

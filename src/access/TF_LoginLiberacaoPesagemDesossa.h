#pragma once

#include "LoginSession.h"
#include "TCF_Login.h"

namespace desossa::access {

// A supervisor's login that releases an operation the operator may not do
// alone. The caller reads Conected, Username and UserCode afterwards.
class TF_LoginLiberacaoPesagemDesossa : public TCF_Login {
    Q_OBJECT
public:
    explicit TF_LoginLiberacaoPesagemDesossa(QWidget* parent = nullptr,
                                             QString databaseName = QStringLiteral("Data_Base"));

    // True only after the server checked the password and everything after
    // it succeeded; Cancel always leaves it false.
    bool Conected = false;
    QString Username;
    int UserCode = 0;

    // Shows the screen modally through the dialog service.
    int showModal();

    // Esc and closing the window cancel.
    void reject() override;

protected:
    void ok() override;
    void cancel() override;
    void retranslateUi() override;
    void showEvent(QShowEvent* event) override;
    // Enter is OK and Esc is Cancel wherever the focus is.
    bool filterEvent(QObject* watched, QEvent* event) override;

private:
    QString m_databaseName;
    LoginSession m_session;
};

} // namespace desossa::access

#pragma once

#include "ui/common/BaseScreens.h"

class QLineEdit;
class QLabel;

namespace desossa::access {

// Login form: user name and password over the OK/Cancel dialog.
class TCF_Login : public ui::TFilter5 {
    Q_OBJECT
public:
    explicit TCF_Login(QWidget* parent = nullptr);

    QLineEdit* Edit1() const { return m_user; }
    QLineEdit* Edit2() const { return m_password; }

protected:
    void retranslateUi() override;
    QLabel* m_prompt;
    QLabel* m_userLabel;
    QLabel* m_passwordLabel;
    QLineEdit* m_user;
    QLineEdit* m_password;
};

// Letters typed into a password field go in lower case.
void lowerCaseTyping(QLineEdit* edit);

} // namespace desossa::access

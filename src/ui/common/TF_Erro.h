#pragma once

#include "ModuleDialog.h"

#include <exception>

class QPlainTextEdit;
class QPushButton;

namespace desossa::ui {

// The module's error window: every exception that escapes a screen of the
// module is shown here.
class TF_Erro : public ModuleDialog {
    Q_OBJECT
public:
    explicit TF_Erro(QWidget* parent = nullptr);

    // The application's exception handler once the module is synchronised.
    void Translate(std::exception_ptr error);

    const QString& sMensagemTecnica() const { return m_mensagemTecnica; }
    QPlainTextEdit* Memo1() const { return m_memo; }

protected:
    void retranslateUi() override;

private:
    QPlainTextEdit* m_memo;
    QPushButton* m_ok;
    QString m_mensagemTecnica;
};

} // namespace desossa::ui

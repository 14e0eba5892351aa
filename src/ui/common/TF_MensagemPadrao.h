#pragma once

#include "ModuleDialog.h"

class QLabel;
class QPushButton;

namespace desossa::ui {

// Standard message window: bold red text with Ok, or Yes/No.
class TF_MensagemPadrao : public ModuleDialog {
    Q_OBJECT
public:
    explicit TF_MensagemPadrao(QWidget* parent = nullptr);

    QLabel* lblMsg() const { return m_lblMsg; }
    QPushButton* btnOk() const { return m_btnOk; }
    QPushButton* btnSim() const { return m_btnSim; }
    QPushButton* btnNao() const { return m_btnNao; }
    // Play the error sound when shown.
    bool DisparaSomErro = false;

    // Shows the window modally through the dialog service: mrOk, mrYes or mrNo.
    int showModal();

protected:
    void retranslateUi() override;
    void showEvent(QShowEvent* event) override;

private:
    QLabel* m_lblMsg;
    QPushButton* m_btnOk;
    QPushButton* m_btnSim;
    QPushButton* m_btnNao;
};

// Shows the trimmed text with Ok only, at that font size, with or without the
// error sound.
void MostraMensagemPadrao(const QString& text, int fontSize, bool playErrorSound);

} // namespace desossa::ui

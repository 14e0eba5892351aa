#pragma once

#include "ModuleDialog.h"

class QFrame;
class QLabel;
class QPushButton;

namespace desossa::ui {

// Question or notice of the label printing screens; the answer is read from
// `resultado` (6 Yes, 7 No, 1 Ok).
class TF_ImpressaoEtiquetasMensagem : public ModuleDialog {
    Q_OBJECT
public:
    explicit TF_ImpressaoEtiquetasMensagem(QWidget* parent = nullptr);

    QFrame* Panel1() const { return m_panel1; }
    QLabel* Label1() const { return m_label1; }
    QPushButton* SpeedButton1() const { return m_speedButton1; }
    QPushButton* SpeedButton2() const { return m_speedButton2; }
    QPushButton* SpeedButton3() const { return m_speedButton3; }
    int resultado = 0;

    // Modal through the dialog service: mrOk for "&Sim" and "&OK", mrCancel for "&Não".
    int showModal();

protected:
    void retranslateUi() override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QFrame* m_panel1;
    QLabel* m_label1;
    QPushButton* m_speedButton1;
    QPushButton* m_speedButton2;
    QPushButton* m_speedButton3;
};

} // namespace desossa::ui

#pragma once

#include "ModuleDialog.h"

class QLabel;
class QPushButton;
class QFrame;

namespace desossa::ui {

// Large message window of the stations: big dark-red text that an operator
// reads from a distance. Either a text panel with Yes/Ok/No buttons, or a
// message panel with one Ok button.
class TF_Mensagem : public ModuleDialog {
    Q_OBJECT
public:
    explicit TF_Mensagem(QWidget* parent = nullptr);

    QLabel* Panel1() const { return m_panel1; }
    QPushButton* SpeedButton1() const { return m_speedButton1; }
    QPushButton* SpeedButton2() const { return m_speedButton2; }
    QPushButton* SpeedButton3() const { return m_speedButton3; }
    QFrame* pnlMsgLinhas() const { return m_pnlMsgLinhas; }
    QLabel* lblPnlMsg() const { return m_lblPnlMsg; }
    QPushButton* btnOkMsg() const { return m_btnOkMsg; }

    // The text panel with a font size; empty text hides it.
    // Font sizes are points, as everywhere in the module.
    void setPanelText(const QString& text, int pointSize = 27);
    // Shows the window modally through the dialog service; mrOk or mrCancel.
    int showModal();

protected:
    void retranslateUi() override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* m_panel1;
    QPushButton* m_speedButton1;
    QPushButton* m_speedButton2;
    QPushButton* m_speedButton3;
    QFrame* m_pnlMsgLinhas;
    QLabel* m_lblPnlMsg;
    QPushButton* m_btnOkMsg;
};

// Shows `text` in the large message window with that font size, modally.
void MostraMensagem(const QString& text, int fontSize);

} // namespace desossa::ui

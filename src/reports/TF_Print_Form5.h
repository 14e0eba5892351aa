#pragma once

#include "ui/common/BaseScreens.h"

namespace desossa::reports {

class RelatorioBandas;

// Report dialog: the screen's options, then "&Visualiza" (on screen),
// "&Imprime" (to a printer) and, where a screen offers it, "E&xportar".
class TF_Print_Form5 : public ui::TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Print_Form5(QWidget* parent = nullptr);

    QPushButton* B_Visualiza() const { return m_visualiza; }
    QPushButton* B_Imprime() const { return m_imprime; }
    QPushButton* B_Exportar() const { return m_exportar; }
    // A report action is running.
    bool BotaoClicado() const { return m_botaoClicado; }

    // Shows the report on the preview screen, modally.
    static void Preview(QWidget* sender, const RelatorioBandas& relatorio);

protected:
    void retranslateUi() override;
    // The screen's report for the button pressed (B_Visualiza, B_Imprime or
    // B_Exportar).
    virtual void acao(QPushButton* botao) = 0;

private:
    void executa(QPushButton* botao);

    QPushButton* m_visualiza;
    QPushButton* m_imprime;
    QPushButton* m_exportar;
    QPushButton* m_envia;
    bool m_botaoClicado = false;
};

} // namespace desossa::reports

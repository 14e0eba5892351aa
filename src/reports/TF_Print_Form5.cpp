/*
 * Gives report dialogs their buttons and runs one report action at a time. A click goes through
 * executa to the acao of the derived screen, which builds the report and may hand it to Preview.
 */
#include "TF_Print_Form5.h"

#include "TF_Preview.h"
#include "ui/common/ExceptionRouter.h"

#include <QPushButton>
#include <QScopedValueRollback>

namespace desossa::reports {

TF_Print_Form5::TF_Print_Form5(QWidget* parent)
    : ui::TF_Single_Form5(parent)
    , m_visualiza(addToolButton(QStringLiteral("B_Visualiza")))
    , m_imprime(addToolButton(QStringLiteral("B_Imprime")))
    , m_exportar(addToolButton(QStringLiteral("B_Exportar")))
    , m_envia(addToolButton(QStringLiteral("B_Envia"))) {
    setObjectName(QStringLiteral("F_Print_Form5"));
    // Screens that export show their button; sending is not offered here.
    m_exportar->hide();
    m_envia->hide();
    for (QPushButton* b : {m_visualiza, m_imprime, m_exportar})
        ui::connectGuarded(b, &QPushButton::clicked, this, [this, b] { executa(b); });
    // During construction this virtual call stops at this class; a derived screen must call its
    // own version.
    retranslateUi();
}

void TF_Print_Form5::retranslateUi() {
    ui::TF_Single_Form5::retranslateUi();
    setWindowTitle(tr("Relatorio"));
    m_visualiza->setText(tr("&Visualiza"));
    m_visualiza->setToolTip(tr("Exibir o relatório em vídeo"));
    m_imprime->setText(tr("&Imprime"));
    m_imprime->setToolTip(tr("Imprimir o relatório"));
    m_exportar->setText(tr("E&xportar"));
    m_envia->setText(tr("&Envia"));
    B_Sair()->setToolTip(tr("Fechar a janela"));
}

void TF_Print_Form5::executa(QPushButton* botao) {
    ui::clearActiveControl(this);
    // A second press while the report runs (its preview is modal) is dropped.
    if (m_botaoClicado)
        return;
    // The flag returns to false even if acao throws, so a failed report does not block the
    // buttons.
    const QScopedValueRollback clicado(m_botaoClicado, true);
    acao(botao);
}

void TF_Print_Form5::Preview(QWidget* sender, const RelatorioBandas& relatorio) {
    // The preview lives on the stack and borrows the report until the modal screen closes.
    TF_Preview preview(sender);
    preview.Execute(relatorio);
}

} // namespace desossa::reports

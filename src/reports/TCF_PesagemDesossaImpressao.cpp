/*
 * Lays out the two choices of the weighing report on the print form and reports them as plain
 * booleans. The widgets hold the state, so each query reads what is selected at that moment.
 */
#include "TCF_PesagemDesossaImpressao.h"

#include "ui/common/RadioGroup.h"

#include <QCheckBox>
#include <QVBoxLayout>

namespace desossa::reports {

TCF_PesagemDesossaImpressao::TCF_PesagemDesossaImpressao(QWidget* parent)
    : TF_Print_Form5(parent)
    , m_tipo(new ui::RadioGroup(this))
    , m_quebra(new QCheckBox(this)) {
    setObjectName(QStringLiteral("F_PesagemDesossaImpressao"));
    m_tipo->setObjectName(QStringLiteral("RadioGroup1"));
    m_quebra->setObjectName(QStringLiteral("ckBoxQuebra"));
    body()->addWidget(m_tipo);
    body()->addWidget(m_quebra);
    body()->addStretch(1);
    // Fills in the radio items, so it has to run before index 0 can be selected.
    retranslateUi();
    m_tipo->setItemIndex(0);
    m_quebra->setChecked(true);
    resize(420, 220);
}

void TCF_PesagemDesossaImpressao::retranslateUi() {
    TF_Print_Form5::retranslateUi();
    setWindowTitle(tr("Impressão Pesagens Desossa"));
    m_tipo->setTitle(tr("Tipo de Impressão do Relatório"));
    m_tipo->setItems({tr("&Analítico"), tr("&Sintético (Resumo)")});
    m_quebra->setText(tr("Fazer Quebra Pela Qualidade da Carcaça"));
}

// Index 1 is the second entry given to setItems(); reordering the entries means changing this too.
bool TCF_PesagemDesossaImpressao::sintetico() const {
    return m_tipo->itemIndex() == 1;
}

bool TCF_PesagemDesossaImpressao::quebraQualidade() const {
    return m_quebra->isChecked();
}

} // namespace desossa::reports

#include "TF_PesagemDesossaDetalhe.h"

namespace desossa::production {

namespace {
TF_PesagemDesossaDetalhe* g_station = nullptr;
}

TF_PesagemDesossaDetalhe* F_PesagemDesossaDetalhe() {
    return g_station;
}

TF_PesagemDesossaDetalhe::TF_PesagemDesossaDetalhe(const ProductionEntryContext& context,
                                                   QWidget* parent)
    : ui::ModuleDialog(parent)
    , m_context(context) {
    setObjectName(QStringLiteral("F_PesagemDesossaDetalhe"));
    resize(1024, 740);
    g_station = this;
    retranslateUi();
}

TF_PesagemDesossaDetalhe::~TF_PesagemDesossaDetalhe() {
    if (g_station == this)
        g_station = nullptr;
}

void TF_PesagemDesossaDetalhe::retranslateUi() {
    setWindowTitle(tr("Detalhes Entrada Produção"));
}

} // namespace desossa::production

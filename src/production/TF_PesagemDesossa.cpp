#include "TF_PesagemDesossa.h"

namespace desossa::production {

TF_PesagemDesossa::TF_PesagemDesossa(QWidget* parent)
    : ui::ModuleDialog(parent) {
    setObjectName(QStringLiteral("F_PesagemDesossa"));
    resize(1024, 700);
    retranslateUi();
}

void TF_PesagemDesossa::retranslateUi() {
    setWindowTitle(tr("Entrada Produção"));
}

} // namespace desossa::production

// Placeholder until this part of the station is written.
#include "production/TF_PesagemDesossaDetalhe.h"

namespace desossa::production {

void TF_PesagemDesossaDetalhe::habilitaPaineisTara(const QString&) {}
void TF_PesagemDesossaDetalhe::sugereUltimoRecipiente() {}
void TF_PesagemDesossaDetalhe::setTaraRecipiente() {}
void TF_PesagemDesossaDetalhe::carregaParametrosTara() {}
void TF_PesagemDesossaDetalhe::aplicaTarasProduto(double, double, double) {}
double TF_PesagemDesossaDetalhe::taraTotal() const {
    return 0;
}
bool TF_PesagemDesossaDetalhe::painelRecipienteVisivel() const {
    return false;
}
void TF_PesagemDesossaDetalhe::NumEdit1Exit() {}
void TF_PesagemDesossaDetalhe::edtTaraGancheiraExit() {}
void TF_PesagemDesossaDetalhe::cbGancheiraClick() {}
void TF_PesagemDesossaDetalhe::chkBalancimClick() {}
void TF_PesagemDesossaDetalhe::SpinGancheiraChange(int) {}
void TF_PesagemDesossaDetalhe::SpeedButton4Click(bool) {}
void TF_PesagemDesossaDetalhe::SpeedButton2Click(bool) {}
void TF_PesagemDesossaDetalhe::cmbRecipienteIndustrialCloseUp() {}
void TF_PesagemDesossaDetalhe::edtVarasExit() {}

} // namespace desossa::production

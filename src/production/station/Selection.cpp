// Placeholder until this part of the station is written.
#include "production/TF_PesagemDesossaDetalhe.h"

namespace desossa::production {

void TF_PesagemDesossaDetalhe::Edit3Exit() {}
void TF_PesagemDesossaDetalhe::SpeedButton1Click() {}
QString TF_PesagemDesossaDetalhe::sqlBuscaProduto(bool) {
    return {};
}
void TF_PesagemDesossaDetalhe::SpeedButton12Click() {}
void TF_PesagemDesossaDetalhe::Edit4Exit() {}
void TF_PesagemDesossaDetalhe::cmbOrdemProducaoClick() {}
void TF_PesagemDesossaDetalhe::LocalizaOrdemMateriaPrima() {}
void TF_PesagemDesossaDetalhe::btnOpClick() {}
bool TF_PesagemDesossaDetalhe::VerificaFamiliaProduto(const QString&) {
    return true;
}
bool TF_PesagemDesossaDetalhe::ProdutoSobra() {
    return false;
}
bool TF_PesagemDesossaDetalhe::ProdutoEmOrdemAtiva() {
    return false;
}
void TF_PesagemDesossaDetalhe::AjustaFormaEntradaProduto() {}
bool TF_PesagemDesossaDetalhe::BuscaOPTendalAtiva() {
    return false;
}

} // namespace desossa::production

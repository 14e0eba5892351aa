// The station's operations that belong to its other parts: the confirmation,
// label reading, reversals, returns, graphic upload, printer choice and stop
// control. Each is filled in with its part; until then the operator is told
// plainly that it is not there yet, and nothing is written.
#include "production/TF_PesagemDesossaDetalhe.h"
#include "ui/common/DialogService.h"

namespace desossa::production {

void TF_PesagemDesossaDetalhe::naoDisponivel(const QString& what) {
    ui::showInformation(tr("%1 ainda não está disponível nesta versão.").arg(what));
}

bool TF_PesagemDesossaDetalhe::VerificaProdutoRecepcao(const QString& codigoProduto,
                                                       const QVariant& idOrdemProducao,
                                                       const QVariant& idTabelaPcp) {
    Q_UNUSED(codigoProduto)
    Q_UNUSED(idOrdemProducao)
    Q_UNUSED(idTabelaPcp)
    return true; // no box read yet: nothing to refuse
}

bool TF_PesagemDesossaDetalhe::VerificaExigenciasDestino(const QString& banda) {
    Q_UNUSED(banda)
    return true;
}

bool TF_PesagemDesossaDetalhe::VerificaDataAbateCaixa() {
    return true;
}

void TF_PesagemDesossaDetalhe::confirmarPalletTendal(const QString& etiqueta, double peso) {
    Q_UNUSED(etiqueta)
    Q_UNUSED(peso)
    naoDisponivel(tr("A pesagem de pallet do tendal"));
}

void TF_PesagemDesossaDetalhe::consumirLoteAgrupado(const QString& etiqueta, double peso) {
    Q_UNUSED(etiqueta)
    Q_UNUSED(peso)
    naoDisponivel(tr("O consumo de lote agrupado"));
}

void TF_PesagemDesossaDetalhe::imprimirEtiquetaDestino() {
    // Label printing comes with its own part; nothing is printed until then.
}

void TF_PesagemDesossaDetalhe::imprimirEtiquetaLinha() {}

db::Dataset* TF_PesagemDesossaDetalhe::etiquetasDaGancheira() const {
    return nullptr; // the label reading summary comes with label reading
}

void TF_PesagemDesossaDetalhe::fechaLeituraEtiquetas() {}

void TF_PesagemDesossaDetalhe::leituraEtiqueta(const QString& codigo) {
    Q_UNUSED(codigo)
    naoDisponivel(tr("A leitura de etiquetas"));
}

void TF_PesagemDesossaDetalhe::Edit6Exit() {
    naoDisponivel(tr("A leitura de etiquetas"));
}

void TF_PesagemDesossaDetalhe::SpeedButton11Click() {
    naoDisponivel(tr("O estorno da última pesagem"));
}

void TF_PesagemDesossaDetalhe::btnEstornarEtiquetasClick() {
    naoDisponivel(tr("O estorno de etiquetas"));
}

void TF_PesagemDesossaDetalhe::btnRetornarMateriaPrimaClick() {
    naoDisponivel(tr("O retorno de matéria-prima"));
}

void TF_PesagemDesossaDetalhe::btnCarregarGRFClick() {
    naoDisponivel(tr("A carga de gráficos na impressora"));
}

void TF_PesagemDesossaDetalhe::btnImpressoraClick() {
    naoDisponivel(tr("A escolha da impressora"));
}

void TF_PesagemDesossaDetalhe::B_ConfLeitorClick() {
    naoDisponivel(tr("A configuração do leitor"));
}

void TF_PesagemDesossaDetalhe::b_pararClick() {
    naoDisponivel(tr("O controle de paradas"));
}

bool TF_PesagemDesossaDetalhe::leituraEtiquetasAberta() const {
    return false; // the label reading summary comes with label reading
}

int TF_PesagemDesossaDetalhe::etiquetasLidas() const {
    return 0;
}

} // namespace desossa::production

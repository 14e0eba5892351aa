// The station's buttons that belong to its parts: label reading, reversals,
// returns, graphic upload, printer choice and stop control. A registered part
// that provides the button's action runs it; until a part provides it, the
// operator is told plainly that it is not there yet, and nothing is written.
#include "production/TF_PesagemDesossaDetalhe.h"

#include <QLineEdit>

namespace desossa::production {

void TF_PesagemDesossaDetalhe::acaoDaParte(const QString& botao, const QString& operacao) {
    if (const station::Acao* a = m_estacao->acao(botao)) {
        if (!a->habilitada || a->habilitada())
            a->executa();
        return;
    }
    m_estacao->naoDisponivel(operacao);
}

void TF_PesagemDesossaDetalhe::Edit6Exit() {
    m_estacao->leituraEtiqueta(Edit6->text());
}

void TF_PesagemDesossaDetalhe::SpeedButton11Click() {
    acaoDaParte(QStringLiteral("SpeedButton11"), tr("O estorno da última pesagem"));
}

void TF_PesagemDesossaDetalhe::btnEstornarEtiquetasClick() {
    acaoDaParte(QStringLiteral("btnEstornarEtiquetas"), tr("O estorno de etiquetas"));
}

void TF_PesagemDesossaDetalhe::btnRetornarMateriaPrimaClick() {
    acaoDaParte(QStringLiteral("btnRetornarMateriaPrima"), tr("O retorno de matéria-prima"));
}

void TF_PesagemDesossaDetalhe::btnCarregarGRFClick() {
    acaoDaParte(QStringLiteral("btnCarregarGRF"), tr("A carga de gráficos na impressora"));
}

void TF_PesagemDesossaDetalhe::btnImpressoraClick() {
    acaoDaParte(QStringLiteral("btnImpressora"), tr("A escolha da impressora"));
}

void TF_PesagemDesossaDetalhe::B_ConfLeitorClick() {
    acaoDaParte(QStringLiteral("B_ConfLeitor"), tr("A configuração do leitor"));
}

void TF_PesagemDesossaDetalhe::b_pararClick() {
    acaoDaParte(QStringLiteral("b_parar"), tr("O controle de paradas"));
}

} // namespace desossa::production

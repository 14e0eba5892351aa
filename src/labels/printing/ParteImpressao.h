#pragma once

#include "production/station/Parte.h"

#include <memory>

class QWidget;

namespace desossa::production::station {
class Estacao;
}

namespace desossa::labels {

class EtiquetasDaEstacao;
class TF_PesagemQuarteioImpressora;

// The station's label printing: its printer screen ("&Impressora"), the port
// it remembers, and the labels printed after each weighing.
class ParteImpressao final : public production::station::Parte {
public:
    // The printer screen is the station screen's.
    ParteImpressao(production::station::Estacao& estacao, QWidget* telaEstacao);
    ~ParteImpressao() override;

    QString nome() const override;
    void estacaoAberta() override;
    void imprimeEtiquetaDestino() override;
    void imprimeEtiquetaLinha() override;
    std::vector<production::station::Acao> acoes() override;

    TF_PesagemQuarteioImpressora& impressora() const { return *m_impressora; }
    // "&Carregar GRF": the graphic packages the station's layouts need, sent
    // to the label printer.
    void B_CarregarGRFClick();

private:
    production::station::Estacao& m_estacao;
    QWidget* m_telaEstacao;
    TF_PesagemQuarteioImpressora* m_impressora;
    std::unique_ptr<EtiquetasDaEstacao> m_etiquetas;
};

} // namespace desossa::labels

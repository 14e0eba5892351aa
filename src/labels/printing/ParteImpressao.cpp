/*
 * Ties the station to its label printing, with the printer screen as the one holder of the current
 * port. Opening the station puts the remembered port on that screen, and the label object asks the
 * screen for it through a callback, so a port changed there needs no further wiring.
 */
#include "ParteImpressao.h"

#include "ArquivoPortas.h"
#include "CargaGrf.h"
#include "EtiquetasDaEstacao.h"
#include "TF_ImpressaoEtiquetaInternaGRF.h"
#include "TF_PesagemQuarteioImpressora.h"

#include "production/station/Estacao.h"

namespace desossa::labels {

// The callback reads the port when it is called, not here. It captures this, so it must not be
// used after the part is gone.
ParteImpressao::ParteImpressao(production::station::Estacao& estacao, QWidget* telaEstacao)
    : m_estacao(estacao)
    , m_telaEstacao(telaEstacao)
    , m_impressora(new TF_PesagemQuarteioImpressora(telaEstacao))
    , m_etiquetas(std::make_unique<EtiquetasDaEstacao>(estacao,
                                                       [this] { return m_impressora->porta(); })) {}

// Defined here because the unique_ptr needs the complete EtiquetasDaEstacao, which the header only
// declares.
ParteImpressao::~ParteImpressao() = default;

QString ParteImpressao::nome() const {
    return QStringLiteral("impressao");
}

void ParteImpressao::estacaoAberta() {
    // The port the station printed to last, kept in the working folder.
    const QString porta = ArquivoPortas(QStringLiteral("PORTIMPRESSORA.INI"))
                              .valor(QStringLiteral("F_PesagemDesossaDetalhe"),
                                     QStringLiteral("PORTIMPRESSORA"), m_impressora->porta());
    m_impressora->setPorta(porta);
}

void ParteImpressao::imprimeEtiquetaDestino() {
    m_etiquetas->imprimirEtiquetaDestino();
}

void ParteImpressao::imprimeEtiquetaLinha() {
    m_etiquetas->imprimirEtiquetaLinha();
}

// Neither action has a shortcut key. Both capture this, so the part must outlive the returned
// list.
std::vector<production::station::Acao> ParteImpressao::acoes() {
    return {{QStringLiteral("btnImpressora"),
             QKeyCombination(),
             [this] { m_impressora->showModal(); },
             {}},
            {QStringLiteral("btnCarregarGRF"),
             QKeyCombination(),
             [this] { B_CarregarGRFClick(); },
             {}}};
}

void ParteImpressao::B_CarregarGRFClick() {
    listaLayoutsUsados(m_estacao);
    TF_ImpressaoEtiquetaInternaGRF tela(m_estacao.database(), m_telaEstacao);
    tela.showModal();
}

} // namespace desossa::labels

#include "ParteImpressao.h"

#include "ArquivoPortas.h"
#include "EtiquetasDaEstacao.h"
#include "TF_PesagemQuarteioImpressora.h"

namespace desossa::labels {

ParteImpressao::ParteImpressao(production::station::Estacao& estacao, QWidget* telaEstacao)
    : m_impressora(new TF_PesagemQuarteioImpressora(telaEstacao))
    , m_etiquetas(std::make_unique<EtiquetasDaEstacao>(estacao,
                                                       [this] { return m_impressora->porta(); })) {}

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

std::vector<production::station::Acao> ParteImpressao::acoes() {
    return {{QStringLiteral("btnImpressora"),
             QKeyCombination(),
             [this] { m_impressora->showModal(); },
             {}}};
}

} // namespace desossa::labels

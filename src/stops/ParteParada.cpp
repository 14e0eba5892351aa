#include "ParteParada.h"

#include "production/ProductionEntryContext.h"
#include "production/station/Estacao.h"
#include "production/station/VistaEstacao.h"
#include "ui/common/ExceptionRouter.h"

namespace desossa::stops {

ParteParada::ParteParada(production::station::Estacao& estacao)
    : m_estacao(estacao) {
    ui::connectGuarded(&m_estacao, &production::station::Estacao::atividade, &m_contexto, [this] {
        if (production::Paradas* p = m_estacao.context().paradas())
            p->atividade();
    });
}

ParteParada::~ParteParada() = default;

QString ParteParada::nome() const {
    return QStringLiteral("paradas");
}

void ParteParada::informaOrdem() {
    if (production::Paradas* p = m_estacao.context().paradas())
        p->setIdTabelaPCP(m_estacao.context().ordem(u"ID_TABELA_PCP"));
}

void ParteParada::estacaoAberta() {
    informaOrdem();
}

void ParteParada::confirmacaoTerminada() {
    informaOrdem();
}

std::vector<production::station::Acao> ParteParada::acoes() {
    return {{QStringLiteral("b_parar"), QKeyCombination(), [this] { b_pararClick(); },
             [this] {
                 return m_estacao.controlaParadas();
             }}};
}

void ParteParada::b_pararClick() {
    production::Paradas* p = m_estacao.context().paradas();
    if (!p)
        return;
    // A weighing under way stops first, as F1 stops it.
    if (m_estacao.pesagemAberta())
        m_estacao.vista().pressionaF1();
    // The stop's window opens once the key that asked for it is done with:
    // the focus it leaves behind must not take the same key again.
    ui::singleShotGuarded(0, &m_contexto, [this] {
        if (production::Paradas* paradas = m_estacao.context().paradas()) {
            informaOrdem();
            paradas->ativaParadaProducao();
        }
    });
}

} // namespace desossa::stops

#include "TransacaoContainer.h"

#include "db/Database.h"
#include "db/Error.h"
#include "production/station/Estacao.h"
#include "production/station/Textos.h"

namespace desossa::containers {

using namespace production::station;

void VistaAdiada::mostraAdiados() {
    std::vector<std::function<void()>> adiados;
    adiados.swap(m_adiados);
    for (const auto& mostra : adiados)
        mostra();
}

void VistaAdiada::mostra(const Recusa& recusa) {
    m_adiados.push_back([this, recusa] { t.mostra(recusa); });
}

void VistaAdiada::erro(const QString& texto, const QString& titulo) {
    m_adiados.push_back([this, texto, titulo] { t.erro(texto, titulo); });
}

void VistaAdiada::informa(const QString& texto) {
    m_adiados.push_back([this, texto] { t.informa(texto); });
}

void VistaAdiada::toca(Som som) {
    // The error sound goes with the refusal it belongs to.
    if (som == Som::Erro)
        m_adiados.push_back([this, som] { t.toca(som); });
    else
        t.toca(som);
}

TransacaoContainer::TransacaoContainer(Estacao& estacao)
    : m_estacao(estacao)
    , m_db(estacao.database())
    , m_tela(estacao.vista())
    , m_adiada(m_tela) {
    if (!m_db.inTransaction()) {
        m_db.startTransaction();
        m_propria = true;
    }
    m_estacao.setVista(&m_adiada);
}

TransacaoContainer::~TransacaoContainer() {
    if (!m_aberta)
        return;
    m_adiada.descartaAdiados();
    devolveTela();
    try {
        if (m_propria && m_db.isAttached() && m_db.inTransaction())
            m_db.rollback();
    } catch (...) {
        // A lost connection has nothing left to roll back.
    }
}

void TransacaoContainer::devolveTela() {
    m_estacao.setVista(&m_tela);
    m_aberta = false;
}

void TransacaoContainer::commit() {
    if (m_propria && m_db.inTransaction())
        m_db.commit();
    devolveTela();
    m_adiada.mostraAdiados();
}

void TransacaoContainer::rollback() {
    try {
        if (m_propria && m_db.isAttached() && m_db.inTransaction())
            m_db.rollback();
    } catch (...) {
        // A lost connection has nothing left to roll back.
    }
    devolveTela();
    m_adiada.mostraAdiados();
}

void TransacaoContainer::falha(std::exception_ptr erro) {
    rollback();
    m_tela.erro(textoDoErro(erro) + QLatin1Char('\n')
                    + Textos::tr("Problemas ao confirmar processo. Processo cancelado!"),
                QStringLiteral(".:: Erro ::."));
}

} // namespace desossa::containers

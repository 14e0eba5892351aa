/*
 * Runs a container's work in one database transaction while the station's view is swapped for one
 * that queues messages and sounds. The constructor opens the transaction and swaps the view,
 * executa runs the work, and commit or rollback gives the real view back before replaying the
 * queue. A transaction that was already open is left for its opener to end.
 */
#include "TransacaoContainer.h"

#include "db/Database.h"
#include "db/Error.h"
#include "production/station/Estacao.h"
#include "production/station/Textos.h"

namespace desossa::containers {

using namespace production::station;

// With soGravado the entry is replayed only after a commit; the others are replayed after a
// rollback too.
void VistaAdiada::adia(std::function<void()> mostra, bool soGravado) {
    m_adiados.push_back({soGravado, std::move(mostra)});
}

void VistaAdiada::mostraAdiados(bool gravado) {
    std::vector<Adiado> adiados;
    // The queue is emptied before anything is shown, so an entry queued meanwhile cannot disturb
    // the loop.
    adiados.swap(m_adiados);
    for (const Adiado& a : adiados)
        if (gravado || !a.soGravado)
            a.mostra();
}

void VistaAdiada::mostra(const Recusa& recusa) {
    // Captured by value, because the caller's refusal may be gone by the time it is shown.
    adia([this, recusa] { t.mostra(recusa); });
}

void VistaAdiada::liberacao(const Recusa& recusa) {
    adia([this, recusa] { t.liberacao(recusa); });
}

void VistaAdiada::erro(const QString& texto, const QString& titulo) {
    adia([this, texto, titulo] { t.erro(texto, titulo); });
}

void VistaAdiada::informa(const QString& texto) {
    adia([this, texto] { t.informa(texto); });
}

void VistaAdiada::toca(Som som) {
    // Each sound goes with what it belongs to: an error with its refusal, the
    // confirmation's with the weighing kept.
    adia([this, som] { t.toca(som); }, som == Som::Ok);
}

void VistaAdiada::pesoConfirmado() {
    adia([this] { t.pesoConfirmado(); }, true);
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
    // Swapped last: if startTransaction throws, no destructor runs to give the view back.
    m_estacao.setVista(&m_adiada);
}

TransacaoContainer::~TransacaoContainer() {
    // Still open only when neither commit nor rollback was reached; the queued messages are then
    // dropped unshown.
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
    // The station must not keep a pointer to m_adiada, which dies with this object.
    m_estacao.setVista(&m_tela);
    m_aberta = false;
}

bool TransacaoContainer::commit() {
    try {
        if (m_propria && m_db.inTransaction())
            m_db.commit();
    } catch (...) {
        // With the connection alive the commit has plainly failed, so falha rolls back and reports
        // it.
        if (!m_db.connectionLost()) {
            falha(std::current_exception());
            return false;
        }
        // The server may have kept the whole container: its last weighing
        // tells, once the connection is back.
        const std::exception_ptr erro = std::current_exception();
        // The outcome is unknown here, so entries meant for a kept weighing are dropped and the
        // caller gets false.
        devolveTela();
        m_adiada.mostraAdiados(false);
        m_estacao.commitSemResposta(erro,
                                    static_cast<qlonglong>(m_estacao.state().id_pesagem_desossa));
        return false;
    }
    devolveTela();
    m_adiada.mostraAdiados(true);
    return true;
}

void TransacaoContainer::rollback() {
    try {
        if (m_propria && m_db.isAttached() && m_db.inTransaction())
            m_db.rollback();
    } catch (...) {
        // A lost connection has nothing left to roll back.
    }
    devolveTela();
    m_adiada.mostraAdiados(false);
}

bool TransacaoContainer::conclui(bool erro) {
    if (!erro && !commit())
        erro = true;
    // A failed commit has already closed this object, so m_aberta keeps it from being rolled back
    // twice.
    if (erro && m_aberta)
        rollback();
    return erro;
}

void TransacaoContainer::executa(bool& erro, const std::function<void()>& trabalho) {
    try {
        // The work reports a refusal by setting the flag that erro refers to, or by throwing;
        // either way nothing is committed.
        trabalho();
    } catch (...) {
        erro = true;
        falha(std::current_exception());
        return;
    }
    erro = conclui(erro);
}

void TransacaoContainer::falha(std::exception_ptr erro) {
    // Rolled back first, so an own transaction is not held open while the error is on screen; the
    // queued messages come before it.
    rollback();
    m_tela.erro(textoDoErro(erro) + QLatin1Char('\n')
                    + Textos::tr("Problemas ao confirmar processo. Processo cancelado!"),
                QStringLiteral(".:: Erro ::."));
}

} // namespace desossa::containers

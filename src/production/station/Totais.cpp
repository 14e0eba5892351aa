// Running totals of the order, the product and the day, and the order's
// weighings: the station's rows; the screen shows them.
#include "Estacao.h"
#include "StationQueries.h"

#include "db/Database.h"
#include "db/Query.h"
#include "production/ProductionEntryContext.h"

namespace desossa::production::station {

// antes is an optional statement of the caller that travels ahead of the two queries in the same
// batch; it must be bound before the call.
void Estacao::AtualizaGrids(db::Query* antes) {
    const QString produto = m_vista->entrada().produto;
    const QVariant principal = Q_OrdemProducao.value(u"CODIGO_PRODUTO");
    Q_Total.close();
    Q_Total.bind(QStringLiteral("ID_TABELA_PCP"), Q_OrdemProducao.value(u"ID_TABELA_PCP"));
    // With no product on screen the totals are those of the order's main product.
    Q_Total.bind(QStringLiteral("CODIGO_PRODUTO"), produto.isEmpty() ? principal : produto);
    Q_Total.bind(QStringLiteral("CODIGO_PRODUTO_PRINCIPAL"), principal);
    Q_Total.bind(QStringLiteral("TIPO_LINHA"), m_context.ordem(u"ORIGEM"));
    Q_Total.bind(QStringLiteral("DATA_PRODUCAO"), m_context.data());
    vinculaPrincipal();
    // Both in one exchange: they follow every weighing.
    db::Query total = Q_Total.query();
    db::Query pesagens = Q_Principal.query();
    db::Batch batch(m_db);
    if (antes)
        batch.add(*antes);
    try {
        batch.add(total).add(pesagens).exec();
    } catch (...) {
        m_vista->principalMudou(); // the list was closed
        // antes was added first, so index 0 is the caller's statement. FalhaAntes lets the caller
        // tell its failure from one of the totals. Without antes, index 0 is the totals query,
        // hence the first test.
        if (antes && batch.failedAt() == 0)
            throw FalhaAntes{std::current_exception()};
        throw;
    }
    Q_Total.open(total.result());
    Q_Principal.open(pesagens.result());
    m_vista->totaisAtualizados();
    m_vista->principalMudou();
}

// Leaves the dataset closed and bound; the caller opens it.
void Estacao::vinculaPrincipal() {
    Q_Principal.close();
    Q_Principal.bind(QStringLiteral("ID_ORDEM_PRODUCAO"),
                     Q_OrdemProducao.value(u"ID_ORDEM_PRODUCAO"));
    Q_Principal.bind(QStringLiteral("ID_LOCAL_PRODUCAO"), m_context.LocalProducao());
}

void Estacao::reabrePrincipal() {
    vinculaPrincipal();
    try {
        Q_Principal.open();
    } catch (...) {
        // The rows are already gone when the opening fails, so the view is told here too.
        m_vista->principalMudou();
        throw;
    }
    m_vista->principalMudou();
}

void Estacao::TestaNumeracaoPecas(db::Query* antes) {
    AtualizaGrids(antes);
    // Nothing remaining: neither the order's situation nor the lists are touched.
    if (Q_Total.value(u"RESTANTES").toDouble() == 0)
        return;
    if (!m_state.AtualizouOrdem && Q_Principal.rowCount() > 0) {
        const QVariant ordem =
            Q_Principal.rowValue(0, Q_Principal.fieldIndex(u"ID_ORDEM_PRODUCAO"));
        db::Query q(m_db, Q_AtualizaSituacaoOrdem);
        q.bind(QStringLiteral("SITUACAO"), QStringLiteral("P"))
            .bind(QStringLiteral("ID_ORDEM_PRODUCAO"), ordem)
            .exec();
        // Set only after the update ran, so an exception leaves it false and a later call tries
        // again.
        m_state.AtualizouOrdem = true;
    }
    m_vista->listasEspecieHabilitadas();
}

} // namespace desossa::production::station

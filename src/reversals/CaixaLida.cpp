/*
 * Locks a box's row and sums the weight already returned from it. A caller opens a transaction,
 * locks, then reads the sum, as the total may otherwise change before it commits.
 */
#include "CaixaLida.h"

#include "db/Query.h"
#include "db/Statement.h"

namespace desossa::reversals {

namespace {

const db::Statement Q_PesoRetornado{
    "Retorno.PesoRetornado",
    "SELECT COALESCE(SUM(E.PESO_RETORNO), 0) PESO_RETORNADO\n"
    "  FROM KALDO_PEC.ENTRADA_DESOSSA_RETORNO E\n"
    "  JOIN KALDO_PCP.LOTE_ENTRADA LE ON LE.ID_LOTE_ENTRADA = E.ID_LOTE_ENTRADA_RETORNO\n"
    "  JOIN KALDO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = LE.SEQUENCIAL_PRODUTO\n"
    " WHERE E.ID_LOTE_ENTRADA_LIDO = :ID_LOTE_ENTRADA"};

// FOR UPDATE holds the row until the transaction ends, so the lock protects nothing outside one.
const db::Statement Q_TravaCaixaLida{"Retorno.TravaCaixaLida",
                                     "SELECT ID_LOTE_ENTRADA FROM KALDO_PCP.LOTE_ENTRADA\n"
                                     " WHERE ID_LOTE_ENTRADA = :ID_LOTE_ENTRADA FOR UPDATE"};

} // namespace

void travaCaixaLida(db::Database& db, const QVariant& idLoteEntrada) {
    db::Query trava(db, Q_TravaCaixaLida);
    trava.bind(QStringLiteral("ID_LOTE_ENTRADA"), idLoteEntrada).exec();
}

double pesoRetornado(db::Database& db, const QVariant& idLoteEntrada) {
    db::Query q(db, Q_PesoRetornado);
    q.bind(QStringLiteral("ID_LOTE_ENTRADA"), idLoteEntrada).exec();
    // SUM without GROUP BY yields one row even when nothing was returned, and COALESCE makes it 0.
    return q.next() ? q.value(0).toDouble() : 0;
}

} // namespace desossa::reversals

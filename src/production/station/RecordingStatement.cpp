/*
 * Records one weighed piece: the function at the end queues its SQL in one batch and runs it
 * inside a savepoint, so the piece is stored whole or taken back. The values map drives
 * everything, since flags in it choose which optional statements join and every named SQL
 * parameter is looked up in it under the same name. The batch starts with the savepoint, goes on
 * with box and quarter changes, the weighing row, the box cancellation and the caller's own
 * queries, and ends with the release. A transaction is opened, and later committed or rolled back,
 * only when the caller had none running.
 */
#include "RecordingStatement.h"

#include "db/Database.h"
#include "db/Query.h"
#include "db/Statement.h"

#include <deque>

namespace desossa::production {

namespace {

// Sets the flag that the cancellation of a consumed box tests with COALESCE(CANCELADO, 0) = 0, so
// once this has run for a box, that other statement finds no row for it.
const db::Statement Q_CancelaCaixaComposta{
    "Grava.CancelaCaixaComposta",
    "UPDATE KALDO_PCP.LOTE_ENTRADA SET CANCELADO = 1\n"
    " WHERE ID_LOTE_ENTRADA = CAST(:ID_LOTE_ENTRADA_COMPOSTO AS bigint)"};

// The composite box is written off into the stock account.
const db::Statement Q_BaixaCaixaComposta{
    "Grava.BaixaCaixaComposta",
    "SELECT KALDO_PCP.PKG_LOTE_ENTRADA_INCLUIR_CONTA_CORRENTE(\n"
    "           KALDO.SYSDATE(), CAST(:ESPECIE_MOVIMENTO_COMPOSICAO AS text),\n"
    "           CAST(:ID_LOTE_ENTRADA_COMPOSTO AS numeric), CAST(:PESO_COMPOSICAO AS numeric),\n"
    "           CAST(:SEQUENCIAL_PRODUTO AS numeric), CAST(:TIPO_MOVIMENTO_COMPOSICAO AS "
    "numeric),\n"
    "           CAST(:NUMERO_CAIXA_COMPOSICAO AS text), 0, 0, 0,\n"
    "           KALDO.PKG_KALDO_GET_EMPRESA(), CAST(:ID_PARAMETRO_LOTE_COMPOSICAO AS numeric),\n"
    "           CAST(:QUANTIDADE_COMPOSICAO AS numeric),\n"
    "           CAST(:ID_LINHA_PRODUCAO_COMPOSICAO AS numeric),\n"
    "           CAST(:CODIGO_ALMOXARIFADO_COMPOSICAO AS numeric), 0, 0, 'S', NULL)"};

// The slaughter address wins when it is set, otherwise the general address is stored. The row is
// written without its box id, which is filled in by a later update once the box exists.
const db::Statement Q_InsereQuarteio{
    "Grava.InsereQuarteio",
    "INSERT INTO KALDO_PCP.QUARTEIO\n"
    "       (ID_QUARTEIO, CODIGO_ALMOXARIFADO, ID_ENDERECO_ALMOXARIFADO, SEQUENCIAL_PRODUTO,\n"
    "        ID_CARCACA_PESAGEM, DATA_MOVIMENTACAO, PESO, TARA, USUARIO_CRIACAO,\n"
    "        ID_LINHA_PRODUCAO, FORMA_PESAGEM, TIPO_PECA, ID_REGISTRO_ABATE, BANDA, ORIGEM,\n"
    "        NOME_TERMINAL, ID_TABELA_PCP)\n"
    "VALUES (:ID_QUARTEIO, :CODIGO_ALMOXARIFADO,\n"
    "        COALESCE(CAST(:ID_ENDERECO_ALMOXARIFADO_ABATE AS bigint),\n"
    "                 CAST(:ID_ENDERECO_ALMOXARIFADO AS bigint)),\n"
    "        :SEQUENCIAL_PRODUTO, :ID_CARCACA_PESAGEM, KALDO.SYSDATE(), :PESO, :TARA,\n"
    "        TRIM(SESSION_USER), :ID_LINHA_PRODUCAO, :FORMA_PESAGEM, :TIPO_PECA,\n"
    "        :ID_REGISTRO_ABATE, :BANDA, 'D', :NOME_TERMINAL, :ID_TABELA_PCP_TENDAL)"};

// The new box takes its own id, ID_LOTE_ENTRADA_QUARTEIO, kept apart from ID_LOTE_ENTRADA, which
// is the box the piece consumes. The double cast of the expiry date drops its time of day and
// leaves null as null. The address is chosen by the same rule as for the quarter, so both rows
// point to the same place.
const db::Statement Q_InsereCaixaQuarteio{
    "Grava.InsereCaixaQuarteio",
    "INSERT INTO KALDO_PCP.LOTE_ENTRADA\n"
    "       (ID_LOTE_ENTRADA, NUMERO_CAIXA, DATA_PRODUCAO, SEQUENCIAL_PRODUTO, PESO,\n"
    "        TIPO_MOVIMENTO, ESPECIE_MOVIMENTO, DATA_VALIDADE, QUANTIDADE, TIPO_EMBALAGEM,\n"
    "        TARA_TOTAL, REIMPRESSAO, PRODUCAO, REPROCESSAMENTO, TARA_EMBALAGEM, TARA_CAIXA,\n"
    "        DATA_IMPRESSA, CODIGO_SIF, CODIGO_ALMOXARIFADO, ID_ENDERECO_ALMOXARIFADO, QUARTEIO,\n"
    "        DESOSSA, ORIGEM, DATA_ETIQUETA, NOME_TERMINAL, ID_TABELA_PCP, LIBERADO)\n"
    "VALUES (:ID_LOTE_ENTRADA_QUARTEIO, :NUMERO_CAIXA, CAST(KALDO.SYSDATE() AS date),\n"
    "        :SEQUENCIAL_PRODUTO, :PESO, :TIPO_MOVIMENTO, :ESPECIE_MOVIMENTO,\n"
    "        CAST(CAST(:DATA_VALIDADE AS timestamp) AS date), :QUANTIDADE, :TIPO_EMBALAGEM,\n"
    "        :TARA_TOTAL, 0, 1, 0, :TARA_EMBALAGEM, :TARA_CAIXA, CAST(KALDO.SYSDATE() AS date),\n"
    "        :CODIGO_SIF, :CODIGO_ALMOXARIFADO,\n"
    "        COALESCE(CAST(:ID_ENDERECO_ALMOXARIFADO_ABATE AS bigint),\n"
    "                 CAST(:ID_ENDERECO_ALMOXARIFADO AS bigint)),\n"
    "        1, 1, 'QA', KALDO.SYSDATE(), :NOME_TERMINAL, :ID_TABELA_PCP_TENDAL, 0)"};

// Needs the quarter row to be there already; run earlier it would match nothing and the link would
// stay empty.
const db::Statement Q_LigaQuarteioCaixa{
    "Grava.LigaQuarteioCaixa",
    "UPDATE KALDO_PCP.QUARTEIO SET ID_LOTE_ENTRADA = CAST(:ID_LOTE_ENTRADA_QUARTEIO AS bigint)\n"
    " WHERE ID_QUARTEIO = CAST(:ID_QUARTEIO AS bigint)"};

const db::Statement Q_GeraQuarteioAutomatico{
    "Grava.GeraQuarteioAutomatico",
    "SELECT KALDO_PCP.PKG_QUARTEIO_GERAR_QUARTEIO_AUTOMATICO(\n"
    "           CAST(:ID_REGISTRO_ABATE AS numeric), CAST(:BANDA AS numeric),\n"
    "           CAST(:ID_QUARTEIO AS numeric), CAST(:SEQUENCIAL_PRODUTO AS numeric))"};

// A missing rack tare is stored as 0, not null. This updates the box named by ID_LOTE_ENTRADA, the
// one being consumed.
const db::Statement Q_TaraGancheiraCaixa{
    "Grava.TaraGancheiraCaixa",
    "UPDATE KALDO_PCP.LOTE_ENTRADA SET TARA_TOTAL = COALESCE(CAST(:TARA_GANCHEIRA AS numeric), 0)\n"
    " WHERE ID_LOTE_ENTRADA = CAST(:ID_LOTE_ENTRADA AS bigint)"};

// Rack and trolley tares fall back to 0 and the entry form to 'B' when not set. The container
// weight, rod count, rod tare and TARA_BALANCIM have no fallback and stay null.
const db::Statement Q_InserePesagem{
    "Grava.InserePesagem",
    "INSERT INTO KALDO_PEC.PESAGEM_DESOSSA\n"
    "       (NUMERO, PESO, ID_PESAGEM_DESOSSA, ID_ORDEM_PRODUCAO, ID_QUALIDADE_CARCACA,\n"
    "        ID_TIPIFICACAO_GADO, ID_ESPECIE_GADO, USUARIO, SEQUENCIAL_PRODUTO, "
    "ID_PARAMETRO_LOTE,\n"
    "        DATA_MOVIMENTO, ID_LOCAL_PRODUCAO, FORMA_ENTRADA, ID_LOTE_ENTRADA,\n"
    "        ID_ENDERECO_ALMOXARIFADO, ID_REGISTRO_ABATE, ETIQUETA_RASTREABILIDADE, BANDA,\n"
    "        TARA_GANCHEIRA, TARA_CARRETILHA, TARA_GANCHEIRA_PRODUTO, TARA_CARRETILHA_PRODUTO,\n"
    "        NOME_TERMINAL, ID_RECIPIENTE_INDUSTRIAL, PESO_RECIPIENTE, QTDE_VARA, "
    "TARA_TOTAL_VARA,\n"
    "        TARA_BALANCIM)\n"
    "VALUES (:NUMERO, :PESO, :ID_PESAGEM_DESOSSA, :ID_ORDEM_PRODUCAO, :ID_QUALIDADE_CARCACA,\n"
    "        :ID_TIPIFICACAO_GADO, :ID_ESPECIE_GADO, :USUARIO, :SEQUENCIAL_PRODUTO,\n"
    "        :ID_PARAMETRO_LOTE, CAST(:DATA_MOVIMENTO AS timestamp), :ID_LOCAL_PRODUCAO,\n"
    "        COALESCE(CAST(:FORMA_ENTRADA AS varchar), 'B'), :ID_LOTE_ENTRADA,\n"
    "        :ID_ENDERECO_ALMOXARIFADO, :ID_REGISTRO_ABATE, :ETIQUETA_RASTREABILIDADE, :BANDA,\n"
    "        COALESCE(CAST(:TARA_GANCHEIRA AS numeric), 0),\n"
    "        COALESCE(CAST(:TARA_CARRETILHA AS numeric), 0),\n"
    "        COALESCE(CAST(:TARA_GANCHEIRA_PRODUTO AS numeric), 0),\n"
    "        COALESCE(CAST(:TARA_CARRETILHA_PRODUTO AS numeric), 0), :NOME_TERMINAL,\n"
    "        :ID_RECIPIENTE_INDUSTRIAL, :PESO_RECIPIENTE, :QTDE_VARA, :TARA_TOTAL_VARA,\n"
    "        :TARA_BALANCIM)"};

// The consumed box is cancelled in replication mode, with the package flag
// that tells the box's triggers the change comes from a weighing. A box that
// another weighing consumed meanwhile (two stations reading it at once: the
// second waits here for the first's commit) fails the piece.
const db::Statement Q_CancelaCaixaConsumida{
    "Grava.CancelaCaixaConsumida",
    "WITH CANCELADA AS (\n"
    "  UPDATE KALDO_PCP.LOTE_ENTRADA\n"
    "     SET DATA_CANCELAMENTO = CAST(KALDO.SYSDATE() AS date),\n"
    "         USUARIO_CANCELAMENTO = TRIM(SESSION_USER), CANCELADO = 1\n"
    "   WHERE ID_LOTE_ENTRADA = CAST(:ID_LOTE_ENTRADA AS bigint)\n"
    "     AND COALESCE(CANCELADO, 0) = 0\n"
    "  RETURNING 1)\n"
    "SELECT KALDO.EXIGE_LINHAS((SELECT count(*) FROM CANCELADA), 1,\n"
    "                          'Etiqueta já lida na Desossa!')"};
// One statement switches both session settings together: LIGA = 1 turns replication mode and the
// package flag on, and LIGA = 0 turns both off. The CASE calls just the function of the chosen
// branch.
const db::Statement Q_ModoReplicacao{
    "Grava.ModoReplicacao",
    "SELECT CASE WHEN CAST(:LIGA AS integer) = 1 THEN KALDO.PKG_RPL_ENABLE_REPLICATION_MODE()\n"
    "            ELSE KALDO.PKG_RPL_DISABLE_REPLICATION_MODE() END,\n"
    "       KALDO_PCP.PKG_LOTE_ENTRADA_SET_V_SETANDO_EXPEDIDO_CANCELADO(\n"
    "           CAST(:LIGA AS numeric))"};

// A piece is recorded whole or not at all: a failure anywhere in it (the box
// cancellation, the by-product entry) takes back its quarter, box and
// weighing, also inside a hook-rack or pallet reading that owns the
// transaction and goes on. The savepoint takes the session settings of the
// cancellation's replication mode back too.
const db::Statement Q_Savepoint{"Grava.Savepoint", "SAVEPOINT desossa_peca"};
// Ends the savepoint but keeps its work, which then belongs to the enclosing transaction and
// becomes lasting only with that transaction's commit.
const db::Statement Q_ReleaseSavepoint{"Grava.ReleaseSavepoint", "RELEASE SAVEPOINT desossa_peca"};
// Undoes the piece alone; what the enclosing transaction did before the savepoint is kept.
const db::Statement Q_RollbackSavepoint{"Grava.RollbackSavepoint",
                                        "ROLLBACK TO SAVEPOINT desossa_peca"};

// The piece's statements, sent to the server in one exchange.
class Gravacao {
public:
    // Keeps references only, so the database and the values must outlive this object. The batch
    // runs in the order of the add calls, and the first one has to be the savepoint because exec()
    // relies on that position.
    Gravacao(db::Database& db, const ValoresPesagem& valores)
        : m_db(db)
        , m_valores(valores)
        , m_batch(db) {}

    // Every parameter of the statement from `valores` (null when not set).
    void add(const db::Statement& statement, const ValoresPesagem& valores) {
        db::Query& q = m_queries.emplace_back(m_db, statement);
        const QString& sql = statement.text();
        // Finds the parameters by scanning the SQL text for colons, so a new parameter in a
        // statement needs no code here, just a value under the same name. A name that occurs
        // twice, like LIGA, is bound twice with the same value.
        for (qsizetype i = sql.indexOf(u':'); i >= 0; i = sql.indexOf(u':', i + 1)) {
            qsizetype end = i + 1;
            while (end < sql.size() && (sql.at(end).isLetterOrNumber() || sql.at(end) == u'_'))
                ++end;
            // Leaves out casts written with a double colon: the first colon has no name after it,
            // and the second has a colon before it. A lone colon is skipped as well.
            if (end > i + 1 && (i == 0 || sql.at(i - 1) != u':')) {
                // With the colon at position 8 in front of PESO, end stops at 13 and the name is
                // the 4 characters from position 9. Names are looked up in upper case, so the keys
                // of the values map must be upper case too.
                const QString name = sql.mid(i + 1, end - i - 1).toUpper();
                q.bind(name, valores.value(name));
            }
        }
        m_batch.add(q);
        ++m_count;
    }
    void add(const db::Statement& statement) { add(statement, m_valores); }
    // For a query the caller has prepared: nothing is bound here, and the query must stay alive
    // until exec() has run.
    void add(db::Query& query) {
        m_batch.add(query);
        ++m_count;
    }

    // The cancellation has to sit between the two switches: the box's triggers must see the mode
    // on, and the statements after it must run with the mode off again.
    void cancelaCaixaConsumida() {
        add(Q_ModoReplicacao, {{QStringLiteral("LIGA"), 1}});
        add(Q_CancelaCaixaConsumida);
        add(Q_ModoReplicacao, {{QStringLiteral("LIGA"), 0}});
    }

    // Runs the piece between its savepoint and its release.
    void exec() {
        try {
            m_batch.exec();
        } catch (...) {
            // The savepoint is the first statement: a failure after it takes
            // the piece back. A lost connection has nothing to take back.
            if (m_batch.failedAt() > 0 && m_db.isAttached()) {
                // A failure of the rollback itself is swallowed so that the caller gets the error
                // that stopped the piece, not this later one.
                try {
                    db::execute(m_db, Q_RollbackSavepoint);
                } catch (...) {
                }
            }
            // Stands outside the inner try, so it rethrows the batch's own exception.
            throw;
        }
    }

private:
    db::Database& m_db;
    const ValoresPesagem& m_valores;
    db::Batch m_batch;
    // A deque keeps references to its elements valid when it grows at the end; a vector could move
    // queries that were already handed to the batch.
    std::deque<db::Query> m_queries; // stays in place while the batch runs
    int m_count = 0;
};

bool ligado(const ValoresPesagem& valores, const char* name) {
    // Only the value 1 counts as on: a flag that is missing, null, 0 or not a number reads as off,
    // and so does 2.
    return valores.value(QString::fromLatin1(name)).toInt() == 1;
}

} // namespace

void Q_PrincipalGrava(db::Database& db, const ValoresPesagem& valores,
                      const std::vector<db::Query*>& seguintes) {
    // Must be read before the transaction starts, since afterwards it could no longer tell whether
    // the caller owned one.
    const bool ownTransaction = !db.inTransaction();
    if (ownTransaction)
        db.startTransaction();
    try {
        Gravacao g(db, valores);
        g.add(Q_Savepoint, {});
        if (ligado(valores, "PRODUTO_COMPOSTO")) {
            g.add(Q_CancelaCaixaComposta);
            g.add(Q_BaixaCaixaComposta);
        }
        // The two cases exclude each other: when a quarter is created, the rack tare is not
        // written to the consumed box, even if its flag is on. The four quarter statements depend
        // on their order, with quarter and box first, then the link between them, then the
        // automatic quartering that receives the quarter's id.
        if (ligado(valores, "INSERE_QUARTEIO")) {
            g.add(Q_InsereQuarteio);
            g.add(Q_InsereCaixaQuarteio);
            g.add(Q_LigaQuarteioCaixa);
            g.add(Q_GeraQuarteioAutomatico);
        } else if (ligado(valores, "ATUALIZA_TARA_GANCHEIRA")) {
            g.add(Q_TaraGancheiraCaixa);
        }
        g.add(Q_InserePesagem);
        // Without a box it would cancel nothing; a box an earlier piece of the
        // weighing consumed, or the composite box cancelled above, is gone.
        const QVariant caixa = valores.value(QStringLiteral("ID_LOTE_ENTRADA"));
        // Compared as numbers, so an id held as text matches the same id held as an integer. With
        // the composite flag on and both ids 500, the box was cancelled above and is skipped
        // below; with 501 against 500, box 501 is still cancelled. A second cancellation of box
        // 500 would update no row and fail the piece.
        const bool composta =
            ligado(valores, "PRODUTO_COMPOSTO")
            && caixa.toLongLong()
                   == valores.value(QStringLiteral("ID_LOTE_ENTRADA_COMPOSTO")).toLongLong();
        if (!caixa.isNull() && !composta && !ligado(valores, "CAIXA_CONSUMIDA"))
            g.cancelaCaixaConsumida();
        // These join before the release, so a failure in one of them also takes back the piece.
        // The pointers are dereferenced unchecked and must not be null.
        for (db::Query* q : seguintes)
            g.add(*q);
        g.add(Q_ReleaseSavepoint, {});
        g.exec();
    } catch (...) {
        // Rolls back only a transaction started here, and only if it is still open. With the
        // caller's transaction, exec() has undone the piece and the caller decides about the rest.
        if (ownTransaction && db.inTransaction())
            db.rollback();
        throw;
    }
    if (ownTransaction)
        db.commit();
}

} // namespace desossa::production

#include "RecordingStatement.h"

#include "db/Database.h"
#include "db/Query.h"
#include "db/Statement.h"

namespace desossa::production {

namespace {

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

const db::Statement Q_LigaQuarteioCaixa{
    "Grava.LigaQuarteioCaixa",
    "UPDATE KALDO_PCP.QUARTEIO SET ID_LOTE_ENTRADA = CAST(:ID_LOTE_ENTRADA_QUARTEIO AS bigint)\n"
    " WHERE ID_QUARTEIO = CAST(:ID_QUARTEIO AS bigint)"};

const db::Statement Q_GeraQuarteioAutomatico{
    "Grava.GeraQuarteioAutomatico",
    "SELECT KALDO_PCP.PKG_QUARTEIO_GERAR_QUARTEIO_AUTOMATICO(\n"
    "           CAST(:ID_REGISTRO_ABATE AS numeric), CAST(:BANDA AS numeric),\n"
    "           CAST(:ID_QUARTEIO AS numeric), CAST(:SEQUENCIAL_PRODUTO AS numeric))"};

const db::Statement Q_TaraGancheiraCaixa{
    "Grava.TaraGancheiraCaixa",
    "UPDATE KALDO_PCP.LOTE_ENTRADA SET TARA_TOTAL = COALESCE(CAST(:TARA_GANCHEIRA AS numeric), 0)\n"
    " WHERE ID_LOTE_ENTRADA = CAST(:ID_LOTE_ENTRADA AS bigint)"};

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
// that tells the box's triggers the change comes from a weighing.
const db::Statement Q_CancelaCaixaConsumida{
    "Grava.CancelaCaixaConsumida",
    "UPDATE KALDO_PCP.LOTE_ENTRADA\n"
    "   SET DATA_CANCELAMENTO = CAST(KALDO.SYSDATE() AS date),\n"
    "       USUARIO_CANCELAMENTO = TRIM(SESSION_USER), CANCELADO = 1\n"
    " WHERE ID_LOTE_ENTRADA = CAST(:ID_LOTE_ENTRADA AS bigint)"};
const db::Statement Q_ModoReplicacao{
    "Grava.ModoReplicacao",
    "SELECT CASE WHEN CAST(:LIGA AS integer) = 1 THEN KALDO.PKG_RPL_ENABLE_REPLICATION_MODE()\n"
    "            ELSE KALDO.PKG_RPL_DISABLE_REPLICATION_MODE() END,\n"
    "       KALDO_PCP.PKG_LOTE_ENTRADA_SET_V_SETANDO_EXPEDIDO_CANCELADO(\n"
    "           CAST(:LIGA AS numeric))"};

void run(db::Database& db, const db::Statement& statement, const ValoresPesagem& valores) {
    db::Query q(db, statement);
    // Every parameter of the statement, from the piece's values (null when
    // not set).
    const QString& sql = statement.text();
    for (qsizetype i = sql.indexOf(u':'); i >= 0; i = sql.indexOf(u':', i + 1)) {
        qsizetype end = i + 1;
        while (end < sql.size() && (sql.at(end).isLetterOrNumber() || sql.at(end) == u'_'))
            ++end;
        if (end > i + 1 && (i == 0 || sql.at(i - 1) != u':')) {
            const QString name = sql.mid(i + 1, end - i - 1).toUpper();
            q.bind(name, valores.value(name));
        }
    }
    q.exec();
}

bool ligado(const ValoresPesagem& valores, const char* name) {
    return valores.value(QString::fromLatin1(name)).toInt() == 1;
}

void cancelaCaixaConsumida(db::Database& db, const ValoresPesagem& valores) {
    db::execute(db, QStringLiteral("SAVEPOINT desossa_cancela_caixa"));
    try {
        run(db, Q_ModoReplicacao, {{QStringLiteral("LIGA"), 1}});
        run(db, Q_CancelaCaixaConsumida, valores);
        run(db, Q_ModoReplicacao, {{QStringLiteral("LIGA"), 0}});
        db::execute(db, QStringLiteral("RELEASE SAVEPOINT desossa_cancela_caixa"));
    } catch (...) {
        db::execute(db, QStringLiteral("ROLLBACK TO SAVEPOINT desossa_cancela_caixa"));
        throw;
    }
}

} // namespace

void Q_PrincipalGrava(db::Database& db, const ValoresPesagem& valores) {
    const bool ownTransaction = !db.inTransaction();
    if (ownTransaction)
        db.startTransaction();
    try {
        if (ligado(valores, "PRODUTO_COMPOSTO")) {
            run(db, Q_CancelaCaixaComposta, valores);
            run(db, Q_BaixaCaixaComposta, valores);
        }
        if (ligado(valores, "INSERE_QUARTEIO")) {
            run(db, Q_InsereQuarteio, valores);
            run(db, Q_InsereCaixaQuarteio, valores);
            run(db, Q_LigaQuarteioCaixa, valores);
            run(db, Q_GeraQuarteioAutomatico, valores);
        } else if (ligado(valores, "ATUALIZA_TARA_GANCHEIRA")) {
            run(db, Q_TaraGancheiraCaixa, valores);
        }
        run(db, Q_InserePesagem, valores);
        // The nested block: on its failure replication mode and the flag go
        // back to off (the savepoint takes the session settings back too).
        // Without a box it would cancel nothing.
        if (!valores.value(QStringLiteral("ID_LOTE_ENTRADA")).isNull())
            cancelaCaixaConsumida(db, valores);
    } catch (...) {
        if (ownTransaction && db.inTransaction())
            db.rollback();
        throw;
    }
    if (ownTransaction)
        db.commit();
}

} // namespace desossa::production

/*
 * Holds the SQL behind the production-entry list, from choosing a line to ending an order or OP
 * table. The chosen line supplies the ID_LINHA_PRODUCAO that Q_Processo and Q_PesagemDesossa bind,
 * and its company selects the parameter rows. Q_PesagemDesossa then lists the day's orders, whose
 * ID_ORDEM_PRODUCAO and ID_TABELA_PCP are the keys for the closing and situation statements. In
 * that list PESADAS is the weight for orders in KG and the weighed count for other units, with a
 * missing unit treated as 'UN'. Result column names are a contract: OrderListModel looks its
 * fields up by them.
 */
#include "ProductionEntryQueries.h"

namespace desossa::production {

// Lists the active lines assigned to the database login, in companies it has permission for; a
// line without a USUARIO_LINHA_PRODUCAO row for that login drops out through the inner join.
// Stock-control version 1 admits every entry form, version 2 leaves out 'M', and another value
// returns nothing. The COALESCE to 'X' matters for version 2: a null form would make the
// comparison with 'M' null and lose the line. Movement type and label layout are left joins, so
// lines without them stay, with nulls in those columns.
const db::Statement Q_Linha{
    "Q_Linha",
    "SELECT L.ID_LINHA_PRODUCAO, L.CODIGO_EMPRESA, L.DESCRICAO, L.CODIGO_ALMOXARIFADO_PRODUCAO,\n"
    "       L.ID_ENDERECO_ALMOXARIFADO, L.FORMA_ENTRADA_PADRAO, L.CODIGO_FABRICA,\n"
    "       L.UTILIZA_RETORNO_MATERIA_PRIMA, L.TP_MOV_ENTRADA_RETORNO_DES, "
    "TM.ESPECIE_RELACIONADA,\n"
    "       L.POSSUI_ETAPAS_PRODUCAO, L.LOCALIZA_OP_SAID_PROD_CODBARRA,\n"
    "       L.ID_LAYOUT_ETQ_ENTRADA_DESOSSA, LE.DESCRICAO DESCRICAO_ETIQUETA,\n"
    "       LE.ATIVO ETIQUETA_ATIVA, L.GERA_MATERIA_PRIMA_PRODUTO, L.EXIBIR_QNTD_PROG_ENT_PROD,\n"
    "       L.PERMITIR_SUBST_MP_ENT_PROD, L.TIPO_PROCESSO, L.BLOQUEIA_MATERIA_PRIMA_VENCIDA\n"
    "  FROM KALDO_PCP.LINHA_PRODUCAO L\n"
    "  JOIN KALDO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = L.CODIGO_EMPRESA\n"
    "  JOIN KALDO_PCP.USUARIO_LINHA_PRODUCAO U ON U.ID_LINHA_PRODUCAO = L.ID_LINHA_PRODUCAO\n"
    "  LEFT JOIN KALDO_MAT.TIPO_MOVIMENTACAO TM\n"
    "         ON TM.ID_TIPO_MOVIMENTACAO = L.TP_MOV_ENTRADA_RETORNO_DES\n"
    "  LEFT JOIN KALDO_VEN.LAYOUT_EXP LE ON LE.ID_LAYOUT_EXP = L.ID_LAYOUT_ETQ_ENTRADA_DESOSSA\n"
    " WHERE KALDO.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1\n"
    "   AND U.USUARIO = TRIM(session_user)\n"
    "   AND L.TIPO_PROCESSO IN ('D', 'T', 'I', 'M')\n"
    "   AND L.ATIVA = 1\n"
    "   AND (CAST(:VERSAO_CONTROLE_ESTOQUE AS integer) = 1\n"
    "        OR (CAST(:VERSAO_CONTROLE_ESTOQUE AS integer) = 2\n"
    "            AND COALESCE(L.FORMA_ENTRADA_PADRAO, 'X') <> 'M'))\n"
    " ORDER BY L.DESCRICAO"};

// Can return several rows, one for each line of type 'D' in the company. The sort puts the lowest
// id first, so a caller that reads just the first row gets the same default each time. No row
// comes back when the company has no such line or the login lacks permission for it.
const db::Statement Q_LinhaPadrao{"Q_LinhaPadrao",
                                  "SELECT id_linha_producao\n"
                                  "  FROM kaldo_pcp.linha_producao\n"
                                  " WHERE KALDO.PERMISSAO_EMPRESA(codigo_empresa) = 1\n"
                                  "   AND codigo_empresa = :codigo_empresa\n"
                                  "   AND tipo_processo = 'D'\n"
                                  " ORDER BY id_linha_producao"};

// CONTROLA_PRODUCAO_TERMINAL is also the name of a bind in Q_PesagemDesossa. There 0 lists orders
// for any station, and 1 keeps those that ORDEM_PRODUCAO_TERMINAL links to the station named in
// :TERMINAL. A null matches neither branch and would empty the list, and the column is returned
// here as stored, so a null or a missing row needs a default before it is bound there.
const db::Statement Q_Parametros{
    "Q_Parametros", "SELECT controla_producao_terminal, RECLAS_PRODUTOS_ENTR_DESOSSA,\n"
                    "       LOCALIZA_MATERIA_PRIMA_DESOSSA, utiliza_controle_paradas\n"
                    "  FROM kaldo_pcp.parametros\n"
                    " WHERE codigo_empresa = :codigo_empresa"};

// Any PESAGEM_ENTRADA or PESAGEM_SAIDA other than 'A', null included, is described as 'Manual'.
// The order list filters on ID_PROCESSO, not on ID_LINHA_PRODUCAO_PROCESSO, and takes 0 to mean
// any process. An order without a process counts as 0 there, so it appears when 0 is bound and
// disappears as soon as a particular process is chosen.
const db::Statement Q_Processo{
    "Q_Processo",
    "SELECT LP.ID_LINHA_PRODUCAO_PROCESSO, LP.ID_LINHA_PRODUCAO, LP.ID_PROCESSO,\n"
    "       P.DESCRICAO DESCRICAO_PROCESSO, LP.SEQUENCIA, LP.PESAGEM_ENTRADA,\n"
    "       CASE LP.PESAGEM_ENTRADA WHEN 'A' THEN 'Automática' ELSE 'Manual' END "
    "DESCRICAO_ENTRADA,\n"
    "       LP.PESAGEM_SAIDA,\n"
    "       CASE LP.PESAGEM_SAIDA WHEN 'A' THEN 'Automática' ELSE 'Manual' END DESCRICAO_SAIDA,\n"
    "       LP.AGRUPAR, LP.IMPRIMIR_ETIQUETA\n"
    "  FROM KALDO_PCP.PROCESSO P\n"
    "  JOIN KALDO_PCP.LINHA_PRODUCAO_PROCESSO LP ON LP.ID_PROCESSO = P.ID_PROCESSO\n"
    " WHERE LP.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO\n"
    " ORDER BY LP.SEQUENCIA"};

// The left joins keep a station that has no scale items: it yields one row with item id 0, ROTINA
// 'F' and a null model name. The COALESCE on PADRAO lets that row through, and also treats an item
// with a null mark as default. Items marked 0 and 1 give one row, for the second; two items marked
// 1 give two rows, so a caller expecting a single scale depends on there being one default.
const db::Statement Q_Parametro_Balanca{
    "Q_Parametro_Balanca",
    "SELECT P.*, B.NOME_MODELO_BALANCA, COALESCE(B.ROTINA, 'F') ROTINA,\n"
    "       COALESCE(PBI.ID_PARAMETRO_BALANCA_ITEM, 0) ID_PARAMETRO_BALANCA_ITEM\n"
    "  FROM KALDO_PCP.PARAMETRO_BALANCA P\n"
    "  LEFT JOIN KALDO_PCP.PARAMETRO_BALANCA_ITEM PBI\n"
    "         ON PBI.ID_PARAMETRO_BALANCA = P.ID_PARAMETRO_BALANCA\n"
    "  LEFT JOIN KALDO_PCP.BALANCA B ON B.ID_BALANCA = PBI.ID_BALANCA\n"
    " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA\n"
    "   AND P.ESTACAO = :ESTACAO\n"
    // The default scale, or none at all: a station whose scales are all
    // marked non-default has no scale parameters.
    "   AND COALESCE(PBI.PADRAO, 1) = 1"};

// Three levels: the orders with their weighed quantity, their situations, and
// the situation filter of the industrialised lines. The weighings are summed
// per order.
const db::Statement Q_PesagemDesossa{
    "Q_PesagemDesossa",
    // The situations and the shift filter depend on the OP table alone: work
    // them out once per OP table of the line and day, not once per order.
    "WITH OPS AS MATERIALIZED (\n"
    "       SELECT OPT.ID_TABELA_PCP,\n"
    "              SUBSTR(KALDO_PCP.PKG_HISTORICO_HORAS_TABELA_PCP_SITUACAO_TABELA_PCP(\n"
    "                         OPT.ID_TABELA_PCP), 1, 30) D_SITUACAO_TABELA_PCP,\n"
    "              SUBSTR(KALDO_PCP.PKG_HISTORICO_HORAS_TABELA_PCP_SITUACAO_HISTORICO(\n"
    "                         OPT.ID_TABELA_PCP), 1, 1) SITUACAO_HISTORICO,\n"
    "              COALESCE(KALDO_PCP.PKG_LINHA_PRODUCAO_VISUALIZAOPTURNO(\n"
    "                           OPT.ID_TABELA_PCP, OPT.ID_LINHA_PRODUCAO, 'M'), 1) VISIVEL\n"
    "         FROM KALDO_PCP.TABELA_PCP OPT\n"
    "        WHERE OPT.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO\n"
    "          AND OPT.DATA_PROGRAMACAO = :DATA_DESOSSA)\n"
    "SELECT S.*\n"
    "  FROM (SELECT M.*,\n"
    "               CASE WHEN M.D_SITUACAO_TABELA_PCP = 'Iniciada'\n"
    "                     AND M.SITUACAO_HISTORICO NOT IN ('A', 'E') THEN 'Programada'\n"
    "                    ELSE M.D_SITUACAO_TABELA_PCP END SITUACAO_TABELA_PCP,\n"
    "               CASE WHEN M.D_SITUACAO_TABELA_PCP = 'Programada'\n"
    "                     AND M.SITUACAO_HISTORICO NOT IN ('A', 'E', 'S') THEN 'Programada'\n"
    "                    WHEN M.SITUACAO_HISTORICO IN ('A', 'E') THEN 'Ativa'\n"
    "                    WHEN M.SITUACAO_HISTORICO NOT IN ('A', 'E') THEN 'Desativada'\n"
    "                    ELSE M.D_SITUACAO_TABELA_PCP END SITUACAO_OP\n"
    "          FROM (SELECT CASE WHEN COALESCE(ORDP.CODIGO_UNIDADE_MEDIDA, 'UN') = 'KG'\n"
    "                            THEN COALESCE(PESD.PESO, 0) ELSE PESD.NO_LOCAL END PESADAS,\n"
    "                       CAST(:ID_LOCAL_PRODUCAO AS bigint) ID_LOCAL_PRODUCAO,\n"
    "                       CASE WHEN COALESCE(P.PRODUCAO_POR_LOCAL, 0) = 1\n"
    "                            THEN CONCAT(CAST(:ID_LOCAL_PRODUCAO AS bigint), ' - ',\n"
    "                                 (SELECT LP.DESCRICAO FROM KALDO_PCP.LOCAL_PRODUCAO LP\n"
    "                                   WHERE LP.ID_LOCAL_PRODUCAO\n"
    "                                         = CAST(:ID_LOCAL_PRODUCAO AS bigint)))\n"
    "                            ELSE PROC.DESCRICAO END DESCRICAO_LOCAL,\n"
    "                       ORDP.ID_ORDEM_PRODUCAO, ORDP.ID_PROCEDENCIA, ORDP.CODIGO_EMPRESA,\n"
    "                       ORDP.DATA, ORDP.DATA_ABATE, ORDP.QUANTIDADE, ORDP.SITUACAO, "
    "ORDP.PLACA,\n"
    "                       ORDP.CODIGO_UNIDADE_MEDIDA,\n"
    "                       ORDP.OBSERVACAO OBSERVACAO_ORDEM_PRODUCAO, ORDP.ID_TABELA_PCP,\n"
    "                       PROC.DESCRICAO DESCRICAO_PROCEDENCIA,\n"
    "                       OPS.D_SITUACAO_TABELA_PCP, OPS.SITUACAO_HISTORICO,\n"
    "                       T.ID_FAMILIA, F.DESCRICAO DESC_FAMILIA,\n"
    "                       T.DESCRICAO DESCRICAO_TABELA_PCP, TP.OPERACAO,\n"
    "                       (SELECT COUNT(*) FROM KALDO_PCP.ITEM_TABELA_PCP ITP\n"
    "                         WHERE ITP.ID_TABELA_PCP = ORDP.ID_TABELA_PCP\n"
    "                           AND ITP.ID_ORDEM_VENDA IS NOT NULL) OP_EXPORTACAO,\n"
    "                       PR.CODIGO_PRODUTO, PR.DESCRICAO DESCRICAO_PRODUTO, PL.NUMERO_LOTE,\n"
    "                       PL.DESCRICAO DESCRICAO_LOTE, PL.ID_PARAMETRO_LOTE, T.ORIGEM,\n"
    "                       CAST(NULL AS varchar) LOTE_ABATE, PR.FORMA_MOVIMENTACAO,\n"
    "                       TP.LOTE_ABATE_ETIQUETA,\n"
    "                       CONCAT(ORDP.ID_TABELA_PCP, ' - ', T.DESCRICAO) DESC_QUEBRA,\n"
    "                       T.PRIORIDADE\n"
    "                  FROM KALDO_PCP.ORDEM_PRODUCAO ORDP\n"
    "                  JOIN KALDO_PCP.PROCEDENCIA PROC ON PROC.ID_PROCEDENCIA = "
    "ORDP.ID_PROCEDENCIA\n"
    // The order's weighed totals (kept per session and production place):
    // all of them, and those of the bound production place (or of none).
    "                  CROSS JOIN LATERAL (\n"
    "                       SELECT CAST(COALESCE(SUM(W.QUANTIDADE), 0) AS bigint) TOTAL,\n"
    "                              CAST(COALESCE(SUM(W.QUANTIDADE) FILTER (\n"
    "                                   WHERE COALESCE(W.ID_LOCAL_PRODUCAO,\n"
    "                                   CAST(:ID_LOCAL_PRODUCAO AS bigint))\n"
    "                                   = CAST(:ID_LOCAL_PRODUCAO AS bigint)), 0) AS bigint) "
    "NO_LOCAL,\n"
    "                              SUM(W.PESO) FILTER (WHERE COALESCE(W.ID_LOCAL_PRODUCAO,\n"
    "                                   CAST(:ID_LOCAL_PRODUCAO AS bigint))\n"
    "                                   = CAST(:ID_LOCAL_PRODUCAO AS bigint)) PESO\n"
    "                         FROM KALDO_PEC.PESAGEM_DESOSSA_TOTAL W\n"
    "                        WHERE W.ID_ORDEM_PRODUCAO = ORDP.ID_ORDEM_PRODUCAO) PESD\n"
    "                  LEFT JOIN KALDO_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = ORDP.ID_TABELA_PCP\n"
    "                  LEFT JOIN KALDO_PCP.FAMILIA F ON F.ID_FAMILIA = T.ID_FAMILIA\n"
    "                  LEFT JOIN KALDO_PCP.PARAMETROS P ON P.CODIGO_EMPRESA = ORDP.CODIGO_EMPRESA\n"
    "                  JOIN KALDO_PCP.TABELA_PCP TP ON TP.ID_TABELA_PCP = ORDP.ID_TABELA_PCP\n"
    "                  JOIN OPS ON OPS.ID_TABELA_PCP = ORDP.ID_TABELA_PCP\n"
    "                  LEFT JOIN KALDO_VEN.PRODUTO PR\n"
    "                         ON PR.SEQUENCIAL_PRODUTO = ORDP.SEQUENCIAL_PRODUTO\n"
    "                  JOIN KALDO_PCP.LINHA_PRODUCAO L ON L.ID_LINHA_PRODUCAO = "
    "TP.ID_LINHA_PRODUCAO\n"
    "                  LEFT JOIN KALDO_PCP.PARAMETRO_LOTE PL\n"
    "                         ON PL.ID_PARAMETRO_LOTE = ORDP.ID_PARAMETRO_LOTE\n"
    "                  LEFT JOIN KALDO_PEC.LOTE_ABATE LO ON LO.ID_LOTE_ABATE = ORDP.ID_LOTE_ABATE\n"
    "                 WHERE ((L.TIPO_PROCESSO = 'T' AND TP.OPERACAO = 'R')\n"
    "                        OR (L.TIPO_PROCESSO = 'M' AND TP.OPERACAO IN ('R', 'C'))\n"
    "                        OR L.TIPO_PROCESSO <> 'T')\n"
    // An order whose weighings all belong to other places is not listed.
    "                   AND (PESD.TOTAL = 0 OR PESD.NO_LOCAL > 0)\n"
    "                   AND TP.ID_LINHA_PRODUCAO = :ID_LINHA_PRODUCAO\n"
    "                   AND T.DATA_PROGRAMACAO = :DATA_DESOSSA\n"
    "                   AND (COALESCE(ORDP.ID_PROCESSO, 0) = CAST(:ID_PROCESSO AS bigint)\n"
    "                        OR CAST(:ID_PROCESSO AS bigint) = 0)\n"
    "                   AND OPS.VISIVEL = 1\n"
    "                   AND (CAST(:CONTROLA_PRODUCAO_TERMINAL AS integer) = 0\n"
    "                        OR (CAST(:CONTROLA_PRODUCAO_TERMINAL AS integer) = 1\n"
    "                            AND EXISTS (SELECT 1\n"
    "                                          FROM KALDO_PCP.ORDEM_PRODUCAO_TERMINAL OPT\n"
    "                                          JOIN KALDO_PCP.PARAMETRO_BALANCA PB\n"
    "                                            ON PB.ID_PARAMETRO_BALANCA\n"
    "                                               = OPT.ID_PARAMETRO_BALANCA\n"
    "                                         WHERE OPT.ID_ORDEM_PRODUCAO = "
    "ORDP.ID_ORDEM_PRODUCAO\n"
    "                                           AND PB.ESTACAO = :TERMINAL)))\n"
    "                ) M) S\n"
    " WHERE CAST(:FILTRA_SITUACAO AS integer) = 0\n"
    "    OR (CAST(:FILTRA_SITUACAO AS integer) = 1\n"
    "        AND S.SITUACAO_OP IN (:PROGRAMADA, :ATIVA, :DESATIVADA))\n"
    " ORDER BY S.PRIORIDADE, S.ID_TABELA_PCP, CAST(S.CODIGO_PRODUTO AS numeric)"};

// The key comes from the sequence during the insert, so the caller binds none; a rolled-back
// insert leaves a gap in the numbers. DATA and USERNAME are bound values, not the server's clock
// or login, so the caller decides which time and user the entry shows. Changing the order is a
// separate statement, Q_Encerramento, and the two succeed or fail together only inside one
// transaction.
const db::Statement Q_GravaLogEncerramento{
    "Q_GravaLogEncerramento",
    "INSERT INTO KALDO_PEC.PESAGEM_DESOSSA_LOG\n"
    "       (ID_PESAGEM_DESOSSA_LOG, ID_PESAGEM_DESOSSA, DATA, USERNAME, DESCRICAO, LIBERACAO,\n"
    "        ID_ORDEM_PRODUCAO)\n"
    "VALUES (nextval('KALDO_PEC.SQ_PESAGEM_DESOSSA_LOG'), :ID_PESAGEM_DESOSSA, :DATA, :USERNAME,\n"
    "        :DESCRICAO, :LIBERACAO, :ID_ORDEM_PRODUCAO)"};

// Writes whatever situation is bound, without looking at the present one, so any check on the
// change belongs before this call. An unknown order id updates no row and raises no error.
// OrderListModel colours rows by this column, comparing it with "A" and "P".
const db::Statement Q_Encerramento{"Q_Encerramento",
                                   "UPDATE KALDO_PCP.ORDEM_PRODUCAO SET SITUACAO = :SITUACAO\n"
                                   " WHERE ID_ORDEM_PRODUCAO = :ID_ORDEM_PRODUCAO"};

// A null flag reads as 0, but a company without a parameter row still returns no row, so both
// cases need handling. Q_PesagemDesossa reads the same flag itself: with 1, DESCRICAO_LOCAL
// becomes the bound place's id and description, such as "3 - " followed by the name; otherwise it
// is the description of the order's PROCEDENCIA.
const db::Statement Q_ProducaoPorLocal{"ProducaoPorLocal",
                                       "SELECT COALESCE(producao_por_local, 0) producao_por_local\n"
                                       "  FROM kaldo_pcp.parametros\n"
                                       " WHERE codigo_empresa = :codigo_empresa"};

// Matches the login without regard to case and may return several places, in no set order. The id
// bound as :ID_LOCAL_PRODUCAO in Q_PesagemDesossa decides which weighings count: those of that
// place and those with no place. With place 2 bound, 5 weighed at place 1 and 3 without a place
// give TOTAL 8 and NO_LOCAL 3, so the order is listed; the 5 alone give NO_LOCAL 0 and hide it. A
// null there would hide every order with a weighed quantity above zero.
const db::Statement Q_LocalProducaoUsuario{
    "LocalProducaoUsuario",
    "SELECT t.id_local_producao\n"
    "  FROM kaldo_pcp.parametros p\n"
    "  JOIN kaldo_pcp.local_producao_usuario t ON t.id_parametros = p.id_parametros\n"
    " WHERE p.codigo_empresa = :codigo_empresa\n"
    "   AND UPPER(t.usuario) = UPPER(session_user)"};

// Works out the situation of one OP table afresh, with the same CASE that gives
// SITUACAO_TABELA_PCP in Q_PesagemDesossa; change both together, or this check and the list will
// disagree. 'Iniciada' with history 'S' becomes 'Programada', while with 'A' or 'E' it stays
// 'Iniciada'. A null history also leaves it unchanged, because NOT IN is then null and the ELSE
// applies. There is no table in the FROM, so one row comes back even for an unknown id, and its
// value may be null.
const db::Statement Q_VerificaSituacaoOP{
    "VerificaSituacaoOP",
    "SELECT CASE WHEN D_SITUACAO_TABELA_PCP = 'Iniciada'\n"
    "             AND SITUACAO_HISTORICO NOT IN ('A', 'E') THEN 'Programada'\n"
    "            ELSE D_SITUACAO_TABELA_PCP END SITUACAO_TABELA_PCP\n"
    "  FROM (SELECT SUBSTR(KALDO_PCP.PKG_HISTORICO_HORAS_TABELA_PCP_SITUACAO_TABELA_PCP(\n"
    "                          CAST(:ID_TABELA_PCP AS numeric)), 1, 30) D_SITUACAO_TABELA_PCP,\n"
    "               SUBSTR(KALDO_PCP.PKG_HISTORICO_HORAS_TABELA_PCP_SITUACAO_HISTORICO(\n"
    "                          CAST(:ID_TABELA_PCP AS numeric)), 1, 1) SITUACAO_HISTORICO) S"};

// Calls a database function through a SELECT, so it is run as a query and not as an update. The
// caller supplies the OP table and the reason, while the third argument is fixed to 'E'. The id is
// cast to numeric, as in Q_VerificaSituacaoOP, so that the parameter has a definite type. The SQL
// comment is part of the text sent to the server and has no effect on the result.
const db::Statement Q_FinalizaEntradaOP{
    "FinalizaEntradaOP",
    "SELECT /*PRG# 7994*/ kaldo_pcp.pkg_historico_horas_tabela_pcp_ativa_desativa(\n"
    "           CAST(:p_id_tabela_pcp AS numeric), :p_motivo_parada, 'E')"};

} // namespace desossa::production

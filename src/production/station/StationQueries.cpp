/*
 * Holds the SQL of the weighing station as named constants: company settings, choice lists, the
 * day's orders with their weighings and totals, and the look-ups of lots and boxes.
 * Q_OrdemProducao returns the order and OP table ids by which Q_Principal, Q_Total,
 * Q_VerificaDestino and Q_EtiquetaJaPesada are keyed. Parameters are named and mostly cast in the
 * SQL, which fixes their type even for NULL. A 0 in :ID_PROCESSO or :ID_LOCAL_PRODUCAO turns that
 * filter off, while NULL finds no rows. Q_AtualizaSituacaoOrdem is the one UPDATE. Being const,
 * these objects reach other files only through an extern declaration seen first.
 */
#include "StationQueries.h"

namespace desossa::production::station {

// Started orders of the line for the day. The situations depend on the OP
// table alone: worked out once per OP table of the day.
const db::Statement Q_OrdemProducao{
    "Estacao.Q_OrdemProducao",
    "WITH OPS AS MATERIALIZED (\n"
    "       SELECT T.ID_TABELA_PCP,\n"
    "              SUBSTR(KALDO_PCP.PKG_HISTORICO_HORAS_TABELA_PCP_SITUACAO_TABELA_PCP(\n"
    "                         T.ID_TABELA_PCP), 1, 30) D_SITUACAO_TABELA_PCP,\n"
    "              SUBSTR(KALDO_PCP.PKG_HISTORICO_HORAS_TABELA_PCP_SITUACAO_HISTORICO(\n"
    "                         T.ID_TABELA_PCP), 1, 1) SITUACAO_HISTORICO\n"
    "         FROM KALDO_PCP.TABELA_PCP T\n"
    "        WHERE T.ID_LINHA_PRODUCAO = CAST(:ID_LINHA_PRODUCAO AS bigint)\n"
    "          AND T.ID_TABELA_PCP IN (SELECT O.ID_TABELA_PCP FROM KALDO_PCP.ORDEM_PRODUCAO O\n"
    "                                   WHERE O.DATA = CAST(:DATA_DESOSSA AS date)))\n"
    "SELECT S.*\n"
    "  FROM (SELECT SUBSTR(CONCAT('OP: ', ORDP.ID_TABELA_PCP, ' - ',\n"
    "                             CASE WHEN ORDP.SEQUENCIAL_PRODUTO IS NULL THEN T.DESCRICAO\n"
    "                                  ELSE CONCAT(' Produto: ', PR.CODIGO_PRODUTO, ' - ',\n"
    "                                              COALESCE(PR.DESCRICAO, T.DESCRICAO)) END),\n"
    "                      1, 200) DESCRICAO_OP,\n"
    "               ORDP.ID_TABELA_PCP, ORDP.SEQUENCIAL_PRODUTO, ORDP.ID_ORDEM_PRODUCAO,\n"
    "               OPS.D_SITUACAO_TABELA_PCP, OPS.SITUACAO_HISTORICO, PR.CODIGO_PRODUTO,\n"
    "               ORDP.ID_RECEPCAO_PRODUTO, ORDP.CODIGO_UNIDADE_MEDIDA, PR.FORMA_MOVIMENTACAO,\n"
    "               ORDP.IGNORA_LEITURA_ETIQUETA, ORDP.ID_RECEPCAO_ITEM_RASTREADO,\n"
    "               CASE WHEN OPS.D_SITUACAO_TABELA_PCP = 'Iniciada'\n"
    "                     AND OPS.SITUACAO_HISTORICO NOT IN ('A', 'E') THEN 'Programada'\n"
    "                    ELSE OPS.D_SITUACAO_TABELA_PCP END SITUACAO_TABELA_PCP\n"
    "          FROM KALDO_PCP.ORDEM_PRODUCAO ORDP\n"
    "          JOIN OPS ON OPS.ID_TABELA_PCP = ORDP.ID_TABELA_PCP\n"
    "          JOIN KALDO_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = ORDP.ID_TABELA_PCP\n"
    "          JOIN KALDO_PCP.LINHA_PRODUCAO L ON L.ID_LINHA_PRODUCAO = T.ID_LINHA_PRODUCAO\n"
    "          JOIN KALDO_PCP.PARAMETROS P ON P.CODIGO_EMPRESA = L.CODIGO_EMPRESA\n"
    "          LEFT JOIN KALDO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = ORDP.SEQUENCIAL_PRODUTO\n"
    "         WHERE ORDP.DATA = CAST(:DATA_DESOSSA AS date)\n"
    "           AND (L.TIPO_PROCESSO <> 'T' OR T.OPERACAO = 'R')\n"
    "           AND (COALESCE(ORDP.ID_PROCESSO, 0) = CAST(:ID_PROCESSO AS bigint)\n"
    "                OR CAST(:ID_PROCESSO AS bigint) = 0)\n"
    "           AND (CAST(:CONTROLA_PRODUCAO_TERMINAL AS integer) = 0\n"
    "                OR EXISTS (SELECT 1\n"
    "                             FROM KALDO_PCP.ORDEM_PRODUCAO_TERMINAL OPT\n"
    "                             JOIN KALDO_PCP.PARAMETRO_BALANCA PB\n"
    "                               ON PB.ID_PARAMETRO_BALANCA = OPT.ID_PARAMETRO_BALANCA\n"
    "                            WHERE OPT.ID_ORDEM_PRODUCAO = ORDP.ID_ORDEM_PRODUCAO\n"
    "                              AND PB.ESTACAO = :TERMINAL))) S\n"
    " WHERE S.SITUACAO_TABELA_PCP = 'Iniciada'\n"
    " ORDER BY S.ID_ORDEM_PRODUCAO"};

// Both times come back as text of hours and minutes with leading zeros, so comparing the texts
// also compares the times: '05:30' sorts before '14:07'. Seconds are cut, not rounded, and
// 05:30:59 reads '05:30'. HORA_TRANSACAO is taken from the database when the query runs, not from
// the station's clock, so a kept row grows old. The LEFT JOIN keeps the company's settings when no
// quartering movement type is set or its id has no match; only ESPECIE_RELACIONADA_QUARTEIO is
// then NULL. An inner join would lose the whole row. The limits have no default here and can
// arrive as NULL.
const db::Statement Q_Parametros{
    "Estacao.Q_Parametros",
    "SELECT TO_CHAR(T.HORA_INICIO_DIA, 'HH24:MI') HORA_INICIO_DIA,\n"
    "       TO_CHAR(KALDO.SYSDATE(), 'HH24:MI') HORA_TRANSACAO,\n"
    "       T.LIMITE_PESO_MINIMO, T.LIMITE_PESO_MAXIMO, T.PECAS_MAXIMA_GANCHEIRA,\n"
    "       T.TIPO_MOV_QUARTEIO_ENTRADA, TM.ESPECIE_RELACIONADA ESPECIE_RELACIONADA_QUARTEIO,\n"
    "       T.UTILIZA_QUEBRA_FRIO_DESOSSA, T.DATA_ABATE_MERCADO_DESTINO,\n"
    "       T.EXIGE_PRODUTO_MATERIA_PRIMA_OP\n"
    "  FROM KALDO_PCP.PARAMETROS T\n"
    "  LEFT JOIN KALDO_MAT.TIPO_MOVIMENTACAO TM\n"
    "         ON TM.ID_TIPO_MOVIMENTACAO = T.TIPO_MOV_QUARTEIO_ENTRADA\n"
    " WHERE T.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS integer)"};

// The sales settings row survives without a matching warehouse because of the LEFT JOIN. With
// ALMOXARIFADO_DEVOLUCAO at 7 and no warehouse 7, the result is 7, NULL, NULL; with nothing set,
// all three are NULL. The first column is therefore what tells an unset warehouse from an unknown
// one. The name is returned under the alias DESCRICAO, so code reading the row has to ask for that
// and not for NOME. DEVOLUCAO is only returned, not filtered on: whether the warehouse is marked
// for returns is left to the reader of the row. A company without sales settings gives no row.
const db::Statement Q_ParametrosVendas{
    "Estacao.Q_ParametrosVendas",
    "SELECT P.ALMOXARIFADO_DEVOLUCAO, A.NOME DESCRICAO, A.DEVOLUCAO\n"
    "  FROM KALDO_VEN.PARAMETROS P\n"
    "  LEFT JOIN KALDO_MAT.ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = P.ALMOXARIFADO_DEVOLUCAO\n"
    " WHERE P.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS integer)"};

// N.* passes on each column the numbering table has at run time, so a column added there arrives
// without a change here, and one that is renamed or dropped is noticed only where it is read. SIF
// is not part of that list and comes from the company record. The join is an inner one, unlike
// those of the two settings queries above: the company needs a row in both tables, or nothing is
// returned. There is no ORDER BY or LIMIT, so reading just the first row relies on the table
// holding one row per company.
const db::Statement Q_ParametroNumeroEtiqueta{
    "Estacao.Q_ParametroNumeroEtiqueta",
    "SELECT N.*, E.SIF\n"
    "  FROM KALDO_PCP.PARAMETRO_NUMERO_ETIQUETA N\n"
    "  JOIN KALDO_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA\n"
    " WHERE N.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS integer)"};

// This has no parameter and no WHERE: the setting belongs to the whole configuration table and not
// to a company, so it is the same whichever company the station works for. An empty table gives no
// row, which a reader has to tell apart from a NULL setting. Reading one row relies on the table
// having just one, since without ORDER BY the first of several is arbitrary. Q_Especie reads the
// same table through MAX and COALESCE, which yields one value in both cases. Lower case makes no
// difference, as PostgreSQL folds unquoted names.
const db::Statement Q_ParametroConfigKaldo{
    "Estacao.Q_ParametroConfigKaldo", "select x.imprimir_etq_quarteio from kaldo.config_kaldo x"};

// Rows are sorted by BUSCA, which is not among the returned columns. PostgreSQL accepts that in a
// plain SELECT but rejects it once DISTINCT is added, so BUSCA would then have to be selected too.
// Addresses with a NULL BUSCA come last, and those with equal values have no fixed order between
// them. The parameter name is in lower case, unlike most in this file, and has to be bound with
// that spelling. A NULL warehouse matches nothing, because a comparison with NULL is not true: the
// list is then empty and no error is raised.
const db::Statement Q_Enderecamento{
    "Estacao.Q_Enderecamento",
    "SELECT ID_ENDERECO_ALMOXARIFADO, DESCRICAO\n"
    "  FROM KALDO_MAT.ENDERECO_ALMOXARIFADO\n"
    " WHERE CODIGO_ALMOXARIFADO = CAST(:codigo_almoxarifado AS integer)\n"
    " ORDER BY BUSCA"};

// The employee is found by the login of the database connection: SESSION_USER stays the user who
// connected, even after SET ROLE. There is nothing to bind, but the answer depends on which
// connection runs the query, and a login shared by several operators would give them all the same
// permissions. LIKE is case-sensitive, so USERNAME has to be stored in the same letter case as the
// login. A login without an employee gives no row, and the four permission columns come without a
// default, so both no row and NULL need an answer in the caller. Q_Especie differs: it receives
// its user as :USUARIO.
const db::Statement Q_Funcionario{
    "Estacao.Q_Funcionario",
    "SELECT PERMITE_PESAGEM_DESOSSA_MANUAL, PERMITIR_PESAGEM_DESOSSA_AUT,\n"
    "       PESAGEM_DESOSSA_MANUAL, PESAGEM_DESOSSA_LEITOR\n"
    "  FROM KALDO_RH.FUNCIONARIO\n"
    " WHERE USERNAME LIKE TRIM(SESSION_USER)"};

// Species the user may weigh: some lot parameter of the company that he may
// use is linked to it, and to the order's family unless yield mode is off or
// the order comes from the tendal.
const db::Statement Q_Especie{
    "Estacao.Q_Especie",
    "SELECT E.ID_ESPECIE_GADO, E.DESCRICAO\n"
    "  FROM KALDO_PEC.ESPECIE_GADO E\n"
    " WHERE EXISTS (\n"
    "       SELECT 1\n"
    "         FROM KALDO_PCP.PARAMETRO_LOTE PL\n"
    "         JOIN KALDO_PCP.PARAMETRO_LOTE_USUARIO PLU\n"
    "           ON PLU.ID_PARAMETRO_LOTE = PL.ID_PARAMETRO_LOTE\n"
    "         JOIN KALDO_PCP.PARAMETRO_LOTE_ESPECIE PLE\n"
    "           ON PLE.ID_PARAMETRO_LOTE = PL.ID_PARAMETRO_LOTE\n"
    "        WHERE PLE.ID_ESPECIE_GADO = E.ID_ESPECIE_GADO\n"
    "          AND PL.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS integer)\n"
    "          AND PLU.USUARIO LIKE :USUARIO\n"
    "          AND (EXISTS (SELECT 1 FROM KALDO_PCP.FAMILIA_LOTE FL\n"
    "                        WHERE FL.ID_PARAMETRO_LOTE = PL.ID_PARAMETRO_LOTE\n"
    "                          AND FL.ID_FAMILIA = CAST(:FAMILIA AS bigint))\n"
    "               OR (SELECT COALESCE(MAX(C.UTILIZA_RENDIMENTO), 0)\n"
    "                     FROM KALDO.CONFIG_KALDO C) = 0\n"
    "               OR CAST(:ORIGEM AS varchar) = 'T'))\n"
    " ORDER BY E.ID_ESPECIE_GADO"};

// The whole table is returned, without a company or an active filter, so a typification removed
// from use still appears as long as its row exists. Ordering by the key keeps the list stable
// between loads. A position in the list is not the key: with ids 1, 2 and 5, position 2 holds id
// 5, so the id has to be kept beside each entry. It is the id stored in a weighing, which
// Q_Principal turns back into SIGLA and description. DESCONTO comes as stored, NULL included, and
// has to be handled before it is used in a calculation.
const db::Statement Q_SiglaTipificacao{"Estacao.Q_SiglaTipificacao",
                                       "SELECT ID_TIPIFICACAO_GADO, DESCRICAO, DESCONTO, SIGLA\n"
                                       "  FROM KALDO_PEC.TIPIFICACAO_GADO\n"
                                       " ORDER BY ID_TIPIFICACAO_GADO"};

// The same kind of full list in key order, with the id to be stored and the text to be shown.
// Q_Principal joins this table by the same id with a LEFT JOIN, so a weighing saved without a
// quality stays in the grid with an empty "Qualidade"; the choice made from this list can
// therefore be left open without hiding the weighing. That alias is quoted there, as are "Peso",
// "Espécie" and "Tipificação": PostgreSQL keeps their capitals and accents, while the unquoted
// names of this query come back in lower case. No row here simply means an empty list.
const db::Statement Q_QualidadeCarcaca{"Estacao.Q_QualidadeCarcaca",
                                       "SELECT ID_QUALIDADE_CARCACA, DESCRICAO\n"
                                       "  FROM KALDO_PEC.QUALIDADE_CARCACA\n"
                                       " ORDER BY ID_QUALIDADE_CARCACA"};

// The order's weighings, newest first.
const db::Statement Q_Principal{
    "Estacao.Q_Principal",
    "SELECT E.DESCRICAO \"Espécie\", P.NUMERO, P.PESO \"Peso\", T.SIGLA,\n"
    "       T.DESCRICAO \"Tipificação\", Q.DESCRICAO \"Qualidade\", P.ID_LOCAL_PRODUCAO,\n"
    "       P.ID_PESAGEM_DESOSSA, P.ID_ORDEM_PRODUCAO, P.ID_QUALIDADE_CARCACA,\n"
    "       P.ID_TIPIFICACAO_GADO, P.ID_ESPECIE_GADO, P.USUARIO, P.SEQUENCIAL_PRODUTO,\n"
    "       PROD.CODIGO_PRODUTO, PROD.DESCRICAO DESCRICAO_PRODUTO, P.ID_PARAMETRO_LOTE,\n"
    "       PL.NUMERO_LOTE, PL.DESCRICAO DESCRICAO_LOTE, P.DATA_MOVIMENTO,\n"
    "       CASE COALESCE(P.FORMA_ENTRADA, 'B') WHEN 'B' THEN 'Balança' WHEN 'M' THEN 'Manual'\n"
    "            WHEN 'L' THEN 'Leitor' WHEN 'A' THEN 'Leitor/Bal' END FORMA_ENTRADA,\n"
    "       P.ETIQUETA_RASTREABILIDADE, P.ID_RECIPIENTE_INDUSTRIAL, P.PESO_RECIPIENTE,\n"
    "       P.QTDE_VARA, P.TARA_TOTAL_VARA, P.TARA_BALANCIM\n"
    "  FROM KALDO_PEC.PESAGEM_DESOSSA P\n"
    "  JOIN KALDO_VEN.PRODUTO PROD ON PROD.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO\n"
    "  LEFT JOIN KALDO_PEC.ESPECIE_GADO E ON E.ID_ESPECIE_GADO = P.ID_ESPECIE_GADO\n"
    "  LEFT JOIN KALDO_PCP.PARAMETRO_LOTE PL ON PL.ID_PARAMETRO_LOTE = P.ID_PARAMETRO_LOTE\n"
    "  LEFT JOIN KALDO_PEC.TIPIFICACAO_GADO T ON T.ID_TIPIFICACAO_GADO = P.ID_TIPIFICACAO_GADO\n"
    "  LEFT JOIN KALDO_PEC.QUALIDADE_CARCACA Q ON Q.ID_QUALIDADE_CARCACA = P.ID_QUALIDADE_CARCACA\n"
    " WHERE P.ID_ORDEM_PRODUCAO = CAST(:ID_ORDEM_PRODUCAO AS bigint)\n"
    "   AND (COALESCE(P.ID_LOCAL_PRODUCAO, 0) = CAST(:ID_LOCAL_PRODUCAO AS bigint)\n"
    "        OR CAST(:ID_LOCAL_PRODUCAO AS bigint) = 0)\n"
    " ORDER BY P.NUMERO DESC"};

// Running totals of the order's OP table, of the product and of the day.
// Weighed pieces and kilograms come from the kept totals per order.
const db::Statement Q_Total{
    "Estacao.Q_Total",
    // The orders are looked up by key: the OP table's, then those of the
    // day's OP tables of origin P.
    "WITH IDS AS (\n"
    "       SELECT O.ID_ORDEM_PRODUCAO FROM KALDO_PCP.ORDEM_PRODUCAO O\n"
    "        WHERE O.ID_TABELA_PCP = CAST(:ID_TABELA_PCP AS bigint)\n"
    "       UNION\n"
    "       SELECT O.ID_ORDEM_PRODUCAO FROM KALDO_PCP.ORDEM_PRODUCAO O\n"
    "        WHERE O.ID_TABELA_PCP = ANY (ARRAY(\n"
    "              SELECT T.ID_TABELA_PCP FROM KALDO_PCP.TABELA_PCP T\n"
    "               WHERE T.ORIGEM = 'P' AND T.DATA_PROGRAMACAO = CAST(:DATA_PRODUCAO AS date)\n"
    "                 AND COALESCE(CAST(:TIPO_LINHA AS varchar), ' ') <> 'I'))),\n"
    "     ORDENS AS (\n"
    "       SELECT O.ID_ORDEM_PRODUCAO, O.ID_TABELA_PCP, T.ORIGEM, T.DATA_PROGRAMACAO,\n"
    "              PR.CODIGO_PRODUTO, L.PERMITIR_SUBST_MP_ENT_PROD,\n"
    "              UPPER(O.CODIGO_UNIDADE_MEDIDA) UNIDADE,\n"
    "              COALESCE(O.QUANTIDADE, 0) QUANTIDADE,\n"
    "              ROUND(CASE WHEN COALESCE(O.CODIGO_UNIDADE_MEDIDA, 'UN') = 'KG'\n"
    "                         THEN COALESCE(O.QUANTIDADE, 0)\n"
    "                         ELSE COALESCE(O.QUANTIDADE, 0) * COALESCE(PR.PESO_BRUTO, 1) END,\n"
    "                    3) PESO_A_PRODUZIR,\n"
    // A gross weight of 0 would divide by zero: taken as 1, like a missing one.
    "              ROUND(CASE WHEN COALESCE(O.CODIGO_UNIDADE_MEDIDA, 'UN') = 'KG'\n"
    "                         THEN COALESCE(O.QUANTIDADE, 0)\n"
    "                              / COALESCE(NULLIF(PR.PESO_BRUTO, 0), 1)\n"
    "                         ELSE COALESCE(O.QUANTIDADE, 0) END, 3) QTDE_A_PRODUZIR,\n"
    "              W.QTDE QTDE_REGISTRADA, W.PESO PESO_REGISTRADO\n"
    "         FROM KALDO_PCP.ORDEM_PRODUCAO O\n"
    "         JOIN KALDO_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = O.ID_TABELA_PCP\n"
    "         JOIN KALDO_PCP.LINHA_PRODUCAO L ON L.ID_LINHA_PRODUCAO = T.ID_LINHA_PRODUCAO\n"
    "         LEFT JOIN KALDO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = O.SEQUENCIAL_PRODUTO\n"
    "        CROSS JOIN LATERAL (\n"
    "              SELECT COALESCE(SUM(WT.QUANTIDADE), 0) QTDE, COALESCE(SUM(WT.PESO), 0) PESO\n"
    "                FROM KALDO_PEC.PESAGEM_DESOSSA_TOTAL WT\n"
    "               WHERE WT.ID_ORDEM_PRODUCAO = O.ID_ORDEM_PRODUCAO) W\n"
    "        WHERE O.ID_ORDEM_PRODUCAO = ANY (ARRAY(SELECT ID_ORDEM_PRODUCAO FROM IDS))),\n"
    "     BLOCOS AS (\n"
    "       SELECT 'OP' BLOCO, SUM(QTDE_REGISTRADA) QTDE_REGISTRADA,\n"
    "              SUM(PESO_REGISTRADO) PESO_REGISTRADO, SUM(PESO_A_PRODUZIR) PESO_A_PRODUZIR,\n"
    "              SUM(QTDE_A_PRODUZIR) QTDE_A_PRODUZIR, 'PC' UNIDADE\n"
    "         FROM ORDENS\n"
    "        WHERE ID_TABELA_PCP = CAST(:ID_TABELA_PCP AS bigint) AND ORIGEM <> 'I'\n"
    "       HAVING SUM(QTDE_A_PRODUZIR) > 0\n"
    "       UNION ALL\n"
    "       SELECT 'PRODUTO', SUM(QTDE_REGISTRADA), SUM(PESO_REGISTRADO),\n"
    "              SUM(CASE WHEN ORIGEM = 'I' THEN QUANTIDADE ELSE PESO_A_PRODUZIR END),\n"
    "              SUM(CASE WHEN ORIGEM = 'I' THEN 0 ELSE QTDE_A_PRODUZIR END), UNIDADE\n"
    "         FROM ORDENS\n"
    "        WHERE ID_TABELA_PCP = CAST(:ID_TABELA_PCP AS bigint)\n"
    "          AND ((COALESCE(PERMITIR_SUBST_MP_ENT_PROD, 0) = 0\n"
    "                AND CODIGO_PRODUTO = CAST(:CODIGO_PRODUTO AS varchar))\n"
    "               OR (PERMITIR_SUBST_MP_ENT_PROD = 1\n"
    "                   AND (CODIGO_PRODUTO = CAST(:CODIGO_PRODUTO_PRINCIPAL AS varchar)\n"
    "                        OR COALESCE(CAST(:CODIGO_PRODUTO_PRINCIPAL AS varchar), '0')\n"
    "                           IN ('0', ''))))\n"
    "        GROUP BY UNIDADE\n"
    "       HAVING SUM(CASE WHEN ORIGEM = 'I' THEN QUANTIDADE ELSE PESO_A_PRODUZIR END) > 0\n"
    "       UNION ALL\n"
    "       SELECT 'DIA', SUM(QTDE_REGISTRADA), SUM(PESO_REGISTRADO), SUM(PESO_A_PRODUZIR),\n"
    "              SUM(QTDE_A_PRODUZIR), 'PC'\n"
    "         FROM ORDENS\n"
    "        WHERE ORIGEM = 'P' AND DATA_PROGRAMACAO = CAST(:DATA_PRODUCAO AS date)\n"
    "          AND COALESCE(CAST(:TIPO_LINHA AS varchar), ' ') <> 'I'\n"
    "       HAVING SUM(PESO_A_PRODUZIR) > 0),\n"
    "     S AS (\n"
    "       SELECT BLOCO, COALESCE(SUM(QTDE_REGISTRADA), 0) QR, COALESCE(SUM(PESO_REGISTRADO), 0) "
    "PR,\n"
    "              COALESCE(SUM(PESO_A_PRODUZIR), 0) PP, COALESCE(SUM(QTDE_A_PRODUZIR), 0) QP,\n"
    "              MAX(UNIDADE) UN\n"
    "         FROM BLOCOS GROUP BY BLOCO)\n"
    "SELECT COALESCE(SUM(QR) FILTER (WHERE BLOCO = 'OP'), 0) QTDE_REGISTRADA_OP,\n"
    "       COALESCE(SUM(QR) FILTER (WHERE BLOCO = 'PRODUTO'), 0) QTDE_REGISTRADA_PRODUTO,\n"
    "       COALESCE(SUM(QR) FILTER (WHERE BLOCO = 'DIA'), 0) QTDE_REGISTRADA_DIA,\n"
    "       COALESCE(SUM(PR) FILTER (WHERE BLOCO = 'OP'), 0) PESO_REGISTRADO_OP,\n"
    "       COALESCE(SUM(PR) FILTER (WHERE BLOCO = 'PRODUTO'), 0) PESO_REGISTRADO_PRODUTO,\n"
    "       COALESCE(SUM(PR) FILTER (WHERE BLOCO = 'DIA'), 0) PESO_REGISTRADO_DIA,\n"
    "       COALESCE(SUM(PP) FILTER (WHERE BLOCO = 'OP'), 0) PESO_A_PRODUZIR_OP,\n"
    "       COALESCE(SUM(PP) FILTER (WHERE BLOCO = 'PRODUTO'), 0) PESO_A_PRODUZIR_PRODUTO,\n"
    "       COALESCE(SUM(PP) FILTER (WHERE BLOCO = 'DIA'), 0) PESO_A_PRODUZIR_DIA,\n"
    "       COALESCE(SUM(QP) FILTER (WHERE BLOCO = 'OP'), 0) QTDE_A_PRODUZIR_OP,\n"
    "       COALESCE(SUM(QP) FILTER (WHERE BLOCO = 'PRODUTO'), 0) QTDE_A_PRODUZIR_PRODUTO,\n"
    "       COALESCE(SUM(QP) FILTER (WHERE BLOCO = 'DIA'), 0) QTDE_A_PRODUZIR_DIA,\n"
    "       COALESCE(SUM(QP - QR) FILTER (WHERE BLOCO = 'OP'), 0) QTDE_RESTANTE_OP,\n"
    "       COALESCE(SUM(QP - QR) FILTER (WHERE BLOCO = 'PRODUTO'), 0) QTDE_RESTANTE_PRODUTO,\n"
    "       COALESCE(SUM(QP - QR) FILTER (WHERE BLOCO = 'DIA'), 0) QTDE_RESTANTE_DIA,\n"
    "       COALESCE(SUM(PP - PR) FILTER (WHERE BLOCO = 'OP'), 0) PESO_RESTANTE_OP,\n"
    "       COALESCE(SUM(PP - PR) FILTER (WHERE BLOCO = 'PRODUTO'), 0) PESO_RESTANTE_PRODUTO,\n"
    "       COALESCE(SUM(PP - PR) FILTER (WHERE BLOCO = 'DIA'), 0) PESO_RESTANTE_DIA,\n"
    "       MAX(UN) FILTER (WHERE BLOCO = 'OP') UNIDADE_REGISTRADA_OP,\n"
    "       MAX(UN) FILTER (WHERE BLOCO = 'PRODUTO') UNIDADE_REGISTRADA_PRODUTO,\n"
    "       MAX(UN) FILTER (WHERE BLOCO = 'DIA') UNIDADE_REGISTRADA_DIA,\n"
    "       COALESCE(SUM(PP - PR) FILTER (WHERE BLOCO = 'PRODUTO'), 0) RESTANTES\n"
    "  FROM S"};

// Requirements of the destinations of the order's sales orders.
const db::Statement Q_VerificaDestino{
    "Estacao.Q_VerificaDestino",
    "SELECT COALESCE(MAX(D.DATA_ABATE), 0) DATA_ABATE, COALESCE(MAX(D.PH), 0) PH,\n"
    "       COALESCE(MAX(D.TEMPO_MATURACAO), 0) TEMPO_MATURACAO,\n"
    "       COALESCE(MAX(D.CLASSIFICADO_ABATE), 0) CLASSIFICADO_ABATE,\n"
    "       COALESCE(MAX(D.IMPRIME_ETIQUETA), 0) IMPRIME_ETIQUETA,\n"
    "       COALESCE(MAX(O.DATA_ABATE), DATE '1900-01-01') DATA_ABATE_OP,\n"
    "       MAX(D.LAYOUT_ETIQUETA) LAYOUT,\n"
    "       COALESCE(MAX(D.QUANTIDADE_TEMPO), 0) QTDE_TEMPO_MATURACAO,\n"
    "       COALESCE(MAX(CASE D.MODELO_RASTREABILIDADE WHEN 'S' THEN 3 WHEN 'B' THEN 2\n"
    "                                                 WHEN 'N' THEN 1 END), 0)\n"
    "           MODELO_RASTREABILIDADE,\n"
    "       MAX(D.EXIGENCIA_CRONOLOGIA) EXIGENCIA_CRONOLOGIA,\n"
    "       MAX(CASE WHEN D.EXIGENCIA_CRONOLOGIA = 1 THEN D.MES_MININO_CRONOLOGIA ELSE 0 END)\n"
    "           MES_MININO_CRONOLOGIA,\n"
    "       MIN(CASE WHEN D.EXIGENCIA_CRONOLOGIA = 1 THEN D.MES_MAXIMO_CRONOLOGIA ELSE 99 END)\n"
    "           MES_MAXIMO_CRONOLOGIA,\n"
    "       MAX(CASE WHEN D.PH = 1 THEN D.MINIMO_PH_MATURADO ELSE 0 END) MINIMO_PH_MATURADO,\n"
    "       MIN(CASE WHEN D.PH = 1 THEN D.LIMITE_PH_MATURADO ELSE 99 END) MAXIMO_PH_MATURADO,\n"
    "       MAX(CASE WHEN D.PH = 1 THEN D.MINIMO_PH ELSE 0 END) MINIMO_PH,\n"
    "       MIN(CASE WHEN D.PH = 1 THEN D.LIMITE_PH ELSE 99 END) MAXIMO_PH,\n"
    "       MAX(L.ATIVO) ATIVO, COUNT(*) ORDEM_EXPORTACAO\n"
    "  FROM KALDO_PCP.ORDEM_PRODUCAO O\n"
    "  JOIN KALDO_PCP.ITEM_TABELA_PCP I ON I.ID_TABELA_PCP = O.ID_TABELA_PCP\n"
    "  JOIN KALDO_VEN.ORDEM_VENDA OV ON OV.ID_ORDEM_VENDA = I.ID_ORDEM_VENDA\n"
    "  JOIN KALDO_PEC.DESTINO_ABATE D ON D.ID_DESTINO_ABATE = OV.ID_DESTINO_ABATE\n"
    "  LEFT JOIN KALDO_VEN.LAYOUT_EXP L ON L.ID_LAYOUT_EXP = D.LAYOUT_ETIQUETA\n"
    " WHERE O.ID_ORDEM_PRODUCAO = CAST(:ID_ORDEM_PRODUCAO AS bigint)"};

// The flag is read from the parameter table of the schema kaldo_pec. Q_Parametros reads a table of
// the same name in KALDO_PCP and Q_ParametrosVendas one in KALDO_VEN, all three by company, so a
// new setting has to be looked up in the right one. The two literals are joined by the compiler
// with nothing in between: the space at the seam keeps the alias t apart from "where". The
// statement's registered name differs from the constant's, so a search for one does not find the
// other. A company without a row gives an empty result, not a flag of 0.
const db::Statement Q_HabilitadoUE{"Estacao.verifica_habilitado_ue",
                                   "select habilitado_ue from kaldo_pec.parametros t "
                                   " where codigo_empresa = CAST(:codigo_empresa AS integer) "};

// The new situation is written whatever the present one is: running it twice with the same value
// ends in the same state, and of two stations writing different values the later one stays. A
// caller that allows only certain transitions has to test them first. An unknown or NULL order id
// updates no row and raises no error, so only the count of affected rows shows it. :SITUACAO is
// not cast and takes its type from the column it is assigned to. Q_OrdemProducao does not filter
// on this column itself; its situations come from functions called with the OP table's id.
const db::Statement Q_AtualizaSituacaoOrdem{
    "Estacao.TestaNumeracaoPecas",
    "UPDATE /*PRG #5107*/ KALDO_PCP.ORDEM_PRODUCAO SET SITUACAO = :SITUACAO\n"
    " WHERE ID_ORDEM_PRODUCAO = CAST(:ID_ORDEM_PRODUCAO AS bigint)"};

// Turns the typed product code into SEQUENCIAL_PRODUTO, the key that orders and weighings store.
// The code is compared as text, so '0123' does not find '123', whereas Edit3Exit compares codes as
// numbers. PESO_BRUTO is returned as stored and can be NULL or 0. Q_Total guards its own division
// against that by taking 1: an order of 500 KG at 25 per piece counts as 20 pieces, and with a
// weight of 0 or NULL as 500. Whoever divides by the value from this query needs a similar rule.
// An unknown code gives no row.
const db::Statement Q_PesoBruto{"Estacao.Q_PesoBruto",
                                "SELECT PESO_BRUTO, SEQUENCIAL_PRODUTO FROM KALDO_VEN.PRODUTO\n"
                                " WHERE CODIGO_PRODUTO = CAST(:CODIGO_PRODUTO AS varchar)"};

// One line per condition, as the statement reads.
// clang-format off
const db::Statement Q_Lote{
    "Confirma.Q_Lote",
    "SELECT L.NUMERO_LOTE, L.DESCRICAO, L.CODIGO_EMPRESA, L.ORIGEM, L.OPERACAO,\n"
    "       COUNT(*) OVER () QUANTIDADE\n"
    "  FROM KALDO_PCP.PARAMETRO_LOTE L\n"
    " WHERE" LOTE_DA_EMPRESA_E_USUARIO
    "   AND (CAST(:ID_PARAMETRO_LOTE AS bigint) = 0\n"
    "        OR L.ID_PARAMETRO_LOTE = CAST(:ID_PARAMETRO_LOTE AS bigint))\n"
    LOTE_DA_FAMILIA_NO_RENDIMENTO};
// clang-format on

// Cancelled, shipped and order-bound boxes are not found at all; the newest
// entry of a box number comes first.
const db::Statement Q_LoteEntrada{
    "Estacao.Q_LoteEntrada",
    "SELECT L.ID_LOTE_ENTRADA, L.NUMERO_CAIXA, L.DATA_PRODUCAO, L.SEQUENCIAL_PRODUTO, L.PESO,\n"
    "       L.TIPO_MOVIMENTO, L.ESPECIE_MOVIMENTO, L.ID_ITEM_PEDIDO_LOTE, L.DATA_VALIDADE,\n"
    "       CASE WHEN P.APURACAO_QUANTIDADE_EXPEDIDA = 1 THEN L.QUANTIDADE ELSE 1 END QUANTIDADE,\n"
    "       P.APURACAO_QUANTIDADE_EXPEDIDA, L.TIPO_EMBALAGEM, L.TARA_TOTAL, L.EXCLUI_ESTOQUE,\n"
    "       L.ESTORNO, L.SEGUNDA_VIA, L.REPROCESSAMENTO, L.REIMPRESSAO, L.PRODUCAO, L.LIBERADO,\n"
    "       L.CODIGO_ALMOXARIFADO, L.ID_ENDERECO_ALMOXARIFADO, L.ID_PARAMETRO_LOTE,\n"
    "       L.TARA_EMBALAGEM, L.TARA_CAIXA, L.ID_TABELA_PCP, L.ID_PALLET,\n"
    "       L.ID_ITEM_RECEPCAO_PRODUTO, L.DATA_ETIQUETA, L.USUARIO_CRIACAO, L.ID_IDIOMA,\n"
    "       L.ID_ITEM_TABELA_PCP, L.DATA_IMPRESSA, L.ID_CAMARA, L.ID_LOTE_ANTERIOR, L.CANCELADO,\n"
    "       COALESCE(L.BLOQUEADO, 0) BLOQUEADO, L.DATA_ABATE, L.DATA_CONGELAMENTO, L.SEXO,\n"
    "       L.CODIGO_SIF, L.TIPO_DOCUMENTO, L.NUMERO_DOCUMENTO, L.ID_LOCAL_PRODUCAO,\n"
    "       L.DATA_MONTAGEM_PALLET, L.ID_LINHA_PRODUCAO, L.DATA_CANCELAMENTO,\n"
    "       L.USUARIO_CANCELAMENTO, L.QUARTEIO, L.EXPEDIDO, L.ID_REQUISICAO_PRODUTO_ITEM,\n"
    "       L.USUARIO_CONFERENCIA_PALLET, L.DATA_CONFERENCIA_PALLET, L.ID_MOTIVO_ESTORNO,\n"
    "       L.ID_ORDEM_VENDA, L.ID_ITEM_LOTE_DEVOLUCAO, L.CORTE_MENOR, L.DESOSSA,\n"
    "       L.ITEM_PEDIDO_LOTE_ARMAZENAGEM, L.EXPEDICAO, L.QUARTEIO_SEM_CORTE_MENOR,\n"
    "       P.TIPO_CLASSIFICACAO, P.CODIGO_PRODUTO, P.DESCRICAO DESC_PRODUTO,\n"
    "       CASE WHEN IRP.SEQUENCIAL_PRODUTO_ORIGEM IS NOT NULL THEN 1 ELSE 0 END\n"
    "           PRODUTO_COMPOSTO,\n"
    "       Q.ID_QUARTEIO, COALESCE(PA.DESMONTAR_AUTOMATICO, 0) DESMONTAR_AUTOMATICO,\n"
    "       PA.ID_PALLET ID_PALLET_PALLET, IRP.ID_RECEPCAO_PRODUTO, L.ID_RASTREIO_ORIGEM,\n"
    "       P.FORMA_MOVIMENTACAO, P.MOVIMENTACAO_PRODUCAO\n"
    "  FROM KALDO_PCP.LOTE_ENTRADA L\n"
    "  JOIN KALDO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO\n"
    "  JOIN KALDO_MAT.ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = L.CODIGO_ALMOXARIFADO\n"
    "                              AND A.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS integer)\n"
    "  LEFT JOIN KALDO_VEN.ITEM_RECEPCAO_PRODUTO IRP\n"
    "         ON IRP.ID_ITEM_RECEPCAO_PRODUTO = L.ID_ITEM_RECEPCAO_PRODUTO\n"
    "  LEFT JOIN KALDO_PCP.QUARTEIO Q ON Q.ID_LOTE_ENTRADA = L.ID_LOTE_ENTRADA\n"
    "  LEFT JOIN KALDO_PCP.PALLET PA ON PA.ID_PALLET = L.ID_PALLET\n"
    " WHERE L.NUMERO_CAIXA = CAST(:NUMERO_CAIXA AS varchar)\n"
    "   AND L.CANCELADO = 0 AND L.EXPEDIDO = 0 AND L.ID_ITEM_PEDIDO_LOTE IS NULL\n"
    " ORDER BY L.EXPEDIDO, L.ID_LOTE_ENTRADA DESC"};

// Whether the product is quartered automatically; only when the company
// generates stock at slaughter.
const db::Statement Q_VerificaQuarteioAutomatico{
    "Confirma.Q_VerificaQuarteioAutomatico",
    "SELECT KALDO_PCP.PKG_REGRA_QUARTEIO_AUTOMATICO_PRODUTO_QUARTEIO_AUTOMATICO(\n"
    "           P.SEQUENCIAL_PRODUTO) QUARTEIO_AUTOMATICO,\n"
    "       P.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO\n"
    "  FROM KALDO_VEN.PRODUTO P\n"
    " WHERE P.CODIGO_PRODUTO = CAST(:CODIGO_PRODUTO AS varchar)\n"
    "   AND EXISTS (SELECT 1 FROM KALDO.CONFIG_KALDO C WHERE C.GERAR_ESTOQUE_ABATE = 'X')"};

// The box of a quarter of that slaughter record, piece type and side (or of a
// quarter without piece type whose box has that number), not shipped or
// cancelled.
const db::Statement Q_RegistroQuarteio{
    "Confirma.Q_RegistroQuarteio",
    "SELECT S.NUMERO_CAIXA CODBARRA, S.ID_LOTE_ENTRADA\n"
    "  FROM KALDO_PCP.LOTE_ENTRADA S\n"
    " WHERE COALESCE(S.EXPEDIDO, 0) = 0 AND COALESCE(S.CANCELADO, 0) = 0\n"
    "   AND S.NUMERO_CAIXA IN (SELECT LE.NUMERO_CAIXA\n"
    "                            FROM KALDO_PCP.QUARTEIO Q\n"
    "                            JOIN KALDO_PCP.LOTE_ENTRADA LE\n"
    "                              ON LE.ID_LOTE_ENTRADA = Q.ID_LOTE_ENTRADA\n"
    "                           WHERE Q.DATA_ESTORNO IS NULL\n"
    "                             AND Q.ID_REGISTRO_ABATE = CAST(:ID_REGISTRO_ABATE AS bigint)\n"
    "                             AND Q.TIPO_PECA = CAST(:TIPO_PECA AS smallint)\n"
    "                             AND Q.BANDA = CAST(:BANDA AS smallint))\n"
    "UNION ALL\n"
    "SELECT S.NUMERO_CAIXA, S.ID_LOTE_ENTRADA\n"
    "  FROM KALDO_PCP.LOTE_ENTRADA S\n"
    " WHERE COALESCE(S.EXPEDIDO, 0) = 0 AND COALESCE(S.CANCELADO, 0) = 0\n"
    "   AND S.NUMERO_CAIXA IN (SELECT LE.NUMERO_CAIXA\n"
    "                            FROM KALDO_PCP.QUARTEIO Q\n"
    "                            JOIN KALDO_PCP.LOTE_ENTRADA LE\n"
    "                              ON LE.ID_LOTE_ENTRADA = Q.ID_LOTE_ENTRADA\n"
    "                           WHERE Q.DATA_ESTORNO IS NULL\n"
    "                             AND LE.NUMERO_CAIXA = CAST(:NUMERO_CAIXA AS varchar)\n"
    "                             AND Q.TIPO_PECA IS NULL)"};

// The reception type of the box's tracked reception item.
const db::Statement Q_TipoRecepcao{
    "Estacao.validarEtiqueta.tipoRecepcao",
    "SELECT re.tipo_recepcao"
    "  FROM kaldo_pcp.recepcao_item_rastreado r"
    "  JOIN kaldo_ven.item_recepcao_produto i"
    "    ON i.id_recepcao_item_rastreado = r.id_recepcao_item_rastreado"
    "  JOIN kaldo_ven.recepcao_produto re ON re.id_recepcao_produto = i.id_recepcao_produto"
    "  JOIN kaldo_pcp.lote_entrada e ON e.id_item_recepcao_produto = i.id_item_recepcao_produto"
    " WHERE e.id_lote_entrada = CAST(:p_id_lote_entrada AS bigint)"};

// A weighing of the order line already took one of these carcass labels
// (:ETIQUETAS, separated by commas).
const db::Statement Q_EtiquetaJaPesada{
    "Estacao.Q_EtiquetaJaPesada",
    "SELECT ETIQUETA_RASTREABILIDADE FROM KALDO_PEC.PESAGEM_DESOSSA\n"
    " WHERE ID_ORDEM_PRODUCAO = CAST(:ID_ORDEM_PRODUCAO AS bigint)\n"
    "   AND ETIQUETA_RASTREABILIDADE = ANY (STRING_TO_ARRAY(CAST(:ETIQUETAS AS varchar), ','))\n"
    " LIMIT 1"};

} // namespace desossa::production::station

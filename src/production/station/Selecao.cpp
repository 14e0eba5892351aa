// Which order, product and lot the station weighs: the product statement and
// the product, lot and order checks, the order found from a raw-material box,
// and the small checks on the order line that label reading and the
// confirmation ask. The screen's boxes and searches are in Selection.cpp.
#include "Estacao.h"

#include "StationQueries.h"
#include "Textos.h"

#include "db/Query.h"
#include "db/Statement.h"
#include "production/ProductionEntryContext.h"

#include <QCoreApplication>

namespace desossa::production::station {

namespace {

// The product columns every block of the product statement selects.
#define PRODUTO_BLOCO                                                                              \
    "SELECT P.FORMA_MOVIMENTACAO, P.SEQUENCIAL_PRODUTO, P.DESCRICAO, P.CODIGO_PRODUTO,\n"          \
    "       P.TARA_CARRETILHA, P.TARA_GANCHEIRA, P.APURACAO_QUANTIDADE_EXPEDIDA,\n"                \
    "       P.TARA_BALANCIM\n"                                                                     \
    "  FROM KALDO_VEN.PRODUTO P\n"

// The argument is pasted between string literals, so it must itself be a quoted SQL column, and
// one of the enclosing query: inside the subquery the alias OP already names the order line.
#define NA_TABELA_PCP(produto)                                                                     \
    "EXISTS (SELECT 1 FROM KALDO_PCP.ORDEM_PRODUCAO OP\n"                                          \
    "         WHERE OP.SEQUENCIAL_PRODUTO = " produto "\n"                                         \
    "           AND OP.ID_TABELA_PCP = CAST(:ID_TABELA_PCP AS bigint))"

// Stricter than NA_TABELA_PCP: the product must be the one of the bound order line and also have a
// line on the OP table. With product 50 bound, product 60 fails even if it is on the same table. A
// null in either parameter matches nothing.
#define NA_ORDEM_ATUAL                                                                             \
    "EXISTS (SELECT 1 FROM KALDO_PCP.ORDEM_PRODUCAO OP\n"                                          \
    "         WHERE OP.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO\n"                                \
    "           AND OP.SEQUENCIAL_PRODUTO = CAST(:SEQUENCIAL_PRODUTO AS bigint)\n"                 \
    "           AND OP.ID_TABELA_PCP = CAST(:ID_TABELA_PCP AS bigint))"

// The family lists materials, not products, so products that share a listed CODIGO_MATERIAL pass
// together.
#define DA_FAMILIA                                                                                 \
    "EXISTS (SELECT 1 FROM KALDO_PCP.FAMILIA_MATERIA_PRIMA F\n"                                    \
    "         WHERE F.ID_FAMILIA = CAST(:ID_FAMILIA AS bigint)\n"                                  \
    "           AND F.CODIGO_MATERIAL = P.CODIGO_MATERIAL)"

// Substitutes that production may use instead of the material of the order's
// product in a technical sheet of a product the OP table makes.
#define SUBSTITUTO                                                                                 \
    "EXISTS (SELECT 1\n"                                                                           \
    "          FROM KALDO_PCP.FICHA_TECNICA_ITEM_SUB S\n"                                          \
    "          JOIN KALDO_PCP.FICHA_TECNICA_ITEM FI\n"                                             \
    "            ON FI.ID_FICHA_TECNICA_ITEM = S.ID_FICHA_TECNICA_ITEM\n"                          \
    "          JOIN KALDO_VEN.PRODUTO PI ON PI.ID_FICHA_TECNICA = FI.ID_FICHA_TECNICA\n"           \
    "          JOIN KALDO_PCP.ITEM_TABELA_PCP IT ON IT.SEQUENCIAL_PRODUTO = "                      \
    "PI.SEQUENCIAL_PRODUTO\n"                                                                      \
    "          JOIN KALDO_VEN.PRODUTO MP ON MP.CODIGO_MATERIAL = FI.CODIGO_MATERIAL\n"             \
    "         WHERE S.CODIGO_MATERIAL = P.CODIGO_MATERIAL\n"                                       \
    "           AND FI.ALTERACAO_PRODUCAO = 1\n"                                                   \
    "           AND IT.ID_TABELA_PCP = CAST(:ID_TABELA_PCP AS bigint)\n"                           \
    "           AND MP.SEQUENCIAL_PRODUTO = CAST(:SEQUENCIAL_PRODUTO AS bigint)\n"                 \
    "           AND " NA_TABELA_PCP("MP.SEQUENCIAL_PRODUTO") ")"

// Blocks of the product statement; each is a statement of its own.
const db::Statement Q_ProdutoBlocoO{"Estacao.sqlBuscaProduto.O",
                                    PRODUTO_BLOCO " WHERE " NA_TABELA_PCP("P.SEQUENCIAL_PRODUTO")};
// Narrows the raw material to the product of the current order line, where block O takes the
// product of any line on the table.
const db::Statement Q_ProdutoBlocoO1{"Estacao.sqlBuscaProduto.O1",
                                     PRODUTO_BLOCO " WHERE " NA_ORDEM_ATUAL};
// The family alone decides here; the product needs no line on the OP table.
const db::Statement Q_ProdutoBlocoF{"Estacao.sqlBuscaProduto.F",
                                    PRODUTO_BLOCO " WHERE " DA_FAMILIA};
// Both conditions must hold: the product of the current order line is left out when its material
// is not in the family.
const db::Statement Q_ProdutoBlocoFO1{"Estacao.sqlBuscaProduto.F_O1", PRODUTO_BLOCO
                                      " WHERE " DA_FAMILIA "\n   AND " NA_ORDEM_ATUAL};
// A product with exactly one composition row, whose child product is on the OP table. The count
// and the EXISTS are separate because the count must see every row: a product with two children
// fails even when one of them is on the table.
const db::Statement Q_ProdutoBlocoC{
    "Estacao.sqlBuscaProduto.C",
    PRODUTO_BLOCO " WHERE P.ROMANEIO_COMPOSICAO = 0\n"
                  "   AND (SELECT COUNT(*) FROM KALDO_VEN.COMPOSICAO C\n"
                  "         WHERE C.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO) = 1\n"
                  "   AND EXISTS (SELECT 1 FROM KALDO_VEN.COMPOSICAO C\n"
                  "                WHERE C.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO\n"
                  "                  AND " NA_TABELA_PCP("C.SEQUENCIAL_PRODUTO_FILHO") ")"};
// Substitutes without a family test; sqlBuscaProduto adds this block in yield mode, next to the
// family block.
const db::Statement Q_ProdutoBlocoT{"Estacao.sqlBuscaProduto.T",
                                    PRODUTO_BLOCO " WHERE " SUBSTITUTO};
// The same substitutes, kept only when their own material belongs to the bound family.
const db::Statement Q_ProdutoBlocoTF{"Estacao.sqlBuscaProduto.T_F",
                                     PRODUTO_BLOCO " WHERE " SUBSTITUTO "\n   AND " DA_FAMILIA};
// Without a raw-material rule of its own the station takes any registered product.
const db::Statement Q_ProdutoBlocoCadastro{"Estacao.sqlBuscaProduto.Cadastro", PRODUTO_BLOCO};

// A lot number is looked up together with its company, and the row comes back only if the lot is
// linked to the family. A null number or a null family finds nothing.
const db::Statement Q_LoteFamilia{
    "Estacao.Q_LoteFamilia", "SELECT L.ID_PARAMETRO_LOTE\n"
                             "  FROM KALDO_PCP.PARAMETRO_LOTE L\n"
                             " WHERE L.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS integer)\n"
                             "   AND L.NUMERO_LOTE = CAST(:NUMERO_LOTE AS bigint)\n"
                             "   AND EXISTS (SELECT 1 FROM KALDO_PCP.FAMILIA_LOTE F\n"
                             "                WHERE F.ID_PARAMETRO_LOTE = L.ID_PARAMETRO_LOTE\n"
                             "                  AND F.ID_FAMILIA = CAST(:ID_FAMILIA AS bigint))"};

// The company's lot whatever its family; it supplies the description, and outside yield mode the
// lot id as well.
const db::Statement Q_LoteDaEmpresa{"Estacao.Q_Lote",
                                    "SELECT ID_PARAMETRO_LOTE, DESCRICAO\n"
                                    "  FROM KALDO_PCP.PARAMETRO_LOTE\n"
                                    " WHERE NUMERO_LOTE = CAST(:NUMERO_LOTE AS bigint)\n"
                                    "   AND CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS integer)"};

// Lots the user may weigh into for the species (and, in yield mode, the family).
const db::Statement Q_PesquisaLote{
    "Estacao.Q_PesquisaLote",
    "SELECT L.NUMERO_LOTE \"Número Lote\", L.DESCRICAO \"Descrição\",\n"
    "       L.CODIGO_EMPRESA \"Empresa\", L.ORIGEM \"Origem\", L.OPERACAO \"Operação\"\n"
    "  FROM KALDO_PCP.PARAMETRO_LOTE L\n"
    " WHERE" LOTE_DA_EMPRESA_E_USUARIO LOTE_DA_FAMILIA_NO_RENDIMENTO};

// Leads from a box to its product, the key by which localizaOrdemMateriaPrima then looks for
// orders.
const db::Statement Q_ProdutoLoteEntrada{
    "Estacao.Q_ProdutoLoteEntrada", "SELECT SEQUENCIAL_PRODUTO FROM KALDO_PCP.LOTE_ENTRADA\n"
                                    " WHERE ID_LOTE_ENTRADA = CAST(:ID_LOTE_ENTRADA AS bigint)"};

// Started orders of the line and day for the raw material of a box.
const db::Statement Q_LocalizaOrdemMateriaPrima{
    "Estacao.LocalizaOrdemMateriaPrima",
    "SELECT CONCAT('O.P: ', T.ID_TABELA_PCP, ' - ', T.DESCRICAO, ', Matéria-Prima: ',\n"
    "              PR.DESCRICAO) DESCRICAO,\n"
    "       T.ID_TABELA_PCP, ORDP.SEQUENCIAL_PRODUTO, ORDP.ID_ORDEM_PRODUCAO, PR.CODIGO_PRODUTO\n"
    "  FROM KALDO_PCP.ORDEM_PRODUCAO ORDP\n"
    "  JOIN KALDO_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = ORDP.ID_TABELA_PCP\n"
    "  JOIN KALDO_PCP.LINHA_PRODUCAO L ON L.ID_LINHA_PRODUCAO = T.ID_LINHA_PRODUCAO\n"
    "  LEFT JOIN KALDO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = ORDP.SEQUENCIAL_PRODUTO\n"
    " WHERE T.ID_LINHA_PRODUCAO = CAST(:ID_LINHA_PRODUCAO AS bigint)\n"
    "   AND ORDP.DATA = CAST(:DATA_DESOSSA AS date)\n"
    "   AND ORDP.SEQUENCIAL_PRODUTO = CAST(:SEQUENCIAL_PRODUTO AS bigint)\n"
    "   AND (L.TIPO_PROCESSO <> 'T' OR T.OPERACAO = 'R')\n"
    "   AND KALDO_PCP.PKG_HISTORICO_HORAS_TABELA_PCP_SITUACAO_TABELA_PCP(T.ID_TABELA_PCP)\n"
    "       = 'Iniciada'\n"
    "   AND KALDO_PCP.PKG_HISTORICO_HORAS_TABELA_PCP_SITUACAO_HISTORICO(T.ID_TABELA_PCP)\n"
    "       IN ('A', 'E')\n"
    " ORDER BY ORDP.ID_ORDEM_PRODUCAO"};

// Grouped lots of a product not consumed yet: per OP table that made them and
// per goods receipt that brought them.
const db::Statement Q_LotesAgrupados{
    "Estacao.btnOpClick",
    "SELECT LE.ID_TABELA_PCP \"OP/RP\", LE.DATA_PRODUCAO \"Data Produção\",\n"
    "       TO_CHAR(SUM(LE.PESO), 'FM999G999D000') \"Peso\",\n"
    "       CONCAT('OP', LPAD(LE.ID_TABELA_PCP::text, 9, '0'), LPAD(P.CODIGO_PRODUTO, 8, '0'))\n"
    "           \"Etiqueta\"\n"
    "  FROM KALDO_PCP.LOTE_ENTRADA LE\n"
    "  JOIN KALDO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = LE.SEQUENCIAL_PRODUTO\n"
    " WHERE P.CODIGO_PRODUTO = CAST(:CODIGO_PRODUTO AS varchar)\n"
    "   AND LE.ID_ITEM_PEDIDO_LOTE IS NULL\n"
    "   AND COALESCE(LE.CANCELADO, 0) = 0\n"
    "   AND COALESCE(LE.EXPEDIDO, 0) = 0\n"
    "   AND LE.ID_TABELA_PCP IS NOT NULL\n"
    "   AND P.FORMA_MOVIMENTACAO = 'L'\n"
    "   AND NOT EXISTS (SELECT 1 FROM KALDO_PEC.PESAGEM_DESOSSA PD\n"
    "                    WHERE PD.ID_LOTE_ENTRADA = LE.ID_LOTE_ENTRADA)\n"
    " GROUP BY LE.ID_TABELA_PCP, LE.DATA_PRODUCAO, P.CODIGO_PRODUTO\n"
    "UNION\n"
    "SELECT IRP.ID_RECEPCAO_PRODUTO, LE.DATA_PRODUCAO,\n"
    "       TO_CHAR(SUM(LE.PESO), 'FM999G999D000'),\n"
    "       CONCAT('RP', LPAD(IRP.ID_RECEPCAO_PRODUTO::text, 9, '0'),\n"
    "              LPAD(P.CODIGO_PRODUTO, 8, '0'))\n"
    "  FROM KALDO_PCP.LOTE_ENTRADA LE\n"
    "  JOIN KALDO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = LE.SEQUENCIAL_PRODUTO\n"
    "  JOIN KALDO_VEN.ITEM_RECEPCAO_PRODUTO IRP\n"
    "    ON IRP.ID_ITEM_RECEPCAO_PRODUTO = LE.ID_ITEM_RECEPCAO_PRODUTO\n"
    " WHERE P.CODIGO_PRODUTO = CAST(:CODIGO_PRODUTO AS varchar)\n"
    "   AND LE.ID_ITEM_PEDIDO_LOTE IS NULL\n"
    "   AND COALESCE(LE.CANCELADO, 0) = 0\n"
    "   AND COALESCE(LE.EXPEDIDO, 0) = 0\n"
    "   AND P.FORMA_MOVIMENTACAO = 'L'\n"
    "   AND NOT EXISTS (SELECT 1 FROM KALDO_PEC.PESAGEM_DESOSSA PD\n"
    "                    WHERE PD.ID_LOTE_ENTRADA = LE.ID_LOTE_ENTRADA)\n"
    " GROUP BY IRP.ID_RECEPCAO_PRODUTO, LE.DATA_PRODUCAO, P.CODIGO_PRODUTO\n"
    " ORDER BY 1, 2"};

// An existence test, hence the LIMIT 1. Situation 'A' is enough where the company does not use
// production control; where it does, the hours history must also report the table as started. A
// company without a PARAMETROS row counts as not using control, which is why that join is a LEFT
// JOIN under a COALESCE.
const db::Statement Q_ProdutoEmOrdemAtiva{
    "Estacao.ProdutoEmOrdemAtiva",
    "SELECT 1\n"
    "  FROM KALDO_PCP.TABELA_PCP T\n"
    "  JOIN KALDO_PCP.ORDEM_PRODUCAO OP ON OP.ID_TABELA_PCP = T.ID_TABELA_PCP\n"
    "  JOIN KALDO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = OP.SEQUENCIAL_PRODUTO\n"
    "  JOIN KALDO_PCP.LINHA_PRODUCAO L ON L.ID_LINHA_PRODUCAO = T.ID_LINHA_PRODUCAO\n"
    "  LEFT JOIN KALDO_PCP.PARAMETROS P ON P.CODIGO_EMPRESA = L.CODIGO_EMPRESA\n"
    " WHERE T.SITUACAO = 'A'\n"
    "   AND PR.CODIGO_PRODUTO = CAST(:CODIGO_PRODUTO AS varchar)\n"
    "   AND T.ID_LINHA_PRODUCAO = CAST(:id_linha_producao AS bigint)\n"
    "   AND OP.DATA = CAST(:data AS date)\n"
    "   AND (COALESCE(P.UTILIZA_CONTROLE_PRODUCAO, 0) = 0\n"
    "        OR (KALDO_PCP.PKG_HISTORICO_HORAS_TABELA_PCP_SITUACAO_TABELA_PCP(T.ID_TABELA_PCP)\n"
    "                = 'Iniciada'\n"
    "            AND KALDO_PCP.PKG_HISTORICO_HORAS_TABELA_PCP_SITUACAO_HISTORICO(T.ID_TABELA_PCP)\n"
    "                IN ('A', 'E')))\n"
    " LIMIT 1"};

// MAX without GROUP BY returns one row even when nothing matches, with a null in it, so the caller
// has to test the value and not the presence of a row. When several tables have an open period,
// the highest id is taken.
const db::Statement Q_OPTendalAtiva{
    "Estacao.BuscaOPTendalAtiva",
    "SELECT MAX(H.ID_TABELA_PCP)\n"
    "  FROM KALDO_PCP.HISTORICO_HORAS_TABELA_PCP H\n"
    "  JOIN KALDO_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = H.ID_TABELA_PCP\n"
    "  JOIN KALDO_PCP.LINHA_PRODUCAO L ON L.ID_LINHA_PRODUCAO = T.ID_LINHA_PRODUCAO\n"
    " WHERE H.SITUACAO = 'A'\n"
    "   AND H.DATA_FIM IS NULL\n"
    "   AND T.ORIGEM = 'T'\n"
    "   AND L.CODIGO_EMPRESA = CAST(:codigo_empresa AS integer)"};

#undef SUBSTITUTO
#undef DA_FAMILIA
#undef NA_ORDEM_ATUAL
#undef NA_TABELA_PCP
#undef PRODUTO_BLOCO

// The product of the product search, within the family when asked to; also
// the family check of the confirmation.
const db::Statement Q_ProdutoFamilia{
    "Estacao.Q_ProdutoFamilia",
    "SELECT P.SEQUENCIAL_PRODUTO, P.DESCRICAO, P.CODIGO_PRODUTO, P.TARA_CARRETILHA,\n"
    "       P.TARA_GANCHEIRA, P.APURACAO_QUANTIDADE_EXPEDIDA\n"
    "  FROM KALDO_VEN.PRODUTO P\n"
    " WHERE P.CODIGO_PRODUTO = CAST(:CODIGO_PRODUTO AS varchar)\n"
    "   AND (CAST(:FILTRA_FAMILIA AS integer) = 0\n"
    "        OR EXISTS (SELECT 1 FROM KALDO_PCP.FAMILIA_MATERIA_PRIMA F\n"
    "                    WHERE F.ID_FAMILIA = CAST(:ID_FAMILIA AS bigint)\n"
    "                      AND F.CODIGO_MATERIAL = P.CODIGO_MATERIAL))"};

// The order line of the product on the OP table: surplus and reading flags.
const db::Statement Q_OrdemDoProduto{
    "Estacao.Q_OrdemDoProduto",
    "SELECT OP.SOBRA, OP.IGNORA_PESAGEM_CONFERENCIA, OP.IGNORA_LEITURA_ETIQUETA\n"
    "  FROM KALDO_PCP.ORDEM_PRODUCAO OP\n"
    "  JOIN KALDO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = OP.SEQUENCIAL_PRODUTO\n"
    " WHERE OP.ID_TABELA_PCP = CAST(:ID_TABELA_PCP AS bigint)\n"
    "   AND P.CODIGO_PRODUTO = CAST(:CODIGO_PRODUTO AS varchar)\n"
    " ORDER BY OP.ID_ORDEM_PRODUCAO"};

// A value of blanks counts as missing, the same as null: "  " gives false, "0" gives true.
bool temTexto(const QVariant& v) {
    return !v.isNull() && !v.toString().trimmed().isEmpty();
}

} // namespace

// The family restricts the search only in yield mode with a family on the order; otherwise any
// registered product is described. A product that is not found gives an empty string and no
// message.
QString Estacao::descricaoProduto(const QString& codigoProduto) {
    const QVariant familia = m_context.ordem(u"ID_FAMILIA");
    db::Query q(m_db, Q_ProdutoFamilia);
    // FILTRA_FAMILIA at 0 makes the first arm of the OR true, so a null ID_FAMILIA does no harm in
    // that case.
    q.bind(QStringLiteral("CODIGO_PRODUTO"), codigoProduto)
        .bind(QStringLiteral("FILTRA_FAMILIA"),
              m_state.utiliza_rendimento == 1 && temTexto(familia) ? 1 : 0)
        .bind(QStringLiteral("ID_FAMILIA"), familia)
        .exec();
    return q.next() ? q.value(u"DESCRICAO").toString() : QString();
}

// The whole family check in one call: build the statement, run it, judge the answer. The two
// halves are methods of their own, so a caller can run the statement itself between them.
bool Estacao::VerificaFamiliaProduto(const QString& codigoProduto) {
    std::optional<db::Query> q = consultaFamiliaProduto(codigoProduto);
    // No statement means the check does not apply, and familiaProdutoConfere accepts that as a
    // pass.
    if (q)
        q->exec();
    return familiaProdutoConfere(codigoProduto, q);
}

// Returns the statement bound but not executed, or nothing when no check is due. It has to be
// executed before it goes to familiaProdutoConfere.
std::optional<db::Query> Estacao::consultaFamiliaProduto(const QString& codigoProduto) {
    const QVariant familia = m_context.ordem(u"ID_FAMILIA");
    // Under stock-control version 1 the check applies in yield mode with a family, or whenever the
    // product is not surplus. The order of the terms matters for cost: ProdutoSobra queries the
    // database and is reached only when the yield arm is false. It looks at the product typed on
    // the screen, not at codigoProduto.
    const bool aplica =
        m_state.versaoControleEstoque == 1
        && ((m_state.utiliza_rendimento == 1 && temTexto(familia)) || !ProdutoSobra());
    if (!aplica)
        return std::nullopt;
    // The family filter is fixed at 1 here, unlike in descricaoProduto, because the decision
    // whether to check was already taken above.
    db::Query q(m_db, Q_ProdutoFamilia);
    q.bind(QStringLiteral("CODIGO_PRODUTO"), codigoProduto)
        .bind(QStringLiteral("FILTRA_FAMILIA"), 1)
        .bind(QStringLiteral("ID_FAMILIA"), familia);
    return q;
}

// Passes when there is no statement or when it has a row; otherwise shows the refusal itself and
// returns false. Reading the row advances the query, so one execution serves one call.
bool Estacao::familiaProdutoConfere(const QString& codigoProduto, std::optional<db::Query>& lida) {
    if (!lida || lida->next())
        return true;
    Recusa r;
    // Both values go into a single arg call, so a % sequence inside the product code is not taken
    // for a placeholder.
    r.texto = Textos::tr("O Produto %1 não pertence à Família %2")
                  .arg(codigoProduto, m_context.ordem(u"DESC_FAMILIA").toString());
    // Recusa sounds the error by default, so a silent message has to switch it off.
    r.som = false;
    m_vista->mostra(r);
    return false;
}

// Asks the database on each call, for the product now in the screen's input. A product with no
// line on the OP table is not surplus.
bool Estacao::ProdutoSobra() {
    return ordemDoProduto(m_vista->entrada().produto).sobra;
}

// When the product has several lines on the OP table, the one with the lowest ID_ORDEM_PRODUCAO
// decides. Without a line the flags stay as OrdemDoProduto sets them up.
Estacao::OrdemDoProduto Estacao::ordemDoProduto(const QString& codigoProduto) {
    db::Query q(m_db, Q_OrdemDoProduto);
    q.bind(QStringLiteral("ID_TABELA_PCP"), m_context.ordem(u"ID_TABELA_PCP"))
        .bind(QStringLiteral("CODIGO_PRODUTO"), codigoProduto)
        .exec();
    OrdemDoProduto o;
    if (q.next()) {
        // A null flag converts to 0 and so reads as false; only the value 1 sets it.
        o.sobra = q.value(u"SOBRA").toInt() == 1;
        o.ignoraPesagem = q.value(u"IGNORA_PESAGEM_CONFERENCIA").toInt() == 1;
        o.ignoraLeitura = q.value(u"IGNORA_LEITURA_ETIQUETA").toInt() == 1;
    }
    return o;
}

} // namespace desossa::production::station

namespace desossa::production::station {

namespace {} // namespace

// Carries out a Recusa in a fixed order: stop the weighing display, show the window, then put the
// station back in a state to read again. A refusal with Depois::Nada leaves the station's inputs
// as they are.
void Estacao::recusa(const Recusa& r) {
    if (r.paraPesagem)
        m_vista->pressionaF1();
    // Liberacao has a window of its own in the view; the other kinds share mostra, which receives
    // the whole refusal and can tell them apart by janela.
    if (r.janela == Recusa::Janela::Liberacao)
        m_vista->liberacao(r);
    else
        m_vista->mostra(r);
    if (r.depois == Recusa::Depois::Nada)
        return;
    // These steps serve both re-arming outcomes; the barcode goes too, so the refused label does
    // not remain as the last one read.
    m_state.CodBarra.clear();
    LimpaDados();
    m_vista->materiaPrimaRecusada();
    // Only this outcome also leaves pallet validation and marks the next weight as a new weighing;
    // after RearmaLeitura both flags keep their values.
    if (r.depois == Recusa::Depois::RearmaLeituraEPesagem) {
        m_state.ValidandoPallet = false;
        m_state.Nova_Pesagem = true;
    }
}

// Prefers the current row of the loaded orders and falls back to the context's order when the data
// set is closed or has no current row, so callers need not know which of the two is filled.
QVariant Estacao::ordemAtual(QStringView field) const {
    if (Q_OrdemProducao.isOpen() && Q_OrdemProducao.currentRow() >= 0)
        return Q_OrdemProducao.value(field);
    return m_context.ordem(field);
}

// Moves the current row to the order and returns its index. On -1 the current row has not moved.
// Only the data set changes; the context's order is left to the caller.
int Estacao::selecionaOrdem(const QVariant& idOrdemProducao) {
    const int idx = Q_OrdemProducao.fieldIndex(u"ID_ORDEM_PRODUCAO");
    // A missing column gives a negative index, and a null id would convert to 0 and be compared as
    // a real number, so both end the search here.
    if (idx < 0 || idOrdemProducao.isNull())
        return -1;
    for (int row = 0; row < Q_OrdemProducao.rowCount(); ++row) {
        // Compared as integers, so an id held as text or as another numeric type still matches.
        if (Q_OrdemProducao.rowValue(row, idx).toLongLong() == idOrdemProducao.toLongLong()) {
            Q_OrdemProducao.setCurrentRow(row);
            return row;
        }
    }
    return -1;
}

// Searches for the product among the lines of the OP table of the current row, not across every
// table loaded. On a match it moves both the data set and the context's order; on -1 neither has
// moved.
int Estacao::selecionaOrdemDoProduto(const QString& codigoProduto) {
    // Read before the loop because the selection below moves the current row that this value comes
    // from.
    const QVariant tabela = Q_OrdemProducao.value(u"ID_TABELA_PCP");
    const int idxTabela = Q_OrdemProducao.fieldIndex(u"ID_TABELA_PCP");
    const int idxProduto = Q_OrdemProducao.fieldIndex(u"CODIGO_PRODUTO");
    const int idxOrdem = Q_OrdemProducao.fieldIndex(u"ID_ORDEM_PRODUCAO");
    for (int row = 0; row < Q_OrdemProducao.rowCount(); ++row) {
        if (Q_OrdemProducao.rowValue(row, idxTabela) == tabela
            && Q_OrdemProducao.rowValue(row, idxProduto).toString() == codigoProduto) {
            const QVariant ordem = Q_OrdemProducao.rowValue(row, idxOrdem);
            const int escolhida = selecionaOrdem(ordem);
            // selecionaOrdem moves only the data set, so the context has to follow here or the two
            // would point at different orders.
            m_context.selecionaOrdem(ordem.toLongLong());
            return escolhida;
        }
    }
    return -1;
}

// A row outside the loaded range, such as the -1 of a failed search, leaves the current row in
// place, and the remaining steps run for that row.
void Estacao::escolheOrdem(int row) {
    if (row >= 0 && row < Q_OrdemProducao.rowCount())
        Q_OrdemProducao.setCurrentRow(row);
    // The grids are refreshed only when the context's selection returns true; the carcass number
    // below is refreshed either way.
    if (m_context.selecionaOrdem(Q_OrdemProducao.value(u"ID_ORDEM_PRODUCAO").toLongLong()))
        AtualizaGrids();
    AtualizaNumeroCarcaca();
    // Read after the context has taken the new order, since the value comes from that order. An
    // empty one does not overwrite the movement form already in the state.
    const QString forma = m_context.ordem(u"FORMA_MOVIMENTACAO").toString();
    if (!forma.isEmpty())
        m_state.vFormaMovimentacao = forma;
}

// True only when all three conditions hold: operation 'R', movement form 'S' or the
// reclassification parameter at 1 is each enough to make it false. Missing values do not match
// these, so they count towards true.
bool Estacao::produtoSoPelaEtiqueta() const {
    return m_context.ordem(u"OPERACAO").toString() != u"R"
           && m_context.ordem(u"FORMA_MOVIMENTACAO").toString() != u"S"
           && m_context.parametros(u"RECLAS_PRODUTOS_ENTR_DESOSSA").toInt() != 1;
}

// Names and values for the placeholders of sqlBuscaProduto; a name here must match the one in the
// blocks. The set is the same whichever blocks are chosen, so a block may use fewer: O needs only
// ID_TABELA_PCP. The table and product follow the current row, the family comes from the context.
std::vector<std::pair<QString, QVariant>> Estacao::parametrosBuscaProduto() const {
    return {{QStringLiteral("ID_TABELA_PCP"), ordemAtual(u"ID_TABELA_PCP")},
            {QStringLiteral("SEQUENCIAL_PRODUTO"), ordemAtual(u"SEQUENCIAL_PRODUTO")},
            {QStringLiteral("ID_FAMILIA"), m_context.ordem(u"ID_FAMILIA")}};
}

// Builds the statement that defines which products count as raw material now, by joining the
// blocks that the settings call for. With filtroPesquisa it returns two headed columns for a
// search; without it, the columns conferirProduto reads by name. The placeholders are filled from
// parametrosBuscaProduto.
QString Estacao::sqlBuscaProduto(bool filtroPesquisa) const {
    const bool reclassifica = m_context.parametros(u"RECLAS_PRODUTOS_ENTR_DESOSSA").toInt() == 1;
    const bool exigeMateriaPrima = m_state.exigeMateriaPrimaOP == 1;
    const bool substitui = m_context.linha(u"PERMITIR_SUBST_MP_ENT_PROD").toInt() == 1;
    const QVariant familia = m_context.ordem(u"ID_FAMILIA");
    // A family of 0 counts as no family, although temTexto accepts "0" as text.
    const bool comFamilia = temTexto(familia) && familia.toLongLong() != 0;

    QStringList blocos;
    // Version 2 goes by the OP table alone: family, required raw material and substitution have no
    // say in this branch.
    if (m_state.versaoControleEstoque == 2) {
        blocos << Q_ProdutoBlocoO;
        if (reclassifica)
            blocos << Q_ProdutoBlocoC;
    } else if (m_state.utiliza_rendimento == 1 && comFamilia) {
        // With a family, raw material required, and both reclassification and substitution on, the
        // blocks are F_O1, C and T. Without the requirement F replaces F_O1, and substitution adds
        // nothing.
        blocos << (exigeMateriaPrima ? Q_ProdutoBlocoFO1 : Q_ProdutoBlocoF);
        if (reclassifica)
            blocos << Q_ProdutoBlocoC;
        if (exigeMateriaPrima && substitui)
            blocos << Q_ProdutoBlocoT;
    } else if (exigeMateriaPrima) {
        // Reached without yield mode or without a family. The product of the current order line is
        // the base, and the substitutes come from the block with the family test.
        blocos << Q_ProdutoBlocoO1;
        if (reclassifica)
            blocos << Q_ProdutoBlocoC;
        if (substitui)
            blocos << Q_ProdutoBlocoTF;
    } else {
        // No rule applies, so the whole register is the source; no other block is added, since it
        // could only repeat products already in it.
        blocos << Q_ProdutoBlocoCadastro;
    }

    const QString colunas =
        filtroPesquisa ? QStringLiteral("CODIGO_PRODUTO \"Código\", DESCRICAO \"Descrição\" ")
                       : QStringLiteral("forma_movimentacao, sequencial_produto, descricao,  "
                                        "codigo_produto, tara_carretilha, tara_gancheira, "
                                        "apuracao_quantidade_expedida, tara_balancim ");
    // A product may come from more than one block, for example on the table and also by
    // composition. UNION ALL keeps both rows and the outer DISTINCT merges them.
    return QStringLiteral("SELECT DISTINCT ") + colunas + QStringLiteral(" FROM( ")
           + blocos.join(QStringLiteral("\n UNION ALL \n")) + QStringLiteral(" ) TMP");
}

// Checks a product code against the raw-material rule and returns its data or a refusal. It tells
// two failures apart: the rule has products but not this one, or the rule yields no product at
// all. It also writes to the state: movement form and weight limits on success, v_erro on a
// refusal.
Resultado<Estacao::ProdutoConferido> Estacao::conferirProduto(const QString& codigo) {
    const QString produtos = sqlBuscaProduto(false);
    const auto parametros = parametrosBuscaProduto();
    // The code is filtered outside the joined blocks, so one condition covers whichever were
    // chosen. It needs the unheaded columns, hence the false passed to sqlBuscaProduto.
    db::Query produto(m_db, QStringLiteral("SELECT B.* FROM (") + produtos
                                + QStringLiteral(") B WHERE B.codigo_produto = :CODIGO_PRODUTO"));
    for (const auto& [name, value] : parametros)
        produto.bind(name, value);
    produto.bind(QStringLiteral("CODIGO_PRODUTO"), codigo).exec();
    bool algum = produto.next();
    // Asked only after a miss: from here on algum means that the rule yields some product, not
    // that this one was found.
    if (!algum) {
        db::Query existe(m_db, QStringLiteral("SELECT 1 FROM (") + produtos
                                   + QStringLiteral(") B LIMIT 1"));
        for (const auto& [name, value] : parametros)
            existe.bind(name, value);
        algum = existe.exec().next();
    }
    const QString tabelaPcp = ordemAtual(u"ID_TABELA_PCP").toString();
    const bool versao2 = m_state.versaoControleEstoque == 2;
    // Building the refusal also sets v_erro, so this is to be called only where its result is
    // returned.
    auto materiaPrima = [this](const QString& texto, Recusa::Depois depois) {
        m_state.v_erro = true;
        Recusa r{texto, 20};
        r.som = false;
        r.depois = depois;
        return r;
    };

    // The rule has products, but the first query returned no row: this code is not one of them.
    // Past this point algum implies that produto stands on the row of the code.
    if (algum && produto.result().rowCount() == 0)
        return materiaPrima(
            Textos::tr("O Produto %1 não está cadastrado como Matéria-Prima na OP %2! Verifique!")
                .arg(codigo, tabelaPcp),
            Recusa::Depois::RearmaLeituraEPesagem);

    ProdutoConferido p;
    if (algum) {
        p.encontrado = true;
        p.descricao = produto.value(u"descricao").toString();
        p.taraCarretilha = produto.value(u"tara_carretilha").toDouble();
        p.taraGancheira = produto.value(u"tara_gancheira").toDouble();
        p.taraBalancim = produto.value(u"tara_balancim").toDouble();
        m_state.vFormaMovimentacao = produto.value(u"forma_movimentacao").toString();
        // Stays 0 when no gross weight is found, which makes the minimum weight 0 as well.
        double pesoBruto = 0;
        {
            db::Query q(m_db, Q_PesoBruto);
            q.bind(QStringLiteral("CODIGO_PRODUTO"), codigo).exec();
            if (q.next())
                pesoBruto = q.value(0).toDouble();
        }
        const double limite = Q_Parametros.value(u"LIMITE_PESO_MINIMO").toDouble();
        m_state.PesoMedioProduto = pesoBruto;
        // The limit is a percentage of the product's gross weight: 80 with a gross weight of 25
        // gives a minimum of 20.
        m_state.PesoMinimo = limite * pesoBruto / 100;
        m_state.PesoMinimoBalanca = m_state.PesoMinimo;
        return p;
    }

    // From here the rule yields no product whatever the code.
    setAberturaHabilitada(false);
    // Under version 2 this is refused unless erroUSB is set; in that case the code runs on to the
    // end and the product is accepted with "-" as its description.
    if (versao2 && !m_state.erroUSB)
        return materiaPrima(
            Textos::tr("Este Produto não está cadastrado como Matéria-Prima na OP %1! Verifique!")
                .arg(tabelaPcp),
            Recusa::Depois::RearmaLeitura);
    // Under the other versions the operator is sent back to the product field instead of having
    // the label reading re-armed, and erroUSB makes no difference.
    if (!versao2) {
        m_state.v_erro = true;
        Recusa r{Textos::tr("Este Produto não pertence à Família %1 ou não é o produto "
                            "selecionado na Ordem de Produção!")
                     .arg(m_context.ordem(u"DESC_FAMILIA").toString()),
                 20};
        r.som = false;
        r.foco = Campo::Produto;
        return r;
    }
    p.descricao = QStringLiteral("-");
    return p;
}

// Checks the lot against the family in yield mode and reads its description in any mode. A refusal
// travels inside the result next to the description and is not shown here. The state's
// id_parametro_lote is set on each call, to 0 when the lot does not qualify.
Estacao::LoteConferido Estacao::conferirLote(const QString& numero, int formaEntrada) {
    LoteConferido l;
    // A lot number that is not a number matches no lot.
    bool ok = false;
    const qlonglong n = numero.toLongLong(&ok);
    // Text such as "12A" becomes a typed null, which equals no NUMERO_LOTE, so it takes the same
    // path as an unknown lot without an error from the server.
    const QVariant lote = ok ? QVariant(n) : QVariant(QMetaType(QMetaType::LongLong));

    if (m_state.utiliza_rendimento == 1) {
        db::Query q(m_db, Q_LoteFamilia);
        q.bind(QStringLiteral("CODIGO_EMPRESA"), empresa())
            .bind(QStringLiteral("NUMERO_LOTE"), lote)
            .bind(QStringLiteral("ID_FAMILIA"), m_context.ordem(u"ID_FAMILIA"))
            .exec();
        if (q.next()) {
            m_state.id_parametro_lote = q.value(0).toDouble();
            // Opening is enabled only for these two forms of entry; for others a valid lot leaves
            // it as it was. A lot outside the family disables it for every form.
            if (formaEntrada == Balanca || formaEntrada == Manual)
                setAberturaHabilitada(true);
        } else {
            m_state.id_parametro_lote = 0;
            setAberturaHabilitada(false);
            Recusa r{Textos::tr("Este Lote não pertence à Família %1!")
                         .arg(m_context.ordem(u"DESC_FAMILIA").toString())};
            r.janela = Recusa::Janela::Erro;
            r.som = false;
            // There is no return here, so the description of the refused lot is still read below.
            l.recusa = r;
        }
    }

    db::Query q(m_db, Q_LoteDaEmpresa);
    q.bind(QStringLiteral("NUMERO_LOTE"), lote)
        .bind(QStringLiteral("CODIGO_EMPRESA"), empresa())
        .exec();
    const bool achou = q.next();
    // In yield mode the family lookup has already set the id. Overwriting it here would give a
    // valid id to a lot of the company that was refused for its family.
    if (m_state.utiliza_rendimento != 1)
        m_state.id_parametro_lote = achou ? q.value(u"ID_PARAMETRO_LOTE").toDouble() : 0;
    l.descricao = achou ? q.value(u"DESCRICAO").toString() : QString();
    return l;
}

// Only the text, with open placeholders; its values come from parametrosPesquisaLotes, and the
// names in the two must agree.
QString Estacao::pesquisaLotes() const {
    return Q_PesquisaLote;
}

std::vector<std::pair<QString, QVariant>>
Estacao::parametrosPesquisaLotes(const QVariant& especie) const {
    // UTILIZA_RENDIMENTO goes along with the family so that the statement itself can decide
    // whether the family restricts the lots.
    return {{QStringLiteral("CODIGO_EMPRESA"), empresa()},
            {QStringLiteral("USUARIO"), m_state.Usuario_conectado},
            {QStringLiteral("ID_ESPECIE_GADO"), especie},
            {QStringLiteral("UTILIZA_RENDIMENTO"), m_state.utiliza_rendimento},
            {QStringLiteral("ID_FAMILIA"), m_context.ordem(u"ID_FAMILIA")}};
}

// Its one placeholder, CODIGO_PRODUTO, occurs in both halves of the union and is for the caller to
// bind.
QString Estacao::pesquisaLotesAgrupados() const {
    return Q_LotesAgrupados;
}

// Has three outcomes: the one started order for the box's product, an empty optional when the
// search is switched off or finds none, or a refusal when the choice is ambiguous. An empty
// optional is a success, so ok() alone does not mean that an order was found.
Resultado<std::optional<Estacao::OrdemDaCaixa>> Estacao::localizaOrdemMateriaPrima() {
    if (m_context.parametros(u"LOCALIZA_MATERIA_PRIMA_DESOSSA").toInt() != 1)
        return std::optional<OrdemDaCaixa>();
    // The box of the label last read.
    QVariant produtoCaixa;
    {
        db::Query q(m_db, Q_ProdutoLoteEntrada);
        q.bind(QStringLiteral("ID_LOTE_ENTRADA"), m_state.id_lote_entrada).exec();
        // An unknown box leaves the product null; the comparison then matches no order and the
        // result is the empty optional.
        if (q.next())
            produtoCaixa = q.value(0);
    }
    db::Query q(m_db, Q_LocalizaOrdemMateriaPrima);
    q.bind(QStringLiteral("ID_LINHA_PRODUCAO"), m_context.linha(u"ID_LINHA_PRODUCAO"))
        .bind(QStringLiteral("DATA_DESOSSA"), m_context.data())
        .bind(QStringLiteral("SEQUENCIAL_PRODUTO"), produtoCaixa)
        .exec();
    const db::Result& ordens = q.result();

    if (ordens.rowCount() == 1) {
        OrdemDaCaixa o;
        // While a pallet is being validated the current order stays where it is, and the caller
        // still receives the table and product. Otherwise linha may be -1, when the order found is
        // not among the rows loaded.
        if (!m_state.ValidandoPallet)
            o.linha = selecionaOrdem(ordens.value(0, u"ID_ORDEM_PRODUCAO"));
        o.idTabelaPcp = ordens.value(0, u"ID_TABELA_PCP");
        o.codigoProduto = ordens.value(0, u"CODIGO_PRODUTO").toString();
        return std::optional<OrdemDaCaixa>(o);
    }
    // Several orders cannot be told apart by the box alone, so the operator is shown the
    // description of each. With erroUSB set there is no refusal, and the outcome is the same as
    // finding none.
    if (ordens.rowCount() > 1 && !m_state.erroUSB) {
        QStringList descricoes;
        for (int row = 0; row < ordens.rowCount(); ++row)
            descricoes << ordens.value(row, u"DESCRICAO").toString();
        m_state.v_erro = true;
        Recusa r{Textos::tr("Operação não Permitida! Existem mais de uma OP Ativa para a "
                            "Matéria-Prima ")
                     + descricoes.join(QStringLiteral(",\r")),
                 20};
        r.som = false;
        r.depois = Recusa::Depois::RearmaLeitura;
        return r;
    }
    return std::optional<OrdemDaCaixa>();
}

// The product comes from the screen's input, the line and the day from the context, so the answer
// follows what is typed at the moment of the call.
bool Estacao::ProdutoEmOrdemAtiva() {
    db::Query q(m_db, Q_ProdutoEmOrdemAtiva);
    q.bind(QStringLiteral("CODIGO_PRODUTO"), m_vista->entrada().produto)
        .bind(QStringLiteral("id_linha_producao"), m_context.linha(u"ID_LINHA_PRODUCAO"))
        .bind(QStringLiteral("data"), m_context.ordem(u"DATA"))
        .exec();
    return q.next();
}

// Stores the highest active table of origin 'T' for the company in the state, or returns the
// refusal for the caller to show.
Resultado<> Estacao::BuscaOPTendalAtiva() {
    db::Query q(m_db, Q_OPTendalAtiva);
    q.bind(QStringLiteral("codigo_empresa"), empresa()).exec();
    // Covers both a missing row and the null that MAX gives when nothing matches.
    const QVariant tendal = q.next() ? q.value(0) : QVariant();
    if (!tendal.isNull()) {
        m_state.id_tabela_pcp_tendal = tendal.toDouble();
        return {};
    }
    // Clears the id of an earlier successful search, so that it does not outlive the refusal.
    m_state.id_tabela_pcp_tendal = 0;
    return Recusa{Textos::tr("Não é possível iniciar/estornar a pesagem! ") + QLatin1Char('\r')
                  + Textos::tr("Não existe Ordem de Produção Tendal ativa  para a empresa %1 !")
                        .arg(empresa())};
}

} // namespace desossa::production::station

/*
 * Finds boxes for a reversal and copies their data into a label record. A rack is reached from a
 * box number, and its boxes are then listed by number. One box is read by weighing id or by
 * number, both through leCaixa and the same statement. The queries only read, and a box that is
 * not found leaves the record as it was.
 */
#include "CaixaEstorno.h"

#include "db/Query.h"
#include "db/Statement.h"
#include "production/station/Estacao.h"

namespace desossa::reversals {

namespace {

// Entries without a rack are filtered out, so an empty result means that no entry with this number
// hangs on one.
const db::Statement Q_GancheiraDaEtiqueta{
    "Estorno.Q_GancheiraDaEtiqueta",
    "SELECT ID_GANCHEIRA FROM KALDO_PCP.LOTE_ENTRADA\n"
    " WHERE NUMERO_CAIXA = CAST(:ETIQUETA AS varchar) AND ID_GANCHEIRA IS NOT NULL\n"
    " LIMIT 1"};

// The entry id gives the boxes a stable order, lowest id first.
const db::Statement Q_CaixasDaGancheira{"Estorno.Q_CaixasDaGancheira",
                                        "SELECT NUMERO_CAIXA FROM KALDO_PCP.LOTE_ENTRADA\n"
                                        " WHERE ID_GANCHEIRA = CAST(:ID_GANCHEIRA AS bigint)\n"
                                        " ORDER BY ID_LOTE_ENTRADA"};

// The box of a weighing in a warehouse of the line's company, not shipped and
// not tied to an order item. By its id, or by its number (0 for the id), the
// entry a weighing consumed first.
const db::Statement Q_CaixaEstorno{
    "Estorno.Q_CaixaEstorno",
    "SELECT L.ID_LOTE_ENTRADA, L.NUMERO_CAIXA, L.ESPECIE_MOVIMENTO, L.TIPO_MOVIMENTO, L.PESO,\n"
    "       L.ID_PARAMETRO_LOTE,\n"
    "       CASE WHEN P.APURACAO_QUANTIDADE_EXPEDIDA = 1 THEN L.QUANTIDADE ELSE 1 END QUANTIDADE,\n"
    "       L.ID_LINHA_PRODUCAO, L.CODIGO_ALMOXARIFADO, L.SEQUENCIAL_PRODUTO, L.DESOSSA,\n"
    "       P.CODIGO_PRODUTO, P.DESCRICAO DESCRICAO_PRODUTO, PL.NUMERO_LOTE, L.DATA_PRODUCAO,\n"
    "       L.PESO + COALESCE(L.TARA_TOTAL, 0) PESO_BRUTO, L.TARA_TOTAL,\n"
    "       CASE WHEN IRP.SEQUENCIAL_PRODUTO_ORIGEM IS NOT NULL THEN 1 ELSE 0 END\n"
    "           PRODUTO_COMPOSTO,\n"
    "       Q.ID_QUARTEIO\n"
    "  FROM KALDO_PCP.LOTE_ENTRADA L\n"
    "  JOIN KALDO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO\n"
    "  JOIN KALDO_MAT.ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = L.CODIGO_ALMOXARIFADO\n"
    "                              AND A.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS integer)\n"
    "  LEFT JOIN KALDO_VEN.ITEM_RECEPCAO_PRODUTO IRP\n"
    "         ON IRP.ID_ITEM_RECEPCAO_PRODUTO = L.ID_ITEM_RECEPCAO_PRODUTO\n"
    "  LEFT JOIN KALDO_PCP.QUARTEIO Q ON Q.ID_LOTE_ENTRADA = L.ID_LOTE_ENTRADA\n"
    "  LEFT JOIN KALDO_PCP.PARAMETRO_LOTE PL ON PL.ID_PARAMETRO_LOTE = L.ID_PARAMETRO_LOTE\n"
    " WHERE (L.ID_LOTE_ENTRADA = CAST(:ID_LOTE_ENTRADA AS bigint)\n"
    "        OR (CAST(:ID_LOTE_ENTRADA AS bigint) = 0\n"
    "            AND L.NUMERO_CAIXA = CAST(:NUMERO_CAIXA AS varchar)))\n"
    "   AND COALESCE(L.EXPEDIDO, 0) = 0 AND L.ID_ITEM_PEDIDO_LOTE IS NULL\n"
    " ORDER BY L.CANCELADO DESC, L.ID_LOTE_ENTRADA DESC\n"
    " LIMIT 1"};

} // namespace

// A null variant, not zero, tells the caller that there is no rack.
QVariant CaixaEstorno::gancheiraDaEtiqueta(const QString& numeroCaixa) {
    db::Query q(m_estacao.database(), Q_GancheiraDaEtiqueta);
    q.bind(QStringLiteral("ETIQUETA"), numeroCaixa).exec();
    return q.next() ? q.value(0) : QVariant();
}

QStringList CaixaEstorno::caixasDaGancheira(const QVariant& idGancheira) {
    db::Query q(m_estacao.database(), Q_CaixasDaGancheira);
    q.bind(QStringLiteral("ID_GANCHEIRA"), idGancheira).exec();
    QStringList numeros;
    while (q.next())
        numeros << q.value(0).toString();
    return numeros;
}

// A weighing without an entry id has no box to read, so the record is left untouched.
void CaixaEstorno::preencheDaPesagem(TEtiqueta& etiqueta, const QVariant& idLoteEntrada) {
    if (!idLoteEntrada.isNull())
        leCaixa(etiqueta, idLoteEntrada, {});
}

void CaixaEstorno::preencheDaGancheira(TEtiqueta& etiqueta, const QString& numeroCaixa) {
    // The id 0 switches the statement to searching by number.
    leCaixa(etiqueta, 0, numeroCaixa);
}

// With id 57 the number is ignored, because the search by number requires the id to be 0. Several
// entries can share a number: the highest CANCELADO wins, then the highest id, so entry 40 with
// CANCELADO 1 is taken before entry 52 with 0. The company limits the search through the
// warehouse, so a box in another company's warehouse is not found.
bool CaixaEstorno::leCaixa(TEtiqueta& etiqueta, const QVariant& idLoteEntrada,
                           const QString& numero) {
    db::Query q(m_estacao.database(), Q_CaixaEstorno);
    q.bind(QStringLiteral("CODIGO_EMPRESA"), m_estacao.empresa())
        .bind(QStringLiteral("ID_LOTE_ENTRADA"), idLoteEntrada)
        .bind(QStringLiteral("NUMERO_CAIXA"), numero)
        .exec();
    if (!q.next())
        return false;
    preenche(etiqueta, q);
    // Set here and not in preenche, so rows passed to preenche from elsewhere need no ID_QUARTEIO
    // column. Without a quarter the record keeps the value it had.
    if (!q.value(u"ID_QUARTEIO").isNull())
        etiqueta.idQuarteio = q.value(u"ID_QUARTEIO").toDouble();
    return true;
}

// The query must stand on a row and carry all the column names used here. Null columns become 0 or
// an empty text, so the record cannot tell a missing tare from a tare of zero.
void CaixaEstorno::preenche(TEtiqueta& e, const db::Query& l) {
    e.flagProdutoComposto = l.value(u"PRODUTO_COMPOSTO").toInt();
    // Ids travel as double, which holds whole numbers exactly up to 2 to the power of 53.
    e.idLoteEntrada = l.value(u"ID_LOTE_ENTRADA").toDouble();
    e.especieMovimento = l.value(u"ESPECIE_MOVIMENTO").toString();
    e.numeroCaixa = l.value(u"NUMERO_CAIXA").toString();
    e.tipoMovimento = l.value(u"TIPO_MOVIMENTO").toString();
    e.peso = l.value(u"PESO").toDouble();
    e.idParametroLote = l.value(u"ID_PARAMETRO_LOTE").toDouble();
    // In this class's statement a box with 12 pieces gives 12 only if the product has
    // APURACAO_QUANTIDADE_EXPEDIDA 1; otherwise the box counts as 1.
    e.quantidade = l.value(u"QUANTIDADE").toDouble();
    e.idLinhaProducao = l.value(u"ID_LINHA_PRODUCAO").toDouble();
    e.codigoAlmoxarifado = l.value(u"CODIGO_ALMOXARIFADO").toDouble();
    e.sequencialProduto = l.value(u"SEQUENCIAL_PRODUTO").toDouble();
    e.flagDesossa = l.value(u"DESOSSA").toInt();
    e.codigoProduto = l.value(u"CODIGO_PRODUTO").toString();
    e.descricaoProduto = l.value(u"DESCRICAO_PRODUTO").toString();
    e.numeroLote = l.value(u"NUMERO_LOTE").toString();
    e.dataProducao = l.value(u"DATA_PRODUCAO").toDate();
    // Computed by the statement with a missing tare as zero: a weight of 20 and a tare of 1.5 give
    // 21.5.
    e.pesoBruto = l.value(u"PESO_BRUTO").toDouble();
    e.taraTotal = l.value(u"TARA_TOTAL").toDouble();
}

} // namespace desossa::reversals

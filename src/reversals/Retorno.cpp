/*
 * Weighs raw material back out of deboning: it finds the product and the box that was read, checks
 * them, and records a new box tied to the read one by a return row. validaEtiqueta leaves the read
 * box's row in m_etiqueta; confere tests the operator's figures against it, and grava copies the
 * new box's data from it, so a label must have been accepted before either can succeed. The
 * current order line lives in the production context and is read afresh for each query, so
 * selecting another one changes what the lists show. Reversal works on its own list, m_retornos,
 * where localizaRetorno selects the row that estorna deletes.
 */
#include "Retorno.h"

#include "CaixaLida.h"
#include "db/Database.h"
#include "db/Error.h"
#include "db/NumeroCaixa.h"
#include "db/SessionHelpers.h"
#include "db/Statement.h"
#include "production/ProductionEntryContext.h"
#include "production/station/Estacao.h"
#include "production/station/Textos.h"

#include <QLocale>

namespace desossa::reversals {

using production::station::Textos;

namespace {

// LE is the box the return created (ID_LOTE_ENTRADA_RETORNO), not the box that was read.
// segundaVia takes its label data from this row, which is why the layout and both language columns
// are selected here. ID_IDIOMA_PCP, the lowest language among the order's items, stands in when
// the box has none.
const db::Statement Q_PesagemRetornoSql{
    "Retorno.Q_PesagemRetorno",
    "SELECT E.ID_ENTRADA_DESOSSA_RETORNO, E.ID_ORDEM_PRODUCAO, E.ID_LOTE_ENTRADA_LIDO,\n"
    "       E.PESO_RETORNO, E.QTDE_PECAS_RETORNO, E.ID_LOTE_ENTRADA_RETORNO,\n"
    "       LE.ID_ITEM_RECEPCAO_PRODUTO, PR.DESCRICAO, PR.CODIGO_PRODUTO, LE.NUMERO_CAIXA,\n"
    "       LE.PESO, LE.DATA_PRODUCAO, LE.DATA_VALIDADE, LE.QUANTIDADE, LE.SEGUNDA_VIA,\n"
    "       LE.ID_IDIOMA, M.ID_LAYOUT_EXP, LE.ID_LOTE_ENTRADA,\n"
    "       (SELECT MIN(IT.ID_IDIOMA) FROM KALDO_PCP.ITEM_TABELA_PCP IT\n"
    "         WHERE IT.ID_TABELA_PCP = LE.ID_TABELA_PCP) ID_IDIOMA_PCP\n"
    "  FROM KALDO_PEC.ENTRADA_DESOSSA_RETORNO E\n"
    "  JOIN KALDO_PCP.LOTE_ENTRADA LE ON LE.ID_LOTE_ENTRADA = E.ID_LOTE_ENTRADA_RETORNO\n"
    "  JOIN KALDO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = LE.SEQUENCIAL_PRODUTO\n"
    "  JOIN KALDO_MAT.MATERIAL M ON M.CODIGO_MATERIAL = PR.CODIGO_MATERIAL\n"
    " WHERE E.ID_ORDEM_PRODUCAO = :ID_ORDEM_PRODUCAO\n"
    " ORDER BY E.ID_ENTRADA_DESOSSA_RETORNO DESC"};

// The read box as it entered the deboning of the order line, with its order.
const db::Statement Q_DadosEtiqueta{
    "Retorno.Q_DadosEtiqueta",
    "SELECT L.ID_LOTE_ENTRADA, L.SEQUENCIAL_PRODUTO, L.DATA_VALIDADE, L.DATA_PRODUCAO,\n"
    "       L.TIPO_EMBALAGEM, L.ORIGEM,\n"
    "       COALESCE(L.ID_ITEM_RECEPCAO_PRODUTO, EDR.ID_ITEM_RECEPCAO_PRODUTO)\n"
    "           ID_ITEM_RECEPCAO_PRODUTO,\n"
    "       L.ID_IDIOMA, PR.DESCRICAO, PR.CODIGO_PRODUTO, L.SEXO, M.ID_LAYOUT_EXP,\n"
    "       LI.DESCRICAO DESCRICAO_LINHA, T.DATA_PROGRAMACAO, PD.PESO PESO_DESOSSA,\n"
    "       T.ID_TABELA_PCP ID_TABELA_PCP_PRODUCAO,\n"
    "       (SELECT MIN(IT.ID_IDIOMA) FROM KALDO_PCP.ITEM_TABELA_PCP IT\n"
    "         WHERE IT.ID_TABELA_PCP = T.ID_TABELA_PCP) ID_IDIOMA_PCP,\n"
    "       SUM(L.PESO) OVER () PESO_ENTRADA_DESOSSA, L.CODIGO_SIF, L.DATA_IMPRESSA\n"
    "  FROM KALDO_PCP.LOTE_ENTRADA L\n"
    "  JOIN KALDO_PEC.PESAGEM_DESOSSA PD\n"
    "    ON PD.ID_LOTE_ENTRADA = L.ID_LOTE_ENTRADA\n"
    "   AND PD.ID_ORDEM_PRODUCAO = :ID_ORDEM_PRODUCAO\n"
    "  LEFT JOIN KALDO_PCP.ORDEM_PRODUCAO OP ON OP.ID_ORDEM_PRODUCAO = PD.ID_ORDEM_PRODUCAO\n"
    "  LEFT JOIN KALDO_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = OP.ID_TABELA_PCP\n"
    "  LEFT JOIN KALDO_PCP.LINHA_PRODUCAO LI ON LI.ID_LINHA_PRODUCAO = T.ID_LINHA_PRODUCAO\n"
    "  JOIN KALDO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO\n"
    "  JOIN KALDO_MAT.MATERIAL M ON M.CODIGO_MATERIAL = PR.CODIGO_MATERIAL\n"
    "  LEFT JOIN KALDO_PEC.ENTRADA_DESOSSA_RETORNO EDR\n"
    "    ON EDR.ID_LOTE_ENTRADA_RETORNO = L.ID_LOTE_ENTRADA\n"
    " WHERE L.NUMERO_CAIXA = CAST(:NUMERO_CAIXA AS varchar)\n"
    " ORDER BY L.ID_LOTE_ENTRADA DESC"};

// Gives a row while the production order has a history entry in state A or E with no end date. The
// caller looks only at whether the result is empty, so several open entries count the same as one.
const db::Statement Q_OrdemAtiva{
    "Retorno.OrdemAtiva", "SELECT 1 FROM KALDO_PCP.HISTORICO_HORAS_TABELA_PCP H\n"
                          "  JOIN KALDO_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = H.ID_TABELA_PCP\n"
                          " WHERE H.SITUACAO IN ('A', 'E')\n"
                          "   AND H.DATA_FIM IS NULL\n"
                          "   AND H.ID_TABELA_PCP = :ID_TABELA_PCP"};

// DISTINCT includes the order line, so a product weighed into two lines of the same production
// order gives two rows. The sort puts the lowest ID_ORDEM_PRODUCAO first, and that is the one
// validaProduto selects.
const db::Statement Q_Produto{
    "Retorno.Produto",
    "SELECT DISTINCT PR.CODIGO_PRODUTO, PR.DESCRICAO, PD.ID_ORDEM_PRODUCAO\n"
    "  FROM KALDO_PEC.PESAGEM_DESOSSA PD\n"
    "  JOIN KALDO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = PD.SEQUENCIAL_PRODUTO\n"
    "  JOIN KALDO_PCP.ORDEM_PRODUCAO OP ON OP.ID_ORDEM_PRODUCAO = PD.ID_ORDEM_PRODUCAO\n"
    " WHERE OP.ID_TABELA_PCP = :ID_TABELA_PCP\n"
    "   AND PR.CODIGO_PRODUTO = CAST(:CODIGO_PRODUTO AS varchar)\n"
    " ORDER BY PD.ID_ORDEM_PRODUCAO"};

// Uses the same joins and order filter as Q_Produto but without the product code, so a product
// picked from this search is one that validaProduto can find. Keep the two in step when changing
// either.
const char* const kBuscaProduto = "SELECT DISTINCT PR.CODIGO_PRODUTO \"Código\",\n"
                                  "       PR.DESCRICAO \"Descrição\"\n"
                                  "  FROM KALDO_PEC.PESAGEM_DESOSSA PD\n"
                                  "  JOIN KALDO_VEN.PRODUTO PR\n"
                                  "    ON PR.SEQUENCIAL_PRODUTO = PD.SEQUENCIAL_PRODUTO\n"
                                  "  JOIN KALDO_PCP.ORDEM_PRODUCAO OP\n"
                                  "    ON OP.ID_ORDEM_PRODUCAO = PD.ID_ORDEM_PRODUCAO\n"
                                  " WHERE OP.ID_TABELA_PCP = :ID_TABELA_PCP";

// "Peso" is the weight that entered deboning, the same figure excedeEntrada uses as its limit, and
// "Peso Retornado" sums the returns recorded against that box. COALESCE shows 0 for a box with no
// returns yet, where SUM alone would give null.
const char* const kBuscaEtiqueta =
    "SELECT LE.NUMERO_CAIXA \"Serial\", LE.DATA_PRODUCAO \"Data Produção\",\n"
    "       LE.DATA_VALIDADE \"Data Validade\", PD.PESO \"Peso\",\n"
    "       COALESCE((SELECT SUM(E.PESO_RETORNO) FROM KALDO_PEC.ENTRADA_DESOSSA_RETORNO E\n"
    "                  WHERE E.ID_LOTE_ENTRADA_LIDO = LE.ID_LOTE_ENTRADA), 0)\n"
    "           \"Peso Retornado\"\n"
    "  FROM KALDO_PEC.PESAGEM_DESOSSA PD\n"
    "  JOIN KALDO_PCP.LOTE_ENTRADA LE ON LE.ID_LOTE_ENTRADA = PD.ID_LOTE_ENTRADA\n"
    "  JOIN KALDO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = PD.SEQUENCIAL_PRODUTO\n"
    " WHERE PD.ID_ORDEM_PRODUCAO = :ID_ORDEM_PRODUCAO\n"
    "   AND PR.CODIGO_PRODUTO = CAST(:CODIGO_PRODUTO AS varchar)";

// Fetches both new keys and the database's clock in one round trip. The keys are needed before the
// inserts because the return row and the label job both name the new box. Sequence values are not
// given back on rollback, so a failed return leaves a gap in the numbering.
const db::Statement Q_Chaves{"Retorno.Chaves",
                             "SELECT NEXTVAL('KALDO_PCP.SQ_LOTE_ENTRADA') ID_LOTE_ENTRADA,\n"
                             "       NEXTVAL('KALDO_PEC.SQ_ENTRADA_DESOSSA_RETORNO') ID_RETORNO,\n"
                             "       KALDO.SYSDATE() AGORA"};

// The literals follow the column order: REIMPRESSAO 0, PRODUCAO 1, REPROCESSAMENTO 0, both partial
// tares 0, then QUARTEIO 1 and DESOSSA 1. The operator's whole tare goes into TARA_TOTAL.
// DATE_TRUNC drops the time of day from the expiry date. A column added to the list needs its
// value at the same position.
const db::Statement Q_InsereCaixa{
    "Retorno.InsereCaixa",
    "INSERT INTO KALDO_PCP.LOTE_ENTRADA\n"
    "  (ID_LOTE_ENTRADA, NUMERO_CAIXA, DATA_PRODUCAO, SEQUENCIAL_PRODUTO, PESO, TIPO_MOVIMENTO,\n"
    "   ESPECIE_MOVIMENTO, DATA_VALIDADE, QUANTIDADE, TIPO_EMBALAGEM, TARA_TOTAL, REIMPRESSAO,\n"
    "   PRODUCAO, REPROCESSAMENTO, TARA_EMBALAGEM, TARA_CAIXA, DATA_IMPRESSA, CODIGO_SIF,\n"
    "   CODIGO_ALMOXARIFADO, ID_ENDERECO_ALMOXARIFADO, QUARTEIO, DESOSSA, ORIGEM,\n"
    "   DATA_ETIQUETA, NOME_TERMINAL, ID_TABELA_PCP, ID_ITEM_RECEPCAO_PRODUTO)\n"
    "VALUES\n"
    "  (:ID_LOTE_ENTRADA, :NUMERO_CAIXA, :DATA_PRODUCAO, :SEQUENCIAL_PRODUTO, :PESO,\n"
    "   :TIPO_MOVIMENTO, :ESPECIE_MOVIMENTO, DATE_TRUNC('day', CAST(:DATA_VALIDADE AS "
    "timestamp)),\n"
    "   :QUANTIDADE, :TIPO_EMBALAGEM, :TARA_TOTAL, 0, 1, 0, 0, 0, :DATA_IMPRESSA, :CODIGO_SIF,\n"
    "   :CODIGO_ALMOXARIFADO, :ID_ENDERECO_ALMOXARIFADO, 1, 1, :ORIGEM, :DATA_ETIQUETA,\n"
    "   :NOME_TERMINAL, :ID_TABELA_PCP, :ID_ITEM_RECEPCAO_PRODUTO)"};

// Links two boxes: ID_LOTE_ENTRADA_LIDO is the one read and ID_LOTE_ENTRADA_RETORNO the one
// created. The returned total is counted per read box, while the lists and the reversal follow the
// created one.
const db::Statement Q_InsereRetorno{
    "Retorno.InsereRetorno",
    "INSERT INTO KALDO_PEC.ENTRADA_DESOSSA_RETORNO\n"
    "  (ID_ENTRADA_DESOSSA_RETORNO, ID_ORDEM_PRODUCAO, ID_LOTE_ENTRADA_LIDO, PESO_RETORNO,\n"
    "   QTDE_PECAS_RETORNO, ID_LOTE_ENTRADA_RETORNO, ID_ITEM_RECEPCAO_PRODUTO)\n"
    "VALUES\n"
    "  (:ID_ENTRADA_DESOSSA_RETORNO, :ID_ORDEM_PRODUCAO, :ID_LOTE_ENTRADA_LIDO, :PESO_RETORNO,\n"
    "   :QTDE_PECAS_RETORNO, :ID_LOTE_ENTRADA_RETORNO, :ID_ITEM_RECEPCAO_PRODUTO)"};

const db::Statement Q_ImprimeEtiqueta{"Retorno.ImprimeEtiqueta",
                                      "SELECT IMPRIMIR_ETIQUETA_PRODUCAO FROM KALDO_VEN.PRODUTO\n"
                                      " WHERE CODIGO_PRODUTO = CAST(:CODIGO_PRODUTO AS varchar)"};

// The user name is compared without regard to case, and permiteSegundaVia trims it before binding.
const db::Statement Q_PermiteSegundaVia{
    "Retorno.PermiteSegundaVia", "SELECT PERMITE_IMPRESSAO_2_VIA FROM KALDO_RH.FUNCIONARIO\n"
                                 " WHERE UPPER(USERNAME) = UPPER(CAST(:USUARIO AS varchar))"};

// The returns of the order line for the return reversal.
const db::Statement Q_RetornosSql{
    "RetornoEstorno.Q_DadosEtiqueta",
    "SELECT E.ID_ENTRADA_DESOSSA_RETORNO, E.ID_ORDEM_PRODUCAO, E.PESO_RETORNO,\n"
    "       E.QTDE_PECAS_RETORNO, E.ID_LOTE_ENTRADA_RETORNO,\n"
    "       SUBSTR(PR.CODIGO_PRODUTO || ' - ' || PR.DESCRICAO, 1, 250) DESCRICAO_PRODUTO,\n"
    "       LE.NUMERO_CAIXA, LE.PESO, LE.DATA_PRODUCAO, LE.DATA_VALIDADE, LE.QUANTIDADE,\n"
    "       LE.EXPEDIDO, LE.CANCELADO\n"
    "  FROM KALDO_PEC.ENTRADA_DESOSSA_RETORNO E\n"
    "  JOIN KALDO_PCP.LOTE_ENTRADA LE ON LE.ID_LOTE_ENTRADA = E.ID_LOTE_ENTRADA_RETORNO\n"
    "  JOIN KALDO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = LE.SEQUENCIAL_PRODUTO\n"
    " WHERE E.ID_ORDEM_PRODUCAO = :ID_ORDEM_PRODUCAO\n"
    " ORDER BY E.ID_ENTRADA_DESOSSA_RETORNO DESC"};

// Run for the effect of the call: it goes ahead of Q_Estorna in the same batch, and its result is
// not read.
const db::Statement Q_DefineEmpresa{"RetornoEstorno.Empresa",
                                    "SELECT KALDO.PKG_KALDO_SET_EMPRESA(:CODIGO_EMPRESA)"};

// The return and its box go together, and only while the box is in stock:
// a box shipped or used meanwhile keeps both rows.
const db::Statement Q_Estorna{"RetornoEstorno.Estorna",
                              "WITH CAIXA AS (\n"
                              "    DELETE FROM KALDO_PCP.LOTE_ENTRADA\n"
                              "     WHERE ID_LOTE_ENTRADA = :ID_LOTE_ENTRADA\n"
                              "       AND COALESCE(EXPEDIDO, 0) = 0\n"
                              "       AND COALESCE(CANCELADO, 0) = 0\n"
                              "    RETURNING ID_LOTE_ENTRADA)\n"
                              "DELETE FROM KALDO_PEC.ENTRADA_DESOSSA_RETORNO\n"
                              " WHERE ID_ENTRADA_DESOSSA_RETORNO = :ID_ENTRADA_DESOSSA_RETORNO\n"
                              "   AND EXISTS (SELECT 1 FROM CAIXA)"};

// Three decimals with a point and no thousands separator: 1234.5 is first formatted as
// "1,234.500", and removing the comma gives "1234.500".
QString peso(double v) {
    return QLocale(QLocale::English).toString(v, 'f', 3).remove(u',');
}

} // namespace

// The station, its database and its context are held by reference, so the station must outlive
// this object. Both lists get their SQL here but stay closed: Atualiza_Grids opens the first and
// localizaRetorno the second, each binding the order line current at that moment.
Retorno::Retorno(production::station::Estacao& estacao, std::function<QString()> porta)
    : m_estacao(estacao)
    , m_db(estacao.database())
    , m_contexto(estacao.context())
    , m_porta(std::move(porta))
    , m_lista(std::make_unique<db::Dataset>(m_db))
    , m_retornos(std::make_unique<db::Dataset>(m_db)) {
    m_lista->setSql(Q_PesagemRetornoSql.text());
    m_retornos->setSql(Q_RetornosSql.text());
}

Retorno::~Retorno() = default;

// Asked of the context on each call rather than cached, so a selecionaOrdem made anywhere takes
// effect on the next query.
QVariant Retorno::ordemAtual() const {
    return m_contexto.ordem(u"ID_ORDEM_PRODUCAO");
}

// Must be called again after the order line changes or a return is recorded; grava and estorna do
// not refresh this list themselves.
void Retorno::Atualiza_Grids() {
    m_lista->close();
    m_lista->bind(QStringLiteral("ID_ORDEM_PRODUCAO"), ordemAtual());
    m_lista->open();
}

// Does more than check: a product that is found also switches the current order line and reloads
// the list of returns. When it is not found, the order line and the list stay as they were.
std::optional<QString> Retorno::validaProduto(const QString& codigo) {
    db::Query q(m_db, Q_Produto);
    q.bind(QStringLiteral("ID_TABELA_PCP"), m_contexto.ordem(u"ID_TABELA_PCP"))
        .bind(QStringLiteral("CODIGO_PRODUTO"), codigo.trimmed())
        .exec();
    if (!q.next())
        return std::nullopt;
    // The order line must be selected before the list is refreshed, because Atualiza_Grids binds
    // whatever ordemAtual gives at that point.
    m_contexto.selecionaOrdem(q.value(u"ID_ORDEM_PRODUCAO").toLongLong());
    Atualiza_Grids();
    return q.value(u"DESCRICAO").toString();
}

QString Retorno::sqlBuscaProduto() const {
    return QString::fromUtf8(kBuscaProduto);
}

// Goes with sqlBuscaProduto: the name here must match the placeholder in kBuscaProduto.
std::vector<std::pair<QString, QVariant>> Retorno::parametrosBuscaProduto() const {
    return {{QStringLiteral("ID_TABELA_PCP"), m_contexto.ordem(u"ID_TABELA_PCP")}};
}

QString Retorno::sqlBuscaEtiqueta() const {
    return QString::fromUtf8(kBuscaEtiqueta);
}

// Goes with sqlBuscaEtiqueta and supplies both of its placeholders. The search follows the current
// order line, so the product should have been validated first, since that is what selects the
// line.
std::vector<std::pair<QString, QVariant>>
Retorno::parametrosBuscaEtiqueta(const QString& produto) const {
    return {{QStringLiteral("ID_ORDEM_PRODUCAO"), ordemAtual()},
            {QStringLiteral("CODIGO_PRODUTO"), produto.trimmed()}};
}

// Leaves alone an empty code, the literal "PA", a code of 16 or more characters, and one whose
// length is that of a known NUMERO_CAIXA layout. Other codes are padded with zeros to exactly 16
// characters.
QString Retorno::normaliza(const QString& codigo) {
    const qsizetype tamanho = codigo.size();
    if (codigo == u"PA" || tamanho >= 16 || tamanho == 0)
        return codigo;
    if (m_estacao.LocalizaParametros(QStringLiteral("NUMERO_CAIXA"), int(tamanho)).qtdDigitos
        == tamanho)
        return codigo;
    // A code without a leading R or A gets an R, which uses up one of the missing places: "12345"
    // lacks 11, so it becomes R, ten zeros and 12345. A code that has its letter keeps it, and the
    // zeros go between letter and digits: "A123" lacks 12, so it becomes A, twelve zeros and 123.
    // The test is case-sensitive.
    const qsizetype n = 16 - tamanho;
    const QChar primeira = codigo.at(0);
    if (primeira != u'R' && primeira != u'A')
        return QStringLiteral("R") + QString(n - 1, u'0') + codigo;
    return QString(primeira) + QString(n, u'0') + codigo.mid(1);
}

// Replaces the label read before, even when the new one is refused. Each refusal resets
// m_etiqueta, which is how confere, grava and etiqueta() learn that there is no valid label. On
// success the query stays on its row for them to read.
std::optional<RecusaRetorno> Retorno::validaEtiqueta(const QString& codigo) {
    m_etiqueta = std::make_unique<db::Query>(m_db, Q_DadosEtiqueta);
    m_etiqueta->bind(QStringLiteral("NUMERO_CAIXA"), codigo)
        .bind(QStringLiteral("ID_ORDEM_PRODUCAO"), ordemAtual())
        .exec();
    // One row is enough: the statement sorts by lot descending, so if several lots carry this box
    // number the newest one is used.
    if (!m_etiqueta->next()) {
        m_etiqueta.reset();
        return RecusaRetorno{u'\r'
                                 + Textos::tr("Etiqueta inválida, ou não Efetuada a Entrada na "
                                              "Desossa!"),
                             RecusaRetorno::Janela::Mensagem};
    }
    // The order is reached through left joins, so it can be null, which converts to 0 and is
    // refused here as an order not found.
    const double tabela = m_etiqueta->value(u"ID_TABELA_PCP_PRODUCAO").toDouble();
    if (tabela == 0) {
        m_etiqueta.reset();
        return RecusaRetorno{u'\r'
                                 + Textos::tr("Não foi encontrada a Ordem de Produção para a "
                                              "Etiqueta Lida!"),
                             RecusaRetorno::Janela::Mensagem};
    }
    db::Query ativa(m_db, Q_OrdemAtiva);
    ativa.bind(QStringLiteral("ID_TABELA_PCP"), tabela).exec();
    if (ativa.isEmpty()) {
        // The message takes the line and date from the label's row, so it has to be built before
        // m_etiqueta is reset below.
        const QVariant programacao = m_etiqueta->value(u"DATA_PROGRAMACAO");
        const QString texto =
            Textos::tr("Atenção! ") + u'\r'
            + Textos::tr("A Ordem de Produção %1 Linha: %2 Data: %3")
                  .arg(QString::number(qlonglong(tabela)),
                       m_etiqueta->value(u"DESCRICAO_LINHA").toString(),
                       programacao.toDate().toString(QStringLiteral("dd/MM/yyyy")))
            + u'\r' + Textos::tr(" , não esta ativa no Controle de Produção!");
        m_etiqueta.reset();
        return RecusaRetorno{texto, RecusaRetorno::Janela::Padrao, 24};
    }
    return std::nullopt;
}

double Retorno::pesoRetornado(const QVariant& idLoteEntradaLido) {
    // The namespace is spelled out because inside the class the bare name finds this member, not
    // the free function that does the sum.
    return reversals::pesoRetornado(m_db, idLoteEntradaLido);
}

// The order of the checks decides which message the operator sees when several things are wrong.
// The product is tested only for being filled in, not compared with the label's. A tare of zero is
// accepted.
std::optional<RecusaRetorno> Retorno::confere(const EntradaRetorno& e) {
    if (e.tara < 0)
        return RecusaRetorno{Textos::tr("Valor Tara (%1) não pode ser menor que zero!")
                                 .arg(QLocale(QLocale::English).toString(e.tara, 'f', 2))};
    if (e.etiqueta.trimmed().isEmpty())
        return RecusaRetorno{Textos::tr("É necessário informar o Código de Barras!")};
    if (e.produto.trimmed().isEmpty())
        return RecusaRetorno{Textos::tr("É necessário informar o Código do Produto!")};
    if (e.liquido <= 0) {
        RecusaRetorno r{Textos::tr("Peso Zerado(0)!") + u'\r' + Textos::tr("Peso Inválido!!")};
        // Only the weight is at fault, so the label on the screen stays valid and need not be read
        // again.
        r.releEtiqueta = false;
        return r;
    }
    // Must come before the weight comparison, because excedeEntrada uses m_etiqueta without
    // testing it.
    if (!m_etiqueta)
        return RecusaRetorno{u'\r'
                                 + Textos::tr("Etiqueta inválida, ou não Efetuada a Entrada na "
                                              "Desossa!"),
                             RecusaRetorno::Janela::Mensagem};
    if (const auto excesso = excedeEntrada(e.liquido))
        return RecusaRetorno{*excesso};
    return std::nullopt;
}

// Compares what the box already returned plus this weight with what entered deboning; returning
// exactly the whole is allowed. With 20.500 in and 12.300 already back, 8.200 gives 20500 against
// 20500 grams and passes, while 8.201 gives 20501 and is refused. Needs a label in m_etiqueta.
std::optional<QString> Retorno::excedeEntrada(double liquido) {
    const double entrou = m_etiqueta->value(u"PESO_DESOSSA").toDouble();
    const double total = pesoRetornado(m_etiqueta->value(u"ID_LOTE_ENTRADA")) + liquido;
    // Weights are kept to the gram: compare grams, not binary fractions.
    if (qRound64(total * 1000) <= qRound64(entrou * 1000))
        return std::nullopt;
    return Textos::tr("Atenção! O Peso da Etiqueta Lida: %1 é Menor que o Peso de Retorno: %2 ! ")
        .arg(peso(entrou), peso(total));
}

// An unknown product or a null flag counts as no.
bool Retorno::ImprimirEtiqueta(const QVariant& codigoProduto) {
    db::Query q(m_db, Q_ImprimeEtiqueta);
    q.bind(QStringLiteral("CODIGO_PRODUTO"), codigoProduto.toString()).exec();
    return q.next() && q.value(0).toInt() == 1;
}

// The part of a label job that a first print and a second copy share; the callers add the box's
// own data. It runs a query for the product's print flag and asks for the printer port afresh, so
// a changed port is used from the next label on.
labels::TEtiqueta Retorno::trabalho(const QVariant& codigoProduto) {
    labels::TEtiqueta etq;
    etq.imprimeTesteira = ImprimirEtiqueta(codigoProduto);
    etq.seta2ViaImpressa = false;
    etq.nomeTerminal = m_contexto.NomeTerminal();
    etq.qtdEtiquetas = 1;
    etq.usaSpoolImpressora = false;
    // An empty port function is allowed and gives an empty port name; calling it untested would
    // throw.
    etq.portaImpressora = m_porta ? m_porta().trimmed() : QString();
    etq.dataBaseName = m_db.name();
    return etq;
}

QString Retorno::grava(const EntradaRetorno& e) {
    if (!m_etiqueta)
        throw Error(Textos::tr("Etiqueta inválida, ou não Efetuada a Entrada na Desossa!"));
    const db::Query& lida = *m_etiqueta;
    // No label job's statement slips into this transaction.
    auto vez = m_db.turn();
    // Only a transaction started here is committed or rolled back here. When one was already open,
    // its owner decides, and the exception passed on below tells it of the failure.
    const bool propria = !m_db.inTransaction();
    labels::TEtiqueta etq;
    if (propria)
        m_db.startTransaction();
    try {
        // The lock comes before the recheck: the other way round, two stations could both read the
        // same returned total and together take out more than entered.
        travaCaixaLida(m_db, lida.value(u"ID_LOTE_ENTRADA"));
        // Checked again under the box's lock: another station may have
        // returned part of it since.
        if (const auto excesso = excedeEntrada(e.liquido))
            throw Error(*excesso);
        db::Query chaves(m_db, Q_Chaves);
        chaves.exec();
        chaves.next();
        QString fabrica;
        // Also fills fabrica, which the label job needs later for its barcode, so both must come
        // from the same call.
        const QString numeroCaixa =
            db::gerarNumeroCaixa(m_db, m_contexto.linha(u"ID_LINHA_PRODUCAO").toDouble(), fabrica);
        const QVariant novaCaixa = chaves.value(u"ID_LOTE_ENTRADA");
        // The new box inherits product, dates, packaging, SIF code and origin from the read box.
        // Weight, pieces and tare are the operator's, movement and warehouse come from the
        // production line, and the production order is the one the read box was weighed into.
        db::Query caixa(m_db, Q_InsereCaixa);
        caixa.bind(QStringLiteral("ID_LOTE_ENTRADA"), novaCaixa)
            .bind(QStringLiteral("NUMERO_CAIXA"), numeroCaixa)
            .bind(QStringLiteral("DATA_PRODUCAO"), lida.value(u"DATA_PRODUCAO"))
            .bind(QStringLiteral("SEQUENCIAL_PRODUTO"), lida.value(u"SEQUENCIAL_PRODUTO"))
            .bind(QStringLiteral("PESO"), e.liquido)
            .bind(QStringLiteral("TIPO_MOVIMENTO"), m_contexto.linha(u"TP_MOV_ENTRADA_RETORNO_DES"))
            .bind(QStringLiteral("ESPECIE_MOVIMENTO"), m_contexto.linha(u"ESPECIE_RELACIONADA"))
            .bind(QStringLiteral("DATA_VALIDADE"), lida.value(u"DATA_VALIDADE"))
            .bind(QStringLiteral("QUANTIDADE"), e.pecas)
            .bind(QStringLiteral("TIPO_EMBALAGEM"), lida.value(u"TIPO_EMBALAGEM"))
            .bind(QStringLiteral("TARA_TOTAL"), e.tara)
            .bind(QStringLiteral("DATA_IMPRESSA"), lida.value(u"DATA_IMPRESSA"))
            .bind(QStringLiteral("CODIGO_SIF"), lida.value(u"CODIGO_SIF"))
            .bind(QStringLiteral("CODIGO_ALMOXARIFADO"),
                  m_contexto.linha(u"CODIGO_ALMOXARIFADO_PRODUCAO"))
            .bind(QStringLiteral("ID_ENDERECO_ALMOXARIFADO"),
                  m_contexto.linha(u"ID_ENDERECO_ALMOXARIFADO"))
            .bind(QStringLiteral("ORIGEM"), lida.value(u"ORIGEM"))
            .bind(QStringLiteral("DATA_ETIQUETA"), chaves.value(u"AGORA"))
            .bind(QStringLiteral("NOME_TERMINAL"), m_contexto.NomeTerminal())
            .bind(QStringLiteral("ID_TABELA_PCP"), lida.value(u"ID_TABELA_PCP_PRODUCAO"))
            .bind(QStringLiteral("ID_ITEM_RECEPCAO_PRODUTO"),
                  lida.value(u"ID_ITEM_RECEPCAO_PRODUTO"));
        // Weight and pieces repeat the new box's figures. PESO_RETORNO is the column that the
        // label search adds up as already returned.
        db::Query retorno(m_db, Q_InsereRetorno);
        retorno.bind(QStringLiteral("ID_ENTRADA_DESOSSA_RETORNO"), chaves.value(u"ID_RETORNO"))
            .bind(QStringLiteral("ID_ORDEM_PRODUCAO"), ordemAtual())
            .bind(QStringLiteral("ID_LOTE_ENTRADA_LIDO"), lida.value(u"ID_LOTE_ENTRADA"))
            .bind(QStringLiteral("PESO_RETORNO"), e.liquido)
            .bind(QStringLiteral("QTDE_PECAS_RETORNO"), e.pecas)
            .bind(QStringLiteral("ID_LOTE_ENTRADA_RETORNO"), novaCaixa)
            .bind(QStringLiteral("ID_ITEM_RECEPCAO_PRODUTO"),
                  lida.value(u"ID_ITEM_RECEPCAO_PRODUTO"));
        // The box goes first because the return row refers to it.
        db::Batch(m_db).add(caixa).add(retorno).exec();

        // The new box's label, printed in the background once recorded.
        etq = trabalho(lida.value(u"CODIGO_PRODUTO"));
        // The job is filled while the transaction is still open, so an error in gathering its
        // data, such as a failed query in trabalho, also undoes the two inserts.
        etq.numeroCaixa = numeroCaixa;
        etq.idLoteEntrada = novaCaixa;
        etq.idLinhaProducao = m_contexto.linha(u"ID_LINHA_PRODUCAO").toDouble();
        etq.codigoEmpresa = m_contexto.linha(u"CODIGO_EMPRESA");
        etq.codigoFabricaCodBar = fabrica;
        etq.idLayoutImpressao = lida.value(u"ID_LAYOUT_EXP").toDouble();
        // The read box's own language wins; the production order's is used when the box has none.
        etq.idIdioma = lida.value(u"ID_IDIOMA").isNull() ? lida.value(u"ID_IDIOMA_PCP")
                                                         : lida.value(u"ID_IDIOMA");
        etq.pesoLiquido = e.liquido;
        // Gross is rebuilt from the two stored figures: 18.4 net and 1.6 tare print as 20.0.
        etq.pesoBruto = e.liquido + e.tara;
        etq.qtdPC = e.pecas;
        etq.codigoProduto = lida.value(u"CODIGO_PRODUTO").toString();
        etq.sequencialProduto = lida.value(u"SEQUENCIAL_PRODUTO").toDouble();
        etq.dataProducao = lida.value(u"DATA_PRODUCAO").toDateTime();
        etq.dataValidade = lida.value(u"DATA_VALIDADE").toDateTime();
        etq.dataImpressa = lida.value(u"DATA_IMPRESSA").toDateTime();
        if (propria)
            m_db.commit();
    } catch (...) {
        // The state is asked again because a failing commit may already have ended the
        // transaction, leaving nothing to roll back.
        if (propria && m_db.inTransaction())
            m_db.rollback();
        throw;
    }
    // Started once the box is committed (and the turn given back).
    vez.unlock();
    // The job was declared outside the try block so that it can be handed over here. It is passed
    // on even when the product's flag is off; imprimeTesteira carries that choice.
    labels::TGeraEtiquetaTesteira::CriarEtq(etq);
    // The message rounds to two decimals, so 18.456 is shown as 18.46 while the recorded weight
    // keeps its grams.
    return Textos::tr("Etiqueta : %1. Peso Liquido: %2, Gravada com Sucesso")
        .arg(e.etiqueta, QLocale(QLocale::English).toString(e.liquido, 'f', 2).remove(u','));
}

// An unknown user or a null permission counts as not allowed. segundaVia does not ask this itself,
// so the caller has to.
bool Retorno::permiteSegundaVia(const QString& usuario) {
    db::Query q(m_db, Q_PermiteSegundaVia);
    q.bind(QStringLiteral("USUARIO"), usuario.trimmed()).exec();
    return q.next() && q.value(0).toInt() == 1;
}

// Everything but the lot and the reason comes from the row selected in m_lista, so idLoteEntrada
// must be that row's box; otherwise the job would mix two boxes. It turns on the second-copy mark
// that trabalho leaves off and, unlike grava, sets no weights or dates.
labels::TEtiqueta Retorno::segundaVia(const QVariant& idLoteEntrada, const QVariant& idMotivo) {
    const db::Dataset& l = *m_lista;
    labels::TEtiqueta etq = trabalho(l.value(u"CODIGO_PRODUTO"));
    etq.idLoteEntrada = idLoteEntrada;
    etq.seta2ViaImpressa = true;
    etq.idMotivoSegundaVia = idMotivo;
    etq.idLinhaProducao = 0;
    etq.codigoEmpresa = m_contexto.linha(u"CODIGO_EMPRESA");
    etq.numeroCaixa = l.value(u"NUMERO_CAIXA").toString().trimmed();
    etq.idLayoutImpressao = l.value(u"ID_LAYOUT_EXP").toDouble();
    etq.idIdioma =
        l.value(u"ID_IDIOMA").isNull() ? l.value(u"ID_IDIOMA_PCP") : l.value(u"ID_IDIOMA");
    return etq;
}

// Reloads for the current order line, so flags changed by another station are seen. Nothing is
// returned both when there are no returns and when the box is not among them; in the second case
// the newest row is left selected, so the caller must test the result before calling estorna.
std::optional<QString> Retorno::localizaRetorno(const QString& numeroCaixa) {
    m_retornos->close();
    m_retornos->bind(QStringLiteral("ID_ORDEM_PRODUCAO"), ordemAtual());
    m_retornos->open();
    if (m_retornos->rowCount() == 0)
        return std::nullopt;
    m_retornos->setCurrentRow(0);
    if (numeroCaixa.isEmpty())
        return m_retornos->value(u"NUMERO_CAIXA").toString();
    // Moves the list's own selection while searching, so a match leaves the cursor on the row that
    // estorna will use. Numbers are compared exactly, without trimming.
    for (int i = 0; i < m_retornos->rowCount(); ++i) {
        m_retornos->setCurrentRow(i);
        if (m_retornos->value(u"NUMERO_CAIXA").toString() == numeroCaixa)
            return numeroCaixa;
    }
    m_retornos->setCurrentRow(0);
    return std::nullopt;
}

// Acts on the row selected in m_retornos, so localizaRetorno must have succeeded first. Nothing
// returned means the return was undone; the list is not reopened in that case.
std::optional<QString> Retorno::estorna() {
    const db::Dataset& r = *m_retornos;
    // Holds the list by reference, so the second call further down reads the flags as reloaded and
    // not those seen at first.
    const auto recusa = [&]() -> std::optional<QString> {
        if (r.value(u"EXPEDIDO").toInt() == 1)
            return Textos::tr("Operação não permitida! Esta Etiqueta já foi baixada no estoque!");
        if (r.value(u"CANCELADO").toInt() == 1)
            return Textos::tr("Operação não permitida! Esta Etiqueta foi Cancelada ou Utilizada "
                              "na Entada Desossa!");
        return std::nullopt;
    };
    // Tests the flags as they were when the list was read, which spares a trip to the database in
    // the plain cases. Q_Estorna repeats the conditions, since the box may have changed in the
    // meantime.
    if (auto motivo = recusa())
        return motivo;
    db::Query empresa(m_db, Q_DefineEmpresa);
    empresa.bind(QStringLiteral("CODIGO_EMPRESA"), m_contexto.linha(u"CODIGO_EMPRESA"));
    db::Query apaga(m_db, Q_Estorna);
    apaga.bind(QStringLiteral("ID_LOTE_ENTRADA"), r.value(u"ID_LOTE_ENTRADA_RETORNO"))
        .bind(QStringLiteral("ID_ENTRADA_DESOSSA_RETORNO"), r.value(u"ID_ENTRADA_DESOSSA_RETORNO"));
    // One exchange: outside a transaction the two run as one.
    db::Batch(m_db).add(empresa).add(apaga).exec();
    // When the box no longer meets the conditions, the inner DELETE returns no row, EXISTS fails
    // and the return row stays too, which shows here as zero rows.
    if (apaga.rowsAffected() == 0) {
        // Shipped or used since the list was read.
        const QString caixa = r.value(u"NUMERO_CAIXA").toString();
        // The number was copied first because this call closes and reopens the list it came from.
        localizaRetorno(caixa);
        if (auto motivo = recusa())
            return motivo;
        // Given when the row reloaded shows neither flag, so that a reversal that deleted nothing
        // is still reported as refused.
        return Textos::tr("Operação não permitida! Esta Etiqueta foi Cancelada ou Utilizada na "
                          "Entada Desossa!");
    }
    return std::nullopt;
}

} // namespace desossa::reversals

// Tares of the weighing station: which tare set-up the product uses, where
// each tare comes from (company parameters, product, container) and the checks
// on the tare fields. The fields themselves are the operator's, on screen.
#include "Estacao.h"
#include "Textos.h"

#include "db/Database.h"
#include "db/Error.h"
#include "db/Query.h"
#include "db/Statement.h"
#include "devices/ScaleConnections.h"
#include "production/ProductionEntryContext.h"

#include <QCoreApplication>

namespace desossa::production::station {

namespace {

// One row decides both things usaRecipiente needs: whether the product goes in a container, and
// the tare of a single rod.
const db::Statement Q_ProdutoRecipiente{"Estacao.Tara.Q_ProdutoRecipiente",
                                        "SELECT UTILIZA_RECIPIENTE_INDUSTRIAL, TARA_VARA\n"
                                        "  FROM KALDO_VEN.PRODUTO\n"
                                        " WHERE CODIGO_PRODUTO = :codigo_produto"};

// The screen's list is filled in this row order and shares its indexes with the dataset's current
// row.
const db::Statement Q_RecipienteIndustrialSql{
    "Estacao.Tara.Q_RecipienteIndustrial",
    "SELECT CODIGO, DESCRICAO, PESO, ID_RECIPIENTE_INDUSTRIAL\n"
    "  FROM KALDO_PCP.RECIPIENTE_INDUSTRIAL\n"
    " ORDER BY CODIGO"};

// Latest container of the product on the line today; the day bound is written
// on the column itself so that the product/date index serves it.
const db::Statement Q_UltimoRecipiente{
    "Estacao.Tara.Q_UltimoRecipiente",
    "SELECT PD.ID_RECIPIENTE_INDUSTRIAL, PD.QTDE_VARA\n"
    "  FROM KALDO_PEC.PESAGEM_DESOSSA PD\n"
    "  JOIN KALDO_PCP.ORDEM_PRODUCAO OP ON PD.ID_ORDEM_PRODUCAO = OP.ID_ORDEM_PRODUCAO\n"
    "  JOIN KALDO_PCP.TABELA_PCP T ON OP.ID_TABELA_PCP = T.ID_TABELA_PCP\n"
    "  JOIN KALDO_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = PD.SEQUENCIAL_PRODUTO\n"
    " WHERE T.ID_LINHA_PRODUCAO = CAST(:id_linha_producao AS bigint)\n"
    "   AND PR.CODIGO_PRODUTO = :codigo_produto\n"
    "   AND PD.DATA_MOVIMENTO >= CAST(KALDO.SYSDATE() AS date)\n"
    " ORDER BY PD.ID_PESAGEM_DESOSSA DESC\n"
    " LIMIT 1"};

const db::Statement Q_ParametrosTara{"Estacao.Tara.Q_ParametrosTara",
                                     "SELECT TARA_FIXA_DESOSSA, TARA_CARRETILHA, TARA_GANCHEIRA\n"
                                     "  FROM KALDO_PCP.PARAMETROS\n"
                                     " WHERE CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS integer)"};

const db::Statement Q_TarasGancheiraProduto{"Estacao.Tara.Q_TarasGancheiraProduto",
                                            "SELECT TARA_GANCHEIRA, TARA_BALANCIM\n"
                                            "  FROM KALDO_VEN.PRODUTO\n"
                                            " WHERE CODIGO_PRODUTO = :codigo_produto"};

// The trolley most lines hang their meat on, when the plant does not fix one.
constexpr double kTaraCarretilhaPadrao = 3.3;

} // namespace

// Decides between the container and the hook-and-trolley set-up. On true, the container dataset is
// freshly opened and the rod tare is stored, which setTaraRecipiente relies on afterwards; the
// screen therefore calls this before filling its list.
bool Estacao::usaRecipiente(const QString& codigoProduto, int formaEntrada) {
    db::Query produto(m_db, Q_ProdutoRecipiente);
    produto.bind(QStringLiteral("codigo_produto"), codigoProduto).exec();
    const bool temProduto = produto.next();
    const bool recipiente =
        temProduto && produto.value(u"UTILIZA_RECIPIENTE_INDUSTRIAL").toInt() == 1;
    // Label reader entry never uses the container set-up, even for a container product. The rod
    // tare is cleared so that the previous product's value can't be multiplied later. The dataset
    // is left as it was, so its being open doesn't by itself mean that a container is in use.
    if (!recipiente || formaEntrada == Leitor) {
        m_state.vtaraVara = 0;
        return false;
    }
    Q_RecipienteIndustrial.close();
    Q_RecipienteIndustrial.setSql(Q_RecipienteIndustrialSql);
    Q_RecipienteIndustrial.open();
    m_state.vtaraVara = produto.value(u"TARA_VARA").toDouble();
    return true;
}

// Depends on tara_fixa, which carregaParametrosTara sets; until that has run with a fixed set-up,
// the usual trolley tare is returned.
double Estacao::taraCarretilhaInicial() {
    return m_state.tara_fixa ? BuscaParametroPCP(QStringLiteral("TARA_CARRETILHA"))
                             : kTaraCarretilhaPadrao;
}

// Moves the container dataset to the one last used for this product on this line today and returns
// its number of rods. The dataset must already be open, since the search runs over its loaded
// rows.
std::optional<double> Estacao::sugereUltimoRecipiente(const QString& codigoProduto) {
    db::Query ultima(m_db, Q_UltimoRecipiente);
    ultima.bind(QStringLiteral("id_linha_producao"), m_context.linha(u"ID_LINHA_PRODUCAO"))
        .bind(QStringLiteral("codigo_produto"), codigoProduto)
        .exec();
    // With no weighing today, or one made without a container, both the selected row and the
    // operator's rod count stay as they are.
    if (!ultima.next() || ultima.value(u"ID_RECIPIENTE_INDUSTRIAL").isNull())
        return std::nullopt;
    const qlonglong id = ultima.value(u"ID_RECIPIENTE_INDUSTRIAL").toLongLong();
    const int idField = Q_RecipienteIndustrial.fieldIndex(u"ID_RECIPIENTE_INDUSTRIAL");
    // The stored key is matched against the loaded rows; if the container is no longer among them,
    // the selection doesn't move but the rod count is still returned.
    for (int r = 0; r < Q_RecipienteIndustrial.rowCount(); ++r) {
        if (Q_RecipienteIndustrial.rowValue(r, idField).toLongLong() == id) {
            Q_RecipienteIndustrial.setCurrentRow(r);
            break;
        }
    }
    return ultima.value(u"QTDE_VARA").toDouble();
}

// Stores the rod and container totals that taraTotal uses, but returns the container's weight
// alone, because the screen shows the two parts separately. With 4 rods of 0.25 and a container of
// 2.0, the stored total is 3.0 and the result is 2.0.
double Estacao::setTaraRecipiente(bool painelRecipiente, double varas) {
    double pesoRecipiente = 0;
    // Both conditions count: the dataset can remain open from an earlier product while the panel
    // is hidden.
    if (Q_RecipienteIndustrial.isOpen() && painelRecipiente) {
        // With no row selected the container weighs 0, and the rods still count.
        if (Q_RecipienteIndustrial.currentRow() >= 0)
            pesoRecipiente = Q_RecipienteIndustrial.value(u"PESO").toDouble();
        m_state.vTaraTotalVara = varas * m_state.vtaraVara;
        m_state.vTaraTotalRecipiente = m_state.vTaraTotalVara + pesoRecipiente;
    } else {
        // Both totals are cleared on leaving the container set-up; otherwise taraTotal would go on
        // taking the old container off the net weight.
        m_state.vTaraTotalRecipiente = 0;
        m_state.vTaraTotalVara = 0;
    }
    return pesoRecipiente;
}

// Returns the company's tares and keeps the fixed flag in m_state, where taraCarretilhaInicial,
// taraDoProduto and tarasGancheiraProduto read it.
Estacao::TarasFixas Estacao::carregaParametrosTara() {
    TarasFixas t;
    // Cleared before the query so that a company without a parameter row, or a query that throws,
    // doesn't keep the flag of an earlier load.
    m_state.tara_fixa = false;
    db::Query parametros(m_db, Q_ParametrosTara);
    parametros.bind(QStringLiteral("CODIGO_EMPRESA"), empresa()).exec();
    if (parametros.next()) {
        t.temParametros = true;
        t.fixa = parametros.value(u"TARA_FIXA_DESOSSA").toInt() == 1;
        t.carretilha = parametros.value(u"TARA_CARRETILHA").toDouble();
        t.gancheira = parametros.value(u"TARA_GANCHEIRA").toDouble();
        m_state.tara_fixa = t.fixa;
    }
    return t;
}

std::optional<double> Estacao::taraDoProduto(double doProduto, const QString& parametro) {
    // The product's own tare first, then the plant's fixed one; otherwise the
    // operator's value stays.
    if (doProduto > 0)
        return doProduto;
    // In a fixed set-up a result always comes back, even 0 when the parameter is missing, and the
    // screen writes it over the field. Only an empty optional keeps the operator's value.
    if (m_state.tara_fixa)
        return BuscaParametroPCP(parametro);
    return std::nullopt;
}

// The container part comes from m_state and not from an argument, so setTaraRecipiente must run
// after a change of container or rods. For example, trolley 3.3, hook 1.2, no container and beam
// 0.5 give 5.0.
double Estacao::taraTotal(double carretilha, double gancheira, double balancim) const {
    return carretilha + gancheira + m_state.vTaraTotalRecipiente + balancim;
}

// Zero is a valid tare; just negative values are refused. v_erro is raised on refusal and is not
// cleared here when a later value passes.
Resultado<> Estacao::confereTara(double valor, Campo campo) {
    if (valor >= 0)
        return {};
    m_state.v_erro = true;
    return Recusa{campo == Campo::TaraGancheira
                      ? Textos::tr("Valor da tara gancheira não pode ser menor que zero!")
                      : Textos::tr("Valor da tara carretilha não pode ser menor que zero!"),
                  20, Recusa::Janela::Painel, true, campo};
}

// The code is only checked for being blank. The tare itself is the one held in m_state, so the
// product's tares must be applied first, as aplicaTarasProduto does before it runs the beam check
// box handler.
Resultado<double> Estacao::confereBalancim(const QString& codigoProduto) {
    QString texto;
    if (codigoProduto.trimmed().isEmpty())
        texto = Textos::tr("É Necessário informar o produto!");
    else if (m_state.vTaraBalancim > 0)
        return m_state.vTaraBalancim;
    else
        texto = Textos::tr("Produto não possui tara balancim cadastrada!");
    Recusa r{texto, 18};
    r.som = false;
    return r;
}

Resultado<> Estacao::confereMudancaGancheira() {
    if (!leituraEtiquetasAberta())
        return {};
    // The labels read so far belong to the hook rack as it is.
    Recusa r{Textos::tr("Está iniciado a leitura de Etiquetas da "
                        "Rastreabilidade!")
                 + QLatin1Char('\n')
                 + Textos::tr("Termine esse processo para poder alterar a "
                              "gancheira!"),
             25};
    r.som = false;
    return r;
}

// With 5 labels read, 4 pieces are refused and 5 are accepted; equality must pass because the
// screen goes on to the weighing when the two numbers meet.
Resultado<> Estacao::conferePecasGancheira(int pecas) {
    const int lidas = etiquetasLidas();
    if (pecas >= lidas)
        return {};
    regraLeitor(m_vista->entrada());
    Recusa r{Textos::tr("Existem %1 Etiquetas da Rastreabilidade lidas!").arg(lidas)
                 + QLatin1Char('\n') + Textos::tr("A quantidade mínima deve ser %1!").arg(lidas),
             25};
    r.som = false;
    return r;
}

Estacao::TarasGancheira Estacao::tarasGancheiraProduto(const QString& codigoProduto,
                                                       bool pelaTecla) {
    TarasGancheira t;
    db::Query produto(m_db, Q_TarasGancheiraProduto);
    produto.bind(QStringLiteral("codigo_produto"), codigoProduto).exec();
    const bool temProduto = produto.next();
    const double taraProduto = temProduto ? produto.value(u"TARA_GANCHEIRA").toDouble() : 0;
    // The product's own tare wins however the rack was switched on. The plant's fixed tare is used
    // only when pelaTecla is true; in the remaining case the struct's default stays and no notice
    // is set, so the screen shows none.
    if (taraProduto > 0) {
        t.gancheira = taraProduto;
        t.aviso = Textos::tr(
            "A tara da Gancheira foi fixada nos parâmetros com o valor atual de acordo com o "
            "produto informado!");
    } else if (m_state.tara_fixa && pelaTecla) {
        t.gancheira = BuscaParametroPCP(QStringLiteral("TARA_GANCHEIRA"));
        t.aviso = Textos::tr("A tara da Gancheira foi fixada nos parâmetros "
                             "com o valor atual!");
    }
    // The beam tare is independent of the choice above and comes from the product alone, 0 if the
    // code isn't found.
    t.balancim = temProduto ? produto.value(u"TARA_BALANCIM").toDouble() : 0;
    return t;
}

double Estacao::BuscaParametroPCP(const QString& column) {
    // The column expression is the station's own text, never operator input.
    try {
        // A column name can't be a bound parameter, so it is joined into the text; callers must
        // pass fixed names such as "TARA_CARRETILHA". The company is still bound.
        db::Query q(m_db, QStringLiteral(" SELECT /*PRG #5107*/ ") + column
                              + QStringLiteral("   FROM KALDO_PCP.Parametros ")
                              + QStringLiteral("  WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
        q.bind(QStringLiteral("CODIGO_EMPRESA"), empresa()).exec();
        // No row, a null column and a database error all end as 0, so callers can't tell them from
        // a tare of zero.
        return q.next() ? q.value(0).toDouble() : 0;
    } catch (const DatabaseError&) {
        // A parameter the company lacks is no tare.
        return 0;
    }
}

} // namespace desossa::production::station

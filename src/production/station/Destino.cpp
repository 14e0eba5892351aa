// The requirements the markets of the order's sales orders put on the carcass
// a raw-material box comes from: slaughter date, pH, maturation, procedence,
// Chile classification, disqualification and chronology. The tightest
// requirement of all destinations applies (Q_VerificaDestino aggregates them).
#include "Estacao.h"

#include "StationQueries.h"
#include "Textos.h"

#include "db/Query.h"
#include "db/Statement.h"
#include "devices/ScaleConnections.h"
#include "production/ProductionEntryContext.h"

#include <QDate>
#include <QLocale>

namespace desossa::production::station {

namespace {

// The destination procedence of the carcass: the box's own, else the one the
// side of the carcass ended up enabled for, else the slaughter lot's.
#define PROCEDENCIA_DO_LADO                                                                        \
    "CASE WHEN COALESCE(CAST(:BANDA AS varchar), 'A') = 'B' THEN R.PROCEDENCIA_FINAL_B\n"          \
    "     ELSE R.PROCEDENCIA_FINAL END"
// A subquery, because the carcass branch of Q_RegistroAbate does not join LOTE_ENTRADA. With a
// null box id it finds no row and yields null, so the COALESCE around it moves on to the side's
// procedence.
#define PROCEDENCIA_DA_CAIXA                                                                       \
    "(SELECT LE.PROCEDENCIA FROM KALDO_PCP.LOTE_ENTRADA LE\n"                                      \
    "  WHERE LE.ID_LOTE_ENTRADA = CAST(:ID_LOTE_ENTRADA AS bigint))"

// The slaughter record of the carcass, found by its carcass weighing or
// through the quarter of the box.
const db::Statement Q_RegistroAbate{
    "Estacao.Q_RegistroAbate",
    "SELECT X.*, TO_CHAR(X.SEQUENCIA_ABATE, 'FM0000') LOTE_ETIQUETA,\n"
    "       COALESCE(D.NUMERO_DIA, X.NUMERO_BRINCO) DIA,\n"
    "       COALESCE(I.MESES_INICIO, 0) IDADE_MINIMA, COALESCE(I.MESES_FIM, 0) IDADE_MAXIMA\n"
    "  FROM (SELECT R.*, L.NUMERO_LOTE, L.SEQUENCIA,\n"
    "               COALESCE(" PROCEDENCIA_DA_CAIXA ",\n"
    "                        " PROCEDENCIA_DO_LADO ", L.ID_DESTINO_ABATE) ID_DESTINO_PROCEDENCIA\n"
    "          FROM KALDO_PEC.REGISTRO_ABATE R\n"
    "          LEFT JOIN KALDO_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE\n"
    "         WHERE R.ID_CARCACA_PESAGEM = CAST(:ID_CARCACA_PESAGEM AS bigint)\n"
    "        UNION\n"
    "        SELECT R.*, L.NUMERO_LOTE, L.SEQUENCIA,\n"
    "               COALESCE(LE.PROCEDENCIA, " PROCEDENCIA_DO_LADO ", L.ID_DESTINO_ABATE,\n"
    "                        (SELECT RP.ID_DESTINO_ABATE\n"
    "                           FROM KALDO_VEN.ITEM_RECEPCAO_PRODUTO IRP\n"
    "                           JOIN KALDO_PCP.RECEPCAO_ITEM_RASTREADO RIR\n"
    "                             ON RIR.ID_RECEPCAO_ITEM_RASTREADO =\n"
    "                                IRP.ID_RECEPCAO_ITEM_RASTREADO\n"
    "                           JOIN KALDO_VEN.RECEPCAO_PRODUTO RP\n"
    "                             ON RP.ID_RECEPCAO_PRODUTO = IRP.ID_RECEPCAO_PRODUTO\n"
    "                          WHERE IRP.ID_ITEM_RECEPCAO_PRODUTO = LE.ID_ITEM_RECEPCAO_PRODUTO\n"
    "                            AND RP.ID_DESTINO_ABATE IS NOT NULL\n"
    "                          LIMIT 1)) ID_DESTINO_PROCEDENCIA\n"
    "          FROM KALDO_PCP.QUARTEIO Q\n"
    "          JOIN KALDO_PCP.LOTE_ENTRADA LE ON LE.ID_LOTE_ENTRADA = Q.ID_LOTE_ENTRADA\n"
    "          JOIN KALDO_PEC.REGISTRO_ABATE R ON R.ID_REGISTRO_ABATE = Q.ID_REGISTRO_ABATE\n"
    "          LEFT JOIN KALDO_PEC.LOTE_ABATE L ON L.ID_LOTE_ABATE = R.ID_LOTE_ABATE\n"
    "         WHERE Q.ID_LOTE_ENTRADA = CAST(:ID_LOTE_ENTRADA AS bigint)) X\n"
    "  LEFT JOIN KALDO_PEC.IDADE I ON I.ID_IDADE = X.ID_IDADE\n"
    "  LEFT JOIN KALDO_PEC.DIA D ON D.ID_DIA = X.ID_DIA"};

// The slaughter record and carcass weighing of a quarter box.
const db::Statement Q_RegistroDaCaixa{
    "Estacao.Q_RegistroDaCaixa",
    "SELECT Q.ID_REGISTRO_ABATE, R.ID_CARCACA_PESAGEM\n"
    "  FROM KALDO_PCP.LOTE_ENTRADA L\n"
    "  JOIN KALDO_PCP.QUARTEIO Q ON Q.ID_LOTE_ENTRADA = L.ID_LOTE_ENTRADA\n"
    "  JOIN KALDO_PEC.REGISTRO_ABATE R ON R.ID_REGISTRO_ABATE = Q.ID_REGISTRO_ABATE\n"
    " WHERE L.NUMERO_CAIXA = CAST(:NUMERO_CAIXA AS varchar)"};

// The result is text, which loteDesclassificado puts into its message as the destination. A null
// result lets the carcass go on to the next check.
const db::Statement Q_DesclassificaLote{
    "Estacao.Q_DesclassificaLote",
    "SELECT kaldo_pec.desclassifica_destino_abate(CAST(:ID_LOTE_ABATE AS numeric),"
    "CAST(:ID_ORDEM_PRODUCAO AS numeric)) DESCLASSIFICA_LOTE"};

// The destinations of the order's sales orders.
#define DESTINOS_DA_ORDEM                                                                          \
    "(SELECT OV.ID_DESTINO_ABATE\n"                                                                \
    "   FROM KALDO_PCP.ORDEM_PRODUCAO O\n"                                                         \
    "   JOIN KALDO_PCP.ITEM_TABELA_PCP I ON I.ID_TABELA_PCP = O.ID_TABELA_PCP\n"                   \
    "   JOIN KALDO_VEN.ORDEM_VENDA OV ON OV.ID_ORDEM_VENDA = I.ID_ORDEM_VENDA\n"                   \
    "  WHERE O.ID_ORDEM_PRODUCAO = CAST(:ID_ORDEM_PRODUCAO AS bigint))"

// The destinations that accept the carcass's procedence, with whether they
// allow it: those of the order's sales orders, and the domestic market when
// the OP table also makes items for stock.
const db::Statement Q_ProcedenciasPermitidas{
    "Estacao.Q_ProcedenciasPermitidas",
    "SELECT D_P.SIGLA SIGLA_PROCEDENCIA, D_D.SIGLA SIGLA_DESTINO, DP.PERMITIR,\n"
    "       D_D.DESCRICAO DESCRICAO_DESTINO, D_P.DESCRICAO DESCRICAO_PROCEDENCIA,\n"
    "       DP.EXIGE_CLASSIFICACAO_CHILE, DP.ID_DESTINO_PROCEDENCIA, DP.ID_DESTINO_ABATE\n"
    "  FROM KALDO_PEC.DESTINO_ABATE_PROCEDENCIA DP\n"
    "  JOIN KALDO_PEC.DESTINO_ABATE D_P ON D_P.ID_DESTINO_ABATE = DP.ID_DESTINO_PROCEDENCIA\n"
    "  JOIN KALDO_PEC.DESTINO_ABATE D_D ON D_D.ID_DESTINO_ABATE = DP.ID_DESTINO_ABATE\n"
    " WHERE DP.ID_DESTINO_PROCEDENCIA = CAST(:ID_DESTINO_PROCEDENCIA AS bigint)\n"
    "   AND (DP.ID_DESTINO_ABATE IN " DESTINOS_DA_ORDEM "\n"
    "        OR (D_D.MERCADO_INTERNO = 1 AND D_D.TIPO_DESTINO = 'D'\n"
    "            AND EXISTS (SELECT 1\n"
    "                          FROM KALDO_PCP.ORDEM_PRODUCAO O\n"
    "                          JOIN KALDO_PCP.ITEM_TABELA_PCP I\n"
    "                            ON I.ID_TABELA_PCP = O.ID_TABELA_PCP\n"
    "                         WHERE O.ID_ORDEM_PRODUCAO = CAST(:ID_ORDEM_PRODUCAO AS bigint)\n"
    "                           AND I.ID_ORDEM_VENDA IS NULL)))\n"
    " ORDER BY DP.ID_DESTINO_ABATE"};

// CLASSIFICACOES_PERMITIDAS is one text with items separated by ';'. It is unnested to a row per
// item and the blanks around each item are trimmed, so 'X; Y' matches both X and Y. The parameter
// itself is not trimmed. A null list unnests to no row, which the caller takes as not allowed.
const db::Statement Q_ClassificacaoChile{
    "Estacao.Q_ClassificacaoChile",
    "SELECT 1\n"
    "  FROM KALDO_PEC.DESTINO_ABATE_PROCEDENCIA DP\n"
    " CROSS JOIN LATERAL unnest(string_to_array(DP.CLASSIFICACOES_PERMITIDAS, ';')) C(ITEM)\n"
    " WHERE DP.ID_DESTINO_PROCEDENCIA = CAST(:ID_DESTINO_PROCEDENCIA AS bigint)\n"
    "   AND DP.ID_DESTINO_ABATE = CAST(:ID_DESTINO_ABATE AS bigint)\n"
    "   AND btrim(C.ITEM) = CAST(:CLASSIFICACAO AS varchar)"};

// The pH readings of the carcass with their chamber cycle (newest first), or
// those of the tracked reception its box came from.
const db::Statement Q_VerificaPH{
    "Estacao.Q_VerificaPH",
    "SELECT H.DATA_FECHAMENTO_CAMARA, H.DATA_ABERTURA_CAMARA,\n"
    "       C.NUMERO || ' - ' || C.DESCRICAO CAMARA, H.DATA_ABATE, I.RESULTADO_CLASSIFICACAO,\n"
    "       KALDO.HORAS(KALDO.DIFERENCA_DATA_HORA(H.DATA_FECHAMENTO_CAMARA,\n"
    "                                             H.DATA_ABERTURA_CAMARA)) HORAS,\n"
    "       H.MATURACAO, I.VALOR_PH\n"
    "  FROM KALDO_PEC.HISTORICO_ABERTURA_CAMARA H\n"
    "  JOIN KALDO_PEC.HISTORICO_ABERTURA_CAMARA_ITEM I\n"
    "    ON I.ID_HISTORICO_ABERTURA_CAMARA = H.ID_HISTORICO_ABERTURA_CAMARA\n"
    "  LEFT JOIN KALDO_MAT.CAMARA C ON C.ID_CAMARA = H.ID_CAMARA\n"
    " WHERE I.ID_REGISTRO_ABATE = CAST(:ID_REGISTRO_ABATE AS bigint)\n"
    "UNION ALL\n"
    "SELECT NULL, NULL, NULL, R.DATA_ABATE, RA.RESULTADO_CLASSIFICACAO, R.MATURACAO_SANITARIA,\n"
    "       CASE WHEN R.MATURACAO_SANITARIA IS NOT NULL THEN 1 ELSE 0 END, R.VALOR_PH\n"
    "  FROM KALDO_PCP.RECEPCAO_ITEM_RASTREADO R\n"
    "  JOIN KALDO_VEN.ITEM_RECEPCAO_PRODUTO IRP\n"
    "    ON IRP.ID_RECEPCAO_ITEM_RASTREADO = R.ID_RECEPCAO_ITEM_RASTREADO\n"
    "  JOIN KALDO_PCP.LOTE_ENTRADA LE ON LE.ID_ITEM_RECEPCAO_PRODUTO = "
    "IRP.ID_ITEM_RECEPCAO_PRODUTO\n"
    "  JOIN KALDO_PCP.QUARTEIO Q ON Q.ID_LOTE_ENTRADA = LE.ID_LOTE_ENTRADA\n"
    "  JOIN KALDO_PEC.REGISTRO_ABATE RA ON RA.ID_REGISTRO_ABATE = Q.ID_REGISTRO_ABATE\n"
    " WHERE RA.ID_REGISTRO_ABATE = CAST(:ID_REGISTRO_ABATE AS bigint)\n"
    " ORDER BY 2 DESC NULLS LAST"};

// The reasons that disqualify the carcass's side for a destination of the
// order or the domestic market.
const db::Statement Q_VerificaDesclassificacao{
    "Estacao.Q_VerificaDesclassificacao",
    "SELECT D.MOTIVO_DESCLASSIFICACAO, DA.SIGLA SIGLA_MERCADO\n"
    "  FROM KALDO_PEC.DESTINO_ABATE_MOTIVO D\n"
    "  JOIN KALDO_PEC.DESTINO_ABATE DA ON DA.ID_DESTINO_ABATE = D.ID_DESTINO_ABATE\n"
    " WHERE D.DESCLASSIFICA = 1\n"
    "   AND (D.ID_DESTINO_ABATE IN " DESTINOS_DA_ORDEM "\n"
    "        OR (DA.MERCADO_INTERNO = 1 AND DA.TIPO_DESTINO = 'D'))\n"
    "   AND D.CODIGO_ANOMALIA IN (SELECT HA.CODIGO_ANOMALIA\n"
    "                               FROM KALDO_PEC.HISTORICO_ANOMALIA HA\n"
    "                              WHERE HA.ID_REGISTRO_ABATE =\n"
    "                                    CAST(:ID_REGISTRO_ABATE AS bigint)\n"
    "                                AND HA.BANDA IN ('AB', CAST(:BANDA AS varchar)))\n"
    " ORDER BY D.ID_DESTINO_ABATE, D.ID_DESTINO_ABATE_MOTIVO"};

// Whether the domestic market asks for the order's slaughter date.
const db::Statement Q_DataAbateMercadoInterno{
    "Estacao.Q_DataAbateMercadoInterno", "SELECT D.DATA_ABATE FROM KALDO_PEC.DESTINO_ABATE D\n"
                                         " WHERE D.MERCADO_INTERNO = 1 AND D.TIPO_DESTINO = 'D'\n"
                                         " ORDER BY D.ID_DESTINO_ABATE"};

const QChar aspas = u'"';

// Numbers in the requirement texts: shortest form, '.' as decimal point.
QString numero(const QVariant& v) {
    // The 'f' format keeps exponents out of the message: 5.80 is shown as 5.8 and 24 as 24. A null
    // value reads as 0.
    return QString::number(v.toDouble(), 'f', QLocale::FloatingPointShortest);
}

// A null or unreadable date becomes an invalid QDate, whose text is empty, so the message shows
// nothing in its place instead of failing.
QString data(const QVariant& v) {
    return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
}

// Nothing in these checks reads tamanho or som again: they travel with the text to
// Estacao::recusa.
Recusa exigencia(const QString& texto, int tamanho, bool som) {
    Recusa r{texto, tamanho};
    r.som = som;
    return r;
}

// The check of one box against the destinations; each step returns its
// refusal, or nothing to go on.
class ExigenciasDestino {
public:
    // Holds references to the station's state and datasets, so the object must not outlive the
    // station; it is made for one check and dropped. The side arrives as '1' or '2' or already as
    // a letter: '1' becomes 'A', '2' becomes 'B', and other texts pass unchanged, because the
    // queries and classificacaoChile compare with letters. The order's id is read once, here, and
    // used by all the steps.
    ExigenciasDestino(Estacao& estacao, db::Database& db, const ProductionEntryContext& ctx,
                      const QString& banda)
        : m_estacao(estacao)
        , m_db(db)
        , m_ctx(ctx)
        , st(estacao.state())
        , m_destino(estacao.Q_VerificaDestino)
        , m_caixa(estacao.Q_LoteEntrada)
        , m_registro(estacao.Q_RegistroAbate)
        , m_banda(banda == u"1"   ? QStringLiteral("A")
                  : banda == u"2" ? QStringLiteral("B")
                                  : banda)
        , m_ordem(estacao.ordemAtual(u"ID_ORDEM_PRODUCAO")) {}

    // Nothing when the box may be weighed for the order.
    std::optional<Recusa> confere(int formaEntrada) {
        // Comes before the exemptions below, so the destination's requirements are loaded for the
        // current order even when the checks themselves are skipped.
        reabreDestinoECaixa(formaEntrada);
        // An order with operation 'R' or a movement of form 'S' is exempt from the destination
        // checks.
        if (m_ctx.ordem(u"OPERACAO").toString() == u"R" || st.vFormaMovimentacao == u"S")
            return {};
        if (caixaSemCarcaca())
            return {};
        // These four requirements depend on data of the individual carcass, so the box has to lead
        // to a slaughter record. When none of them is set, a box without such a record is not
        // refused at this point.
        const bool porCarcaca = flag(u"DATA_ABATE") || flag(u"PH") || flag(u"TEMPO_MATURACAO")
                                || flag(u"EXIGENCIA_CRONOLOGIA");
        if (porCarcaca) {
            if (auto r = registroDaCaixa())
                return r;
        }
        // Has to come after registroDaCaixa, which may just have filled st.id_carcaca_pesagem, one
        // of the two keys the record is searched by. The steps below read the row opened here.
        abreRegistroAbate();
        // The order of the list decides which message the operator gets when a carcass fails
        // several requirements: the first refusal ends the loop and the later steps do not run. A
        // new step needs the same signature, no arguments and an optional refusal, to be added
        // here.
        for (auto passo : {&ExigenciasDestino::loteDesclassificado, &ExigenciasDestino::procedencia,
                           &ExigenciasDestino::dataAbate, &ExigenciasDestino::phEMaturacao,
                           &ExigenciasDestino::desclassificacao, &ExigenciasDestino::cronologia}) {
            if (auto r = (this->*passo)())
                return r;
        }
        // An empty result is what VerificaExigenciasDestino takes as permission to weigh.
        return {};
    }

    // The refusal was of the procedence (while a hook rack is read it marks
    // the rack's label).
    bool recusaDeProcedencia = false;

private:
    // A requirement counts as set when its column is exactly 1. A null column converts to 0, so it
    // leaves the requirement off.
    bool flag(QStringView campo) const { return m_destino.value(campo).toInt() == 1; }
    Q_DECLARE_TR_FUNCTIONS(desossa::production::TF_PesagemDesossaDetalhe)

    void reabreDestinoECaixa(int formaEntrada) {
        // Closed and bound again so that the flags and limits read by the steps belong to this
        // order and not to the one the dataset was last opened for.
        m_destino.close();
        m_destino.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), m_ordem);
        m_destino.open();
        // With the label reader alone, outside the reading of a hook rack, the box row is used as
        // it stands. In the other cases an open box dataset is opened again; one that is closed
        // stays closed.
        const bool soLeitor = formaEntrada == Leitor && !st.lendo_gancheira;
        // Reopened with the parameters of the last label read.
        if (!soLeitor && m_caixa.isOpen())
            m_caixa.open();
    }

    // Gives null when there is no open box row, so the callers can treat a missing box and an
    // empty column alike.
    QVariant caixa(QStringView campo) const {
        return m_caixa.isOpen() && m_caixa.rowCount() > 0 ? m_caixa.value(campo) : QVariant();
    }

    // A box of an OP table or a reception that is neither a quarter nor an
    // "R" box carries no carcass to check.
    bool caixaSemCarcaca() const {
        // Without a link to an OP table item or a reception item the box is not exempted, and the
        // checks go on. The same happens when no box is open, since both columns then read as
        // null.
        if (caixa(u"ID_ITEM_TABELA_PCP").isNull() && caixa(u"ID_ITEM_RECEPCAO_PRODUTO").isNull())
            return false;
        // For a box with an OP table item and no ID_QUARTEIO, number '123' gives true and ends the
        // check without a refusal, while 'R123' gives false and is checked further.
        return !caixa(u"NUMERO_CAIXA").toString().startsWith(u'R')
               && caixa(u"ID_QUARTEIO").isNull();
    }

    // Makes sure the state holds the slaughter record that the pH and disqualification queries are
    // bound to, and refuses the label when none can be found through the box's quarter.
    std::optional<Recusa> registroDaCaixa() {
        // Zero stands for a record not yet known. Any other value is kept and taken to belong to
        // the box at hand, without a query; nothing in these checks sets it back to zero.
        if (st.id_registro_abate == 0) {
            db::Query q(m_db, Q_RegistroDaCaixa);
            q.bind(QStringLiteral("NUMERO_CAIXA"), caixa(u"NUMERO_CAIXA").toString()).exec();
            if (q.next()) {
                // Both keys are set together, so that the record and its carcass weighing refer to
                // the same carcass. A null carcass weighing is stored as 0.
                st.id_registro_abate = q.value(u"ID_REGISTRO_ABATE").toDouble();
                st.id_carcaca_pesagem = q.value(u"ID_CARCACA_PESAGEM").toDouble();
            }
        }
        // Tested again instead of in an else branch, because the record may have been known
        // beforehand or found by the query just above.
        if (st.id_registro_abate != 0)
            return {};
        return exigencia(
            tr("A etiqueta lida não foi gerada pela pesagem de Quarteio!") + u'\n'
                + tr("Não é possível obter dados necessários para validação de exigências do "
                     "destino informado nos Itens da Ordem de Venda desta O.P. !")
                + u'\n' + tr("Esta etiqueta não pode ser lida nesta O.P.!"),
            16, true);
    }

    // Hands over the side explicitly, so the dataset does not fall back on the BANDA bound for an
    // earlier carcass.
    void abreRegistroAbate() { m_estacao.abreRegistroAbate(caixa(u"ID_LOTE_ENTRADA"), m_banda); }

    // Gives null when no slaughter record was found. The steps differ in what they make of that:
    // procedencia lets the box through, while dataAbate, when the date is required, refuses it.
    QVariant registro(QStringView campo) const {
        return m_registro.rowCount() > 0 ? m_registro.value(campo) : QVariant();
    }

    std::optional<Recusa> loteDesclassificado() {
        db::Query q(m_db, Q_DesclassificaLote);
        const QVariant lote = registro(u"ID_LOTE_ABATE");
        q.bind(QStringLiteral("ID_LOTE_ABATE"), lote.isNull() ? QVariant() : lote.toDouble());
        q.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), m_ordem.toDouble()).exec();
        // No row and a null result both end as an empty text, which the next test takes as not
        // disqualified.
        const QString destino = q.next() ? q.value(u"DESCLASSIFICA_LOTE").toString() : QString();
        if (destino.isEmpty())
            return {};
        return exigencia(tr("Operação não permitida!") + u'\n'
                             + tr("Esta carcaça pertence a um lote desclassificado para o Mercado "
                                  "de Destino ")
                             + destino + u'!',
                         18, false);
    }

    std::optional<Recusa> procedencia() {
        // Without a slaughter record there is no procedence to compare.
        if (m_registro.rowCount() == 0)
            return {};
        db::Query q(m_db, Q_ProcedenciasPermitidas);
        q.bind(QStringLiteral("ID_DESTINO_PROCEDENCIA"), registro(u"ID_DESTINO_PROCEDENCIA"));
        q.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), m_ordem).exec();
        // No row means that no destination of the order has an entry for this procedence. That is
        // a refusal when st.habilitadoUE is set and is accepted otherwise.
        if (q.isEmpty()) {
            if (!st.habilitadoUE)
                return {};
            // Read after the check by VerificaExigenciasDestino, which can tell this refusal from
            // the others only through this member.
            recusaDeProcedencia = true;
            return exigencia(tr("Não está parametrizado as procedências do Mercado Destino "
                                "Informado nos Itens desta Ordem de Produção.")
                                 + u'\n' + tr("Acesse o cadastro de ") + aspas + tr("Destino Abate")
                                 + aspas + tr(" e informe as procedências permitidas!!!"),
                             18, false);
        }
        // The rows are tested one after another and a single failing destination refuses the
        // carcass. With two rows, PERMITIR 1 and then 0, the second one refuses when
        // st.habilitadoUE is set; without it PERMITIR is not looked at, but the Chile test still
        // applies to both rows. A null PERMITIR counts as 0.
        while (q.next()) {
            if (q.value(u"PERMITIR").toInt() == 0 && st.habilitadoUE)
                return exigencia(
                    tr("O Mercado Destino ") + aspas + q.value(u"SIGLA_DESTINO").toString() + aspas
                        + QStringLiteral(" - ") + q.value(u"DESCRICAO_DESTINO").toString()
                        + tr(" da O.V. não permite carcaças habilitada para ") + aspas
                        + q.value(u"SIGLA_PROCEDENCIA").toString() + aspas + QStringLiteral(" - ")
                        + q.value(u"DESCRICAO_PROCEDENCIA").toString(),
                    18, false);
            if (q.value(u"EXIGE_CLASSIFICACAO_CHILE").toInt() == 1) {
                if (auto r = classificacaoChile(q))
                    return r;
            }
        }
        return {};
    }

    // Expects permitida to stand on the row of the destination being tested. The lookup runs in a
    // query of its own, so the caller's loop over the destinations keeps its place.
    std::optional<Recusa> classificacaoChile(const db::Query& permitida) {
        // Side 'B' reads its own column; any other side, an unknown one included, reads the column
        // of side A.
        const QString classificacao =
            registro(m_banda == u"B" ? u"CLASSIFICACAO_CHILE_B" : u"CLASSIFICACAO_CHILE_A")
                .toString();
        db::Query c(m_db, Q_ClassificacaoChile);
        c.bind(QStringLiteral("ID_DESTINO_PROCEDENCIA"),
               permitida.value(u"ID_DESTINO_PROCEDENCIA"));
        c.bind(QStringLiteral("ID_DESTINO_ABATE"), permitida.value(u"ID_DESTINO_ABATE"));
        c.bind(QStringLiteral("CLASSIFICACAO"), classificacao).exec();
        if (!c.isEmpty())
            return {};
        return exigencia(tr("O Mercado Destino ") + aspas
                             + permitida.value(u"DESCRICAO_DESTINO").toString() + aspas
                             + tr(" da O.V. não permite a Classificação Chile ") + aspas
                             + classificacao + aspas,
                         18, false);
    }

    // Asks for the slaughter date of the order and of the carcass to be the same day. The order is
    // tested first, since a missing date there has to be corrected in the order and gets a message
    // of its own.
    std::optional<Recusa> dataAbate() {
        if (!flag(u"DATA_ABATE"))
            return {};
        const QVariant daOrdem = m_ctx.ordem(u"DATA_ABATE");
        if (daOrdem.isNull() || !daOrdem.toDate().isValid())
            return exigencia(tr("Operação não Pemitida! É necessário informar a Data de Abate "
                                "para a Ordem de Produção na Aba ")
                                 + aspas + tr("Lote Matéria-Prima") + aspas + u'.',
                             20, true);
        const QVariant daCarcaca = registro(u"DATA_ABATE");
        // Both values are cut to the date, so a time of day in either does not matter. A carcass
        // without a date is refused, and the message then shows nothing between the parentheses.
        if (!daCarcaca.isNull() && daCarcaca.toDate() == daOrdem.toDate())
            return {};
        return exigencia(tr("A data de abate da ordem de produção (") + data(daOrdem)
                             + QStringLiteral(") ") + tr("não é a mesma do abate da carcaça (")
                             + data(daCarcaca) + QStringLiteral("). ") + u'\n'
                             + tr("E o destino informado na Ordem de Venda exige que essas datas "
                                  "sejam iguais.!"),
                         20, true);
    }

    // One query serves both requirements, so a carcass without any reading is refused even when
    // maturation alone is asked for.
    std::optional<Recusa> phEMaturacao() {
        if (!flag(u"PH") && !flag(u"TEMPO_MATURACAO"))
            return {};
        db::Query ph(m_db, Q_VerificaPH);
        // The state keeps the id as a floating-point number; it is converted to an integer to be
        // bound to the bigint parameter.
        ph.bind(QStringLiteral("ID_REGISTRO_ABATE"), qlonglong(st.id_registro_abate)).exec();
        if (ph.isEmpty())
            return exigencia(tr("PH não informado para esta Carcaça!") + u'\n' + tr("Data Abate: ")
                                 + data(registro(u"DATA_ABATE")) + u'\n' + tr("Sequência: ")
                                 + registro(u"SEQUENCIA_ABATE").toString(),
                             22, true);
        // Rows are addressed by index from here on. Row 0 is the reading with the latest chamber
        // opening, because the query sorts by its second column in descending order. Readings from
        // a tracked reception have no opening and sort last, so one of them comes first only when
        // no reading has an opening date.
        const db::Result& linhas = ph.result();
        if (flag(u"PH")) {
            // The pH is judged before the maturation, so its message wins when both fail.
            if (auto r = faixaPh(linhas))
                return r;
        }
        if (flag(u"TEMPO_MATURACAO"))
            return maturacao(linhas);
        return {};
    }

    std::optional<Recusa> faixaPh(const db::Result& linhas) {
        // Two different tests: with st.habilitadoUE the measured values must lie in the
        // destination's range, without it the classification given when the pH was entered
        // decides.
        if (st.habilitadoUE) {
            // The newest reading alone chooses between the matured and the ordinary limits, and
            // the chosen pair is then applied to the older readings too.
            const bool maturada = linhas.value(0, u"MATURACAO").toInt() == 1;
            const QVariant minimo =
                m_destino.value(maturada ? u"MINIMO_PH_MATURADO" : u"MINIMO_PH");
            const QVariant maximo =
                m_destino.value(maturada ? u"MAXIMO_PH_MATURADO" : u"MAXIMO_PH");
            // Every reading has to fit, and the limits themselves are accepted. With a range of
            // 5.4 to 5.8, readings of 5.8 and 5.5 pass, but a further one of 6.1 refuses the
            // carcass and is the value shown. A null reading counts as 0.
            for (int i = 0; i < linhas.rowCount(); ++i) {
                const QVariant ph = linhas.value(i, u"VALOR_PH");
                const double v = ph.toDouble();
                if (v >= minimo.toDouble() && v <= maximo.toDouble())
                    continue;
                return exigencia(tr("Esta carcaça não está classificada por PH!") + u'\n'
                                     + tr("PH Carcaça = ") + numero(ph) + u'\n'
                                     + tr("PH Mercado Destino = ") + numero(minimo) + tr(" a ")
                                     + numero(maximo),
                                 22, true);
            }
            return {};
        }
        // The model sets how strict the test is: from 2 upwards 'EX' is demanded, with 1 just 'NE'
        // is refused, and with 0 or null nothing is tested. A result of 'NR' therefore passes
        // under model 1 and is refused under model 2.
        const int modelo = m_destino.value(u"MODELO_RASTREABILIDADE").toInt();
        const QString resultado = linhas.value(0, u"RESULTADO_CLASSIFICACAO").toString();
        if (modelo >= 2 && resultado != u"EX")
            return exigencia(tr("Esta carcaça não está classificada como ") + aspas
                                 + QStringLiteral("EX") + aspas
                                 + tr(" - Exportável na Digitação de PH. ") + u'\n'
                                 + tr("E o destino informado na Ordem de Venda exige que o PH "
                                      "seja verificado.!!"),
                             20, true);
        if (modelo == 1 && resultado == u"NE")
            return exigencia(
                tr("Esta carcaça não está classificada como ") + aspas + QStringLiteral("EX")
                    + aspas + tr(" ou ") + aspas + QStringLiteral("NR") + aspas
                    + tr(" - Exportável ou Não Exportável na Digitação de PH. ") + u'\n'
                    + tr("E o destino informado na Ordem de Venda exige que o PH "
                         "seja verificado.!!"),
                20, true);
        return {};
    }

    // Judges the newest reading alone: it must be marked as matured, and its hours must reach the
    // destination's minimum.
    std::optional<Recusa> maturacao(const db::Result& linhas) {
        if (linhas.value(0, u"MATURACAO").toInt() == 0)
            return exigencia(tr("A Carcaça pertence a uma Câmara que NÃO está marcada como "
                                "Maturada na Digitação de PH!!"),
                             22, true);
        // For a chamber reading these are the hours between closing and opening; for a tracked
        // reception the query puts MATURACAO_SANITARIA in the same column and marks the row as
        // matured when that is filled in.
        const QVariant horas = linhas.value(0, u"HORAS");
        const QVariant exigidas = m_destino.value(u"QTDE_TEMPO_MATURACAO");
        // Reaching the minimum exactly is enough: with 24 required, 24 passes and 23.5 is refused.
        // Null counts as 0 on both sides, so a destination without a minimum accepts any duration.
        if (horas.toDouble() >= exigidas.toDouble())
            return {};
        return exigencia(tr("A quantidade de tempo de maturação - ") + numero(exigidas)
                             + tr(" hora(s) -  é maior que o intervalo entre o fechamento e a "
                                  "abertura da câmara (")
                             + linhas.value(0, u"CAMARA").toString() + QStringLiteral(") - ")
                             + numero(horas) + tr(" hora(s) -. ") + u'\n'
                             + tr("E o destino informado na Ordem de Venda exige que seja maior "
                                  "ou igual.!!"),
                         20, true);
    }

    std::optional<Recusa> desclassificacao() {
        // Either condition is enough to run the check, so st.habilitadoUE brings it in even for a
        // destination that does not ask for it.
        if (!flag(u"CLASSIFICADO_ABATE") && !st.habilitadoUE)
            return {};
        db::Query d(m_db, Q_VerificaDesclassificacao);
        d.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), m_ordem);
        d.bind(QStringLiteral("ID_REGISTRO_ABATE"), qlonglong(st.id_registro_abate));
        // The query also takes the anomalies recorded for 'AB', so those of both sides count
        // whichever side is being weighed.
        d.bind(QStringLiteral("BANDA"), m_banda).exec();
        if (d.isEmpty())
            return {};
        QStringList motivos;
        QString mercado;
        // Reads all the rows, so that the operator sees every reason at once and not just the
        // first.
        while (d.next()) {
            motivos << d.value(u"MOTIVO_DESCLASSIFICACAO").toString();
            mercado = d.value(u"SIGLA_MERCADO").toString();
        }
        // Kept in the station's state besides being shown. It is written only on this refusal, so
        // after a box that passes it still has its previous content.
        st.v_mensagens_motivos = motivos.join(QStringLiteral(" , "));
        return exigencia(tr("Operação não Permitida! Carcaça foi Desclassificada para o Mercado "
                            "de Destino ")
                             + mercado + u'\n' + tr("Motivo(s) :") + st.v_mensagens_motivos,
                         18, false);
    }

    // The carcass's age range, taken from the station's state and not from the record opened
    // above, must lie wholly inside the destination's range.
    std::optional<Recusa> cronologia() {
        if (!flag(u"EXIGENCIA_CRONOLOGIA"))
            return {};
        const int minimo = m_destino.value(u"MES_MININO_CRONOLOGIA").toInt();
        const int maximo = m_destino.value(u"MES_MAXIMO_CRONOLOGIA").toInt();
        // For a destination of 0 to 30 months, a carcass of 24 to 30 passes, while one of 24 to 36
        // is refused because 30 is below 36. Equal ends are accepted.
        if (minimo <= st.minimoMesesCronologia && maximo >= st.maximoMesesCronologia)
            return {};
        return exigencia(
            tr("Esta carcaça possui uma cronologia(") + QString::number(st.minimoMesesCronologia)
                + QStringLiteral(" - ") + QString::number(st.maximoMesesCronologia)
                + tr(") não válida para o Destino da Ordem de Venda ")
                + tr("que prevê Cronologia de ") + aspas + QString::number(minimo) + tr(" à ")
                + QString::number(maximo) + aspas + QStringLiteral(". ") + u'\n'
                + tr("O destino informado na Ordem de Venda exige que a Cronologia "
                     "seja válida!!"),
            18, true);
    }

    // The state and the datasets are the station's own, not copies: what the steps write or reopen
    // stays changed for the station after the check. The side and the order are fixed for the
    // object's lifetime.
    Estacao& m_estacao;
    db::Database& m_db;
    const ProductionEntryContext& m_ctx;
    StationState& st;
    db::Dataset& m_destino;
    db::Dataset& m_caixa;
    db::Dataset& m_registro;
    const QString m_banda;
    const QVariant m_ordem;
};

} // namespace

// Opens the station's slaughter record by carcass weighing, by box, or by both, as the query joins
// the two searches with a UNION. The carcass weighing comes from the state and must be set before
// the call. When the side is bound as null, the query's COALESCE treats it as side 'A'.
void Estacao::abreRegistroAbate(const QVariant& idLoteEntrada, std::optional<QString> banda) {
    Q_RegistroAbate.close();
    // The qualified name is needed: inside the class, Q_RegistroAbate alone means the dataset
    // member and not the statement of the same name.
    Q_RegistroAbate.setSql(station::Q_RegistroAbate);
    Q_RegistroAbate.bind(QStringLiteral("ID_CARCACA_PESAGEM"),
                         qlonglong(m_state.id_carcaca_pesagem));
    // A missing box is bound as null, which equals no id in SQL, so the branch that searches
    // through the quarter then returns nothing.
    Q_RegistroAbate.bind(QStringLiteral("ID_LOTE_ENTRADA"),
                         idLoteEntrada.isNull() ? QVariant()
                                                : QVariant(idLoteEntrada.toLongLong()));
    // Unbound, the side keeps its last value (none before the first).
    if (banda)
        Q_RegistroAbate.bind(QStringLiteral("BANDA"), *banda);
    else if (!Q_RegistroAbate.isBound(QStringLiteral("BANDA")))
        Q_RegistroAbate.bind(QStringLiteral("BANDA"), QVariant(QMetaType(QMetaType::QString)));
    Q_RegistroAbate.open();
}

// Tells whether the order's slaughter date has to be given. It reopens the same Q_VerificaDestino
// that the box check uses, so the dataset is left on the current order.
bool Estacao::destinoExigeDataAbate() {
    Q_VerificaDestino.close();
    Q_VerificaDestino.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), ordemAtual(u"ID_ORDEM_PRODUCAO"));
    Q_VerificaDestino.open();
    // Unless this parameter is 1 the destination has no say and the date is required.
    if (Q_Parametros.value(u"DATA_ABATE_MERCADO_DESTINO").toInt() != 1)
        return true;
    // For an export order the destination's own flag decides. A null ORDEM_EXPORTACAO converts to
    // 0 and goes on to the domestic market below.
    if (Q_VerificaDestino.value(u"ORDEM_EXPORTACAO").toInt() != 0)
        return Q_VerificaDestino.value(u"DATA_ABATE").toInt() == 1;
    // An order for stock goes to the domestic market.
    db::Query q(m_db, Q_DataAbateMercadoInterno);
    q.exec();
    // next() has to be evaluated first, since it moves to the row that value() reads. Without a
    // domestic destination the date is required; with several, the one with the lowest id decides.
    return !q.next() || q.value(u"DATA_ABATE").toInt() == 1;
}

// Runs the destination check for one side of the carcass and reports a refusal to the station.
// Returns true when the box may be weighed.
bool Estacao::VerificaExigenciasDestino(const QString& banda) {
    // The input is read from the view once, so the check and regraLeitor work with the same entry
    // mode.
    const Entrada e = m_vista->entrada();
    ExigenciasDestino exigencias(*this, m_db, m_context, banda);
    const std::optional<Recusa> recusada = exigencias.confere(e.formaEntrada);
    if (!recusada)
        return true;
    // The error marks are in the state before recusa receives the refusal, so anything it triggers
    // already finds them set.
    m_state.v_erro = true;
    regraLeitor(e);
    // The rack's label is marked only when a rack is being read and the check reported the
    // procedence as the reason; other refusals leave this mark as it was.
    if (exigencias.recusaDeProcedencia && m_state.lendo_gancheira)
        m_state.erroEtqGancheira = true;
    recusa(*recusada);
    return false;
}

} // namespace desossa::production::station

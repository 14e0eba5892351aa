/*
 * Undoes weighings: it takes the box back out of its cancelled state, deletes the weighing and its
 * stock movements, and marks the quartering as reversed. SpeedButton11Click finds the last
 * weighing and btnEstornarEtiquetasClick lets a screen choose a label; both go through the public
 * record Etiqueta and end in estornarEtiquetas. That method prepares its statements first, then
 * opens a transaction, locks the box, checks for returned material and runs them as one batch.
 * Every box of a rack is a separate call and commit, so a rack can end up partly reversed. Both
 * entry points refuse to start while the station's database has a transaction open.
 */
#include "ParteEstorno.h"

#include "CaixaEstorno.h"
#include "CaixaLida.h"
#include "LeituraEstorno.h"

#include "db/Database.h"
#include "db/Error.h"
#include "db/Query.h"
#include "db/Statement.h"
#include "production/ProductionEntryContext.h"
#include "production/station/Estacao.h"
#include "production/station/StationQueries.h"
#include "production/station/Textos.h"

#include <QScopeGuard>

#include <deque>

namespace desossa::reversals {

using production::station::Estacao;
using production::station::Recusa;
using production::station::Textos;

namespace {

// The order's last weighing at this production place (0 without places),
// with its box's number and quarter.
const db::Statement Q_UltimoPeso{
    "Estorno.Q_UltimoPeso",
    "SELECT P.*, Q.ID_QUARTEIO, LE.NUMERO_CAIXA\n"
    "  FROM KALDO_PEC.PESAGEM_DESOSSA P\n"
    "  LEFT JOIN KALDO_PCP.LOTE_ENTRADA LE ON LE.ID_LOTE_ENTRADA = P.ID_LOTE_ENTRADA\n"
    "  LEFT JOIN KALDO_PCP.QUARTEIO Q ON Q.ID_LOTE_ENTRADA = LE.ID_LOTE_ENTRADA\n"
    " WHERE P.ID_ORDEM_PRODUCAO = CAST(:ID_ORDEM_PRODUCAO AS bigint)\n"
    "   AND COALESCE(P.ID_LOCAL_PRODUCAO, 0) = CAST(:ID_LOCAL_PRODUCAO AS bigint)\n"
    "   AND P.NUMERO = (SELECT MAX(P2.NUMERO) FROM KALDO_PEC.PESAGEM_DESOSSA P2\n"
    "                    WHERE P2.ID_ORDEM_PRODUCAO = P.ID_ORDEM_PRODUCAO\n"
    "                      AND COALESCE(P2.ID_LOCAL_PRODUCAO, 0)\n"
    "                          = CAST(:ID_LOCAL_PRODUCAO AS bigint))\n"
    " ORDER BY P.ID_PESAGEM_DESOSSA DESC\n"
    " LIMIT 1"};

// --- The reversal's statements, in the order they run --------------------

// A composite box read by its box label goes back to stock with an entry,
// when the weighing wrote it off (it does where the product is quartered
// automatically): a box whose stock still holds it would be counted twice.
const db::Statement Q_ReabreComposta{
    "Estorno.ReabreComposta",
    "UPDATE KALDO_PCP.LOTE_ENTRADA SET CANCELADO = 0\n"
    " WHERE ID_LOTE_ENTRADA = CAST(:ID_LOTE_ENTRADA_COMPOSICAO AS bigint)"};
// The WHERE decides whether the function is called at all, as a SELECT without a row evaluates
// nothing. Entries count as plus and other movements as minus: 20 in and 20 out give 0, so the
// entry is made; 20 in with nothing out gives 20, so it is skipped. A box without movements counts
// as 0 and gets its entry.
const db::Statement Q_EntradaComposta{
    "Estorno.EntradaComposta",
    "SELECT KALDO_PCP.PKG_LOTE_ENTRADA_INCLUIR_CONTA_CORRENTE(\n"
    "           KALDO.SYSDATE(), CAST(:ESPECIE_MOVIMENTO_COMPOSICAO AS text),\n"
    "           CAST(:ID_LOTE_ENTRADA_COMPOSICAO AS numeric), CAST(:PESO_COMPOSICAO AS numeric),\n"
    "           CAST(:SEQUENCIAL_PRODUTO AS numeric),\n"
    "           CAST(:TIPO_MOVIMENTO_COMPOSICAO AS numeric),\n"
    "           CAST(:NUMERO_CAIXA_COMPOSICAO AS text), 0, 0, 0, KALDO.PKG_KALDO_GET_EMPRESA(),\n"
    "           CAST(:ID_PARAMETRO_LOTE_COMPOSICAO AS numeric),\n"
    "           CAST(:QUANTIDADE_COMPOSICAO AS numeric),\n"
    "           CAST(:ID_LINHA_PRODUCAO_COMPOSICAO AS numeric),\n"
    "           CAST(:CODIGO_ALMOXARIFADO_COMPOSICAO AS numeric), 0, 0, 'E', NULL)\n"
    " WHERE COALESCE((SELECT SUM(CASE C.OPERACAO WHEN 'E' THEN C.QUANTIDADE\n"
    "                                           ELSE -C.QUANTIDADE END)\n"
    "                   FROM KALDO_VEN.CONTA_CORRENTE_PRODUTO C\n"
    "                  WHERE C.ID_LOTE_ENTRADA = CAST(:ID_LOTE_ENTRADA_COMPOSICAO AS bigint)),\n"
    "                0) <= 0"};

// The weighings the reversal takes: the record's, and every weighing of its
// box (they are deleted with it, so their stock movements go first).
#define PESAGENS_ALVO                                                                              \
    "(ID_PESAGEM_DESOSSA = CAST(:ID_PESAGEM_DESOSSA AS bigint)\n"                                  \
    "        OR (CAST(:ID_LOTE_ENTRADA AS bigint) <> 0\n"                                          \
    "            AND ID_LOTE_ENTRADA = CAST(:ID_LOTE_ENTRADA AS bigint)))"

// The weighings drop their references before the movements are deleted, so none is left pointing
// at a missing row. In the shared condition box 0 means no box, and then only the weighing's own
// id counts.
const db::Statement Q_SoltaMovimentos{
    "Estorno.SoltaMovimentos",
    "UPDATE KALDO_PEC.PESAGEM_DESOSSA\n"
    "   SET SQ_CONTA_CORRENTE_ENTRADA = NULL, SQ_CONTA_CORRENTE_SAIDA = NULL\n"
    " WHERE " PESAGENS_ALVO "\n"
    "   AND (SQ_CONTA_CORRENTE_ENTRADA IS NOT NULL OR SQ_CONTA_CORRENTE_SAIDA IS NOT NULL)"};
// The movements are found through the weighings, so this has to run while those rows still exist.
// It runs once for each OPERACAO value bound.
const db::Statement Q_ExcluiMovimentos{
    "Estorno.ExcluiMovimentos",
    "DELETE FROM KALDO_VEN.CONTA_CORRENTE_PRODUTO\n"
    " WHERE OPERACAO = CAST(:OPERACAO AS varchar)\n"
    "   AND ID_PESAGEM_DESOSSA IN (SELECT ID_PESAGEM_DESOSSA FROM KALDO_PEC.PESAGEM_DESOSSA\n"
    "                               WHERE " PESAGENS_ALVO ")"};
// An id of 0 is passed for rack boxes other than the one last weighed; their weighings go through
// Q_ExcluiPesagensCaixa.
const db::Statement Q_ExcluiPesagem{
    "Estorno.ExcluiPesagem", "DELETE FROM KALDO_PEC.PESAGEM_DESOSSA\n"
                             " WHERE ID_PESAGEM_DESOSSA = CAST(:ID_PESAGEM_DESOSSA AS bigint)"};
// Takes the other weighings of the same box too, whichever order they belong to, as the box goes
// back as a whole.
const db::Statement Q_ExcluiPesagensCaixa{
    "Estorno.ExcluiPesagensCaixa", "DELETE FROM KALDO_PEC.PESAGEM_DESOSSA\n"
                                   " WHERE ID_LOTE_ENTRADA = CAST(:ID_LOTE_ENTRADA AS bigint)"};
#undef PESAGENS_ALVO

// The quartering is kept and stamped with time and database user, not deleted. Rows whose ORIGEM
// is H, A or P are left alone, and so are rows where it is null, since NOT IN is not true for
// null.
const db::Statement Q_EstornaQuarteio{
    "Estorno.EstornaQuarteio",
    "UPDATE KALDO_PCP.QUARTEIO\n"
    "   SET DATA_ESTORNO = KALDO.SYSDATE(), USUARIO_ESTORNO = TRIM(SESSION_USER)\n"
    " WHERE ID_QUARTEIO = CAST(:ID_QUARTEIO AS bigint)\n"
    "   AND ORIGEM NOT IN ('H', 'A', 'P')"};
// The carcass side the label names, and the quarter of the weighing's box
// (a box label or a weighing without label names no carcass).
const db::Statement Q_EstornaQuarteioAutomatico{
    "Estorno.EstornaQuarteioAutomatico",
    "SELECT KALDO_PCP.PKG_QUARTEIO_ESTORNAR_QUARTEIO_AUTOMATICO(\n"
    "           CAST(:ID_REGISTRO_ABATE AS numeric), CAST(:BANDA AS numeric),\n"
    "           CAST(:ID_QUARTEIO AS numeric))"};

// Despite the parameter's name this serves every reversal, composite box or not: the box the
// weighing consumed stops being cancelled.
const db::Statement Q_DevolveCaixa{
    "Estorno.DevolveCaixa",
    "UPDATE KALDO_PCP.LOTE_ENTRADA\n"
    "   SET CANCELADO = 0, DATA_CANCELAMENTO = NULL, USUARIO_CANCELAMENTO = NULL\n"
    " WHERE ID_LOTE_ENTRADA = CAST(:ID_LOTE_ENTRADA_COMPOSICAO AS bigint)"};

// A number of the label's characters (from 1), or null when they are not one.
QVariant numeroDoCodigo(const QString& codigo, qsizetype de, qsizetype ate) {
    bool ok = false;
    // Positions count from 1 and include both ends, while mid counts from 0. In R00000000012341,
    // characters 2 to 14 give 1234 and character 15 gives 1. A code too short for the range yields
    // an empty text, which fails to convert and becomes null.
    const qlonglong n = codigo.mid(de - 1, ate - de + 1).toLongLong(&ok);
    return ok ? QVariant(n) : QVariant();
}

// The movement type is cast to numeric in Q_EntradaComposta. An empty text would make that cast
// fail, while null passes through it.
QVariant textoOuNulo(const QString& texto) {
    return texto.isEmpty() ? QVariant() : QVariant(texto);
}

} // namespace

ParteEstorno::ParteEstorno(Estacao& estacao, Janelas janelas)
    : m_estacao(estacao)
    , m_janelas(std::move(janelas)) {}

QString ParteEstorno::nome() const {
    return QStringLiteral("estorno");
}

std::vector<production::station::Acao> ParteEstorno::acoes() {
    return {
        {QStringLiteral("SpeedButton11"), QKeyCombination(), [this] { SpeedButton11Click(); }, {}},
        {QStringLiteral("btnEstornarEtiquetas"),
         QKeyCombination(),
         [this] { btnEstornarEtiquetasClick(); },
         {}}};
}

bool ParteEstorno::leituraEmAndamento() {
    if (!m_estacao.database().inTransaction())
        return false;
    Recusa r{Textos::tr("Há uma leitura em andamento nesta estação. Conclua ou cancele a leitura "
                        "antes de estornar."),
             20, Recusa::Janela::Painel};
    m_estacao.recusa(r);
    return true;
}

// Undoes the last weighing of the current order at this production place. Answering no, or having
// no weighing, ends it with nothing changed in the database.
void ParteEstorno::SpeedButton11Click() {
    if (leituraEmAndamento())
        return;
    production::station::VistaEstacao& vista = m_estacao.vista();
    vista.encerraPesagem();
    if (!vista.pergunta(Textos::tr("Deseja estornar a ultima pesagem?")))
        return;
    const production::ProductionEntryContext& ctx = m_estacao.context();
    db::Query ultimo(m_estacao.database(), Q_UltimoPeso);
    ultimo.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), m_estacao.ordemAtual(u"ID_ORDEM_PRODUCAO"))
        .bind(QStringLiteral("ID_LOCAL_PRODUCAO"),
              ctx.UsandoLocalProducao() ? QVariant(ctx.LocalProducao()) : QVariant(0))
        .exec();
    if (!ultimo.next())
        return;
    // A local template with only what the weighing itself tells; the box's data are added later.
    // It is kept apart from Etiqueta because estornarEtiquetas clears that member, and a rack
    // needs the template again for each box.
    TEtiqueta daPesagem;
    daPesagem.tipoEstorno.Estono = TTipoEstorno::ULTIMA_PESAGEM;
    daPesagem.CodigoBarras = ultimo.value(u"ETIQUETA_RASTREABILIDADE").toString();
    daPesagem.idQuarteio = ultimo.value(u"ID_QUARTEIO").toDouble();
    daPesagem.idPesagemDesossa = ultimo.value(u"ID_PESAGEM_DESOSSA").toDouble();
    daPesagem.ConfimadoEstorno = true;

    CaixaEstorno caixas(m_estacao);
    // A weighing whose label hangs on a rack cannot be undone alone, so the operator is asked a
    // second time, now about the whole rack.
    const QVariant gancheira = caixas.gancheiraDaEtiqueta(daPesagem.CodigoBarras);
    const QVariant caixaDaPesagem = ultimo.value(u"ID_LOTE_ENTRADA");
    if (!gancheira.isNull()) {
        if (vista.pergunta(
                Textos::tr("Esta etiqueta está na gancheira %1. Serão estornadas todas as "
                           "etiquetas desta gancheira.")
                    .arg(gancheira.toString())
                + u'\n' + Textos::tr("Deseja continuar?")))
            estornaGancheira(gancheira, daPesagem, caixaDaPesagem);
    } else {
        // The box the weighing consumed, found also now that it is cancelled.
        Etiqueta = daPesagem;
        caixas.preencheDaPesagem(Etiqueta, caixaDaPesagem);
        estornarEtiquetas(Etiqueta);
    }
    // Runs after either branch, also when the operator declined the rack, so the number shown
    // matches the weighings that remain.
    m_estacao.AtualizaNumeroCarcaca();
    vista.mostraNumero();
}

void ParteEstorno::estornaGancheira(const QVariant& idGancheira, const TEtiqueta& daPesagem,
                                    const QVariant& caixaDaPesagem) {
    CaixaEstorno caixas(m_estacao);
    // The list is read once before the first reversal, so the loop and the message below work on
    // the same boxes, whatever the reversals change.
    const QStringList numeros = caixas.caixasDaGancheira(idGancheira);
    QStringList estornadas;
    for (const QString& numero : numeros) {
        // Starts again from the template, so nothing of the previous box carries over and the
        // confirmation is set once more.
        Etiqueta = daPesagem;
        caixas.preencheDaGancheira(Etiqueta, numero);
        // Each box takes its own weighings: the last weighing goes with its
        // box, not with the first box of the rack.
        if (qlonglong(Etiqueta.idLoteEntrada) != caixaDaPesagem.toLongLong())
            Etiqueta.idPesagemDesossa = 0;
        try {
            estornarEtiquetas(Etiqueta);
        } catch (const Error& e) {
            // Each box committed on its own: the operator must know where the
            // rack stands.
            const QStringList faltam = numeros.mid(estornadas.size());
            // Boxes done are a prefix of the list, so the rest starts at their count. With boxes
            // 101, 102 and 103 and an error on 102, the message names 101 as reversed and 102 and
            // 103 as not. The original text stays in front.
            throw Error(e.text() + u'\n'
                        + Textos::tr("Caixas da gancheira %1 estornadas: %2. Não estornadas: %3.")
                              .arg(idGancheira.toString(),
                                   estornadas.isEmpty() ? Textos::tr("nenhuma")
                                                        : estornadas.join(QStringLiteral(", ")),
                                   faltam.join(QStringLiteral(", "))));
        }
        estornadas << numero;
    }
}

void ParteEstorno::btnEstornarEtiquetasClick() {
    if (leituraEmAndamento())
        return;
    // The screen may use the station's reader port.
    m_estacao.fechaLeitorSerial();
    m_estacao.state().UltimaTag = QStringLiteral("0");
    // Set up before the check for a missing screen, so the reader port is opened again on every
    // way out from here, an exception included.
    const auto reabre = qScopeGuard([this] { m_estacao.abreLeitorSerial(); });
    if (!m_janelas.estornoEtiqueta)
        return;
    LeituraEstorno leitura(m_estacao, *this);
    m_janelas.estornoEtiqueta(leitura);
    // Does the work for a single label confirmed with OK. After a cancel or a rack the flag is
    // off, and the call only clears the record.
    estornarEtiquetas(Etiqueta);
}

// Takes the record by value because callers pass the member Etiqueta itself: the work goes on with
// a copy, independent of the member that is cleared at the end.
void ParteEstorno::estornarEtiquetas(TEtiqueta etiqueta) {
    const auto limpa = qScopeGuard([this] { LimparEtiqueta(Etiqueta); });
    if (!etiqueta.ConfimadoEstorno)
        return;
    db::Database& db = m_estacao.database();
    const QString codigo = etiqueta.CodigoBarras.trimmed();
    // A code starting with R names a carcass. It rules out the composite entry below and by itself
    // qualifies the weighing for undoing the quartering.
    const bool carcaca = codigo.startsWith(u'R');
    // 0 stands for a weighing without a box. The lock, the check for returns and the deletion by
    // box are then skipped.
    const qlonglong caixa = qlonglong(etiqueta.idLoteEntrada);

    // The same question the confirmation asks of the product.
    db::Query automatico(db, production::station::Q_VerificaQuarteioAutomatico);
    // A product the query does not find counts as not quartered automatically. The query object is
    // kept, as the product code is read from it again further down.
    automatico.bind(QStringLiteral("CODIGO_PRODUTO"), etiqueta.codigoProduto).exec();
    const bool quarteioAutomatico =
        automatico.next() && automatico.value(u"QUARTEIO_AUTOMATICO").toInt() == 1;

    // A deque leaves its elements in place when it grows at the end, so the references adiciona
    // hands out stay valid while more statements are added. The order of adding is the order of
    // running.
    std::deque<db::Query> bloco;
    auto adiciona = [&](const db::Statement& s) -> db::Query& {
        return bloco.emplace_back(db, s);
    };
    // Only composite boxes read by box label get a new stock entry. The box is reopened first,
    // then the entry is made from the values held in the record.
    if (!carcaca && etiqueta.flagProdutoComposto == 1) {
        adiciona(Q_ReabreComposta).bind(QStringLiteral("ID_LOTE_ENTRADA_COMPOSICAO"), caixa);
        adiciona(Q_EntradaComposta)
            .bind(QStringLiteral("ESPECIE_MOVIMENTO_COMPOSICAO"), etiqueta.especieMovimento)
            .bind(QStringLiteral("ID_LOTE_ENTRADA_COMPOSICAO"), caixa)
            .bind(QStringLiteral("PESO_COMPOSICAO"), etiqueta.peso)
            .bind(QStringLiteral("SEQUENCIAL_PRODUTO"), etiqueta.sequencialProduto)
            .bind(QStringLiteral("TIPO_MOVIMENTO_COMPOSICAO"), textoOuNulo(etiqueta.tipoMovimento))
            .bind(QStringLiteral("NUMERO_CAIXA_COMPOSICAO"), etiqueta.numeroCaixa)
            .bind(QStringLiteral("ID_PARAMETRO_LOTE_COMPOSICAO"), etiqueta.idParametroLote)
            .bind(QStringLiteral("QUANTIDADE_COMPOSICAO"), etiqueta.quantidade)
            .bind(QStringLiteral("ID_LINHA_PRODUCAO_COMPOSICAO"), etiqueta.idLinhaProducao)
            .bind(QStringLiteral("CODIGO_ALMOXARIFADO_COMPOSICAO"), etiqueta.codigoAlmoxarifado);
    }
    const qlonglong pesagem = qlonglong(etiqueta.idPesagemDesossa);
    // The three movement statements share one condition and must be bound alike; otherwise
    // references could be dropped for other weighings than those whose movements are deleted.
    auto alvo = [&](db::Query& q) -> db::Query& {
        return q.bind(QStringLiteral("ID_PESAGEM_DESOSSA"), pesagem)
            .bind(QStringLiteral("ID_LOTE_ENTRADA"), caixa);
    };
    // References first, then the movements of type S and E, then the weighings. Deleting the
    // weighings earlier would leave Q_ExcluiMovimentos without the rows it finds the movements by.
    alvo(adiciona(Q_SoltaMovimentos));
    alvo(adiciona(Q_ExcluiMovimentos)).bind(QStringLiteral("OPERACAO"), QStringLiteral("S"));
    alvo(adiciona(Q_ExcluiMovimentos)).bind(QStringLiteral("OPERACAO"), QStringLiteral("E"));
    adiciona(Q_ExcluiPesagem).bind(QStringLiteral("ID_PESAGEM_DESOSSA"), pesagem);
    if (caixa != 0)
        adiciona(Q_ExcluiPesagensCaixa).bind(QStringLiteral("ID_LOTE_ENTRADA"), caixa);
    // The quartering is undone only under stock control version 1, for a product quartered
    // automatically, and when the label is a carcass, a composite box or a deboning box. In other
    // cases the quartering rows stay as they are.
    if (m_estacao.state().versaoControleEstoque == 1 && quarteioAutomatico
        && (carcaca || etiqueta.flagProdutoComposto == 1 || etiqueta.flagDesossa == 1)) {
        const qlonglong quarteio = qlonglong(etiqueta.idQuarteio);
        adiciona(Q_EstornaQuarteio).bind(QStringLiteral("ID_QUARTEIO"), quarteio);
        // For a label without usable digits the carcass number and side go as null, and the
        // function is left with the quartering id alone.
        adiciona(Q_EstornaQuarteioAutomatico)
            .bind(QStringLiteral("ID_REGISTRO_ABATE"), numeroDoCodigo(codigo, 2, 14))
            .bind(QStringLiteral("BANDA"), numeroDoCodigo(codigo, 15, 15))
            .bind(QStringLiteral("ID_QUARTEIO"), quarteio);
    }
    adiciona(Q_DevolveCaixa).bind(QStringLiteral("ID_LOTE_ENTRADA_COMPOSICAO"), caixa);

    // The product's automatic quartering puts the product on the station.
    if (quarteioAutomatico) {
        m_estacao.vista().mostraProduto(automatico.value(u"CODIGO_PRODUTO").toString(), {});
        m_estacao.vista().saiProduto();
    }

    // Everything that needs no lock is done before this point, so the box is held only for the
    // check and the batch.
    db.startTransaction();
    try {
        // With a return standing, the whole box back in stock would count the
        // returned weight twice. The box is locked as a return locks it.
        if (caixa != 0) {
            // The lock comes before the sum. In the other order a return could commit between the
            // two, and its weight would be missed.
            travaCaixaLida(db, caixa);
            if (pesoRetornado(db, caixa) > 0) {
                // Rolled back before the refusal is shown, so other stations do not wait for the
                // box while the message is up. Nothing has been written yet.
                db.rollback();
                m_estacao.recusa(Recusa{
                    Textos::tr("A etiqueta %1 tem retorno de matéria-prima.").arg(codigo) + u'\n'
                        + Textos::tr("Estorne o retorno antes de estornar a pesagem."),
                    27});
                // Leaves without rereading the grids, since no data changed; the guard at the top
                // still clears the station's record.
                return;
            }
        }
        db::Batch batch(db);
        for (db::Query& q : bloco)
            batch.add(q);
        batch.exec();
        db.commit();
    } catch (...) {
        // After a lost connection there is nothing to roll back, and trying could raise a second
        // error that hides the first. The transaction may also have ended already, hence both
        // checks.
        if (db.isAttached() && db.inTransaction())
            db.rollback();
        throw;
    }
    // Reached only after the commit, so the grids show the final state.
    m_estacao.AtualizaGrids();
}

} // namespace desossa::reversals

/*
 * Records one confirmed weighing, piece by piece, in the transaction its caller holds open;
 * nothing here commits or rolls back. executa runs gravaPeca for pieces 1 to N, and each run reads
 * what it needs in one exchange, fills a map of named values through the valores methods and hands
 * it to grava. The order of those methods matters, because later ones replace values set earlier
 * and use the box key kept in m_caixa. The station's state is shared: the key of the first piece
 * must already be in st.id_pesagem_desossa, and refusals set error flags there. What is read or
 * locked once per confirmation is remembered in members that are not reset, so a new confirmation
 * needs a new object.
 */
#include "GravacaoPesagem.h"

#include "ConfirmationRules.h"
#include "Estacao.h"
#include "StationQueries.h"

#include "db/Database.h"
#include "db/NumeroCaixa.h"
#include "db/Query.h"
#include "db/SessionHelpers.h"
#include "db/Statement.h"
#include "devices/ScaleConnections.h"
#include "production/ProductionEntryContext.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>

namespace desossa::production::station {

// The sequence behind the weighing keys. grava draws from it the key of the piece that follows the
// one being recorded.
const QString kSequenciaPesagem = QStringLiteral("KALDO_PEC.SQ_PESAGEM_DESOSSA");

namespace {

// Keys of a quarter the station generates and the number for its box.
const db::Statement Q_ChavesQuarteio{
    "Confirma.ChavesQuarteio", "SELECT NEXTVAL('KALDO_PCP.SQ_QUARTEIO') ID_QUARTEIO,\n"
                               "       NEXTVAL('KALDO_PCP.SQ_LOTE_ENTRADA') ID_LOTE_ENTRADA,\n"
                               "       NEXTVAL('KALDO_PCP.SQ_NUMERO_CAIXA') SEQUENCIAL_CAIXA"};

// Tares of the box of a generated quarter, and the product's shelf life.
const db::Statement Q_Tara{
    "Confirma.Q_Tara",
    "SELECT P.TIPO_CLASSIFICACAO, P.UTILIZA_GANCHEIRA, P.TARA_GANCHEIRA, P.TARA_CARRETILHA,\n"
    "       COALESCE(P.EMBALAGEM_INDIVIDUAL, 0) EMBALAGEM_INDIVIDUAL,\n"
    "       COALESCE(P.EMBALAGEM_COLETIVA, 0) EMBALAGEM_COLETIVA,\n"
    "       KALDO_VEN.PESO_BRUTO_PRODUTO(P.SEQUENCIAL_PRODUTO, 0, CAST(:P_QTD_PC AS numeric),\n"
    "                                    CAST(:P_QTD_CX AS numeric)) TARA_TOTAL,\n"
    "       COALESCE(E.PESO, 0) PESO_EMBALAGEM, P.DIAS_VALIDADE\n"
    "  FROM KALDO_VEN.PRODUTO P\n"
    "  LEFT JOIN KALDO_VEN.EMBALAGEM E ON E.ID_EMBALAGEM = P.ID_EMBALAGEM\n"
    " WHERE P.SEQUENCIAL_PRODUTO = CAST(:SEQUENCIAL_PRODUTO AS bigint)"};

// The product is a raw material of a family that traces that piece type.
const db::Statement Q_ParametroRendimento{
    "Confirma.Q_ParametroRendimento",
    "SELECT M.CODIGO_MATERIAL\n"
    "  FROM KALDO_PCP.FAMILIA F\n"
    "  JOIN KALDO_PCP.FAMILIA_MATERIA_PRIMA M ON M.ID_FAMILIA = F.ID_FAMILIA\n"
    "  JOIN KALDO_VEN.PRODUTO P ON P.CODIGO_MATERIAL = M.CODIGO_MATERIAL\n"
    " WHERE CASE F.REFERENCIA_RASTREABILIDADE WHEN 9 THEN 2 ELSE F.REFERENCIA_RASTREABILIDADE "
    "END\n"
    "       = CAST(:TIPO_PECA AS integer)\n"
    "   AND P.CODIGO_PRODUTO = CAST(:CODIGO_PRODUTO AS varchar)"};

// The match goes through the material, not the product: two products of the same material both
// pass when the family lists that material as a raw material. No row means the product is outside
// the family.
const db::Statement Q_Familia{
    "Confirma.Q_Familia", "SELECT F.CODIGO_MATERIAL\n"
                          "  FROM KALDO_PCP.FAMILIA_MATERIA_PRIMA F\n"
                          "  JOIN KALDO_VEN.PRODUTO P ON P.CODIGO_MATERIAL = F.CODIGO_MATERIAL\n"
                          " WHERE F.ID_FAMILIA = CAST(:ID_FAMILIA AS bigint)\n"
                          "   AND P.CODIGO_PRODUTO = CAST(:CODIGO_PRODUTO AS varchar)"};

// A box of this carcass side and piece that has already been shipped.
const db::Statement Q_CaixaExpedida{
    "Confirma.CaixaExpedida",
    "SELECT 1\n"
    "  FROM KALDO_PCP.QUARTEIO Q\n"
    "  JOIN KALDO_PCP.LOTE_ENTRADA LE ON LE.ID_LOTE_ENTRADA = Q.ID_LOTE_ENTRADA\n"
    "  JOIN KALDO_MAT.ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = LE.CODIGO_ALMOXARIFADO\n"
    " WHERE Q.ID_REGISTRO_ABATE = CAST(:ID_REGISTRO_ABATE AS bigint)\n"
    "   AND Q.BANDA = CAST(:BANDA AS smallint)\n"
    "   AND Q.TIPO_PECA = CAST(:TIPO_PECA AS smallint)\n"
    "   AND A.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS integer)\n"
    "   AND LE.EXPEDIDO = 1 AND LE.CANCELADO = 0\n"
    "   AND Q.DATA_ESTORNO IS NULL AND Q.USUARIO_ESTORNO IS NULL\n"
    "   AND (CAST(:ID_LOTE_ENTRADA AS bigint) = 0\n"
    "        OR LE.ID_LOTE_ENTRADA = CAST(:ID_LOTE_ENTRADA AS bigint))\n"
    " LIMIT 1"};

// Taken before the first piece reads its number, held to the end of the
// transaction: two stations on one order never take the same number.
const db::Statement Q_TravaNumeracao{
    "Confirma.Q_TravaNumeracao",
    "SELECT KALDO_PEC.PKG_PESAGEM_DESOSSA_TRAVA_NUMERACAO(CAST(:ID_ORDEM_PRODUCAO AS numeric))"};

// Gets nothing but the weighing's key, so grava sends it behind the weighing it refers to.
const db::Statement Q_PesagemCapote{
    "Confirma.Q_PesagemCapote", "SELECT KALDO_PEC.PKG_PESAGEM_DESOSSA_INSERIR_REGISTRO_CAPOTE(\n"
                                "           CAST(:P_ID_PESAGEM_DESOSSA AS numeric))"};

// Shortest text that still reads back as the same number, without an exponent: 12.50 gives "12.5"
// and 3.0 gives "3". Keys held as double therefore show as plain whole numbers.
QString numeroGeral(double v) {
    return QString::number(v, 'f', QLocale::FloatingPointShortest);
}

QVariant nulo() {
    return {};
}

// Keys are held as double in the state, with 0 meaning none. The weighing must store null for
// those, since a 0 would be taken as a key: 0 gives null and 42.0 gives 42.
QVariant seNaoZero(double v) {
    return v != 0 ? QVariant(qlonglong(v)) : QVariant();
}

// The entry mode as the weighing stores it.
QVariant valorFormaEntrada(int mode) {
    // Indexed by the entry mode, so the order of these letters is tied to the mode numbers: 0 is
    // stored as "B" and 3 as "A". A mode outside 0 to 3 is stored as null.
    static const char* const valores[] = {"B", "M", "L", "A"};
    return mode >= 0 && mode < 4 ? QVariant(QString::fromLatin1(valores[mode])) : QVariant();
}

} // namespace

// Text for the station's message, built from the key and number now in the state, so it must be
// made before they move on to another piece. With key 15, number 3 and weight 12.5 it ends in
// "ID_PESAGEM: 15 NÚMERO: 3 PESO: 12.5 ". Longer texts are cut at 250 characters, which drops the
// end, where the weight is.
QString mensagemPesagem(const StationState& st, const QString& prefixo, double peso) {
    return (prefixo + QStringLiteral(" ID_PESAGEM: ") + numeroGeral(st.id_pesagem_desossa)
            + QStringLiteral(" NÚMERO: ") + numeroGeral(st.numero_carcaca)
            + QStringLiteral(" PESO: ") + numeroGeral(peso) + QLatin1Char(' '))
        .left(250);
}

// m_caixa is taken from the member m_pesagem because the parameter has been moved from by then.
// Members are initialised in the order the class declares them, so m_pesagem has to stay declared
// before m_caixa.
GravacaoPesagem::GravacaoPesagem(Estacao& estacao, Entrada entrada, Pesagem pesagem)
    : m_estacao(estacao)
    , st(estacao.state())
    , m_entrada(std::move(entrada))
    , m_pesagem(std::move(pesagem))
    , m_caixa(m_pesagem.sujeito.caixa) {
    // A container's weighing makes no automatic quarter. Marking the answer as already read, with
    // 0, keeps lePeca from asking the server and gravaPeca from creating one.
    if (m_pesagem.caixaDeContainer) {
        m_quarteioAutomaticoLido = true;
        m_quarteioAutomatico = 0;
    }
}

bool GravacaoPesagem::modoLeitor() const {
    return m_entrada.formaEntrada == Leitor || m_entrada.formaEntrada == LeitorEBalanca;
}

void GravacaoPesagem::regraLeitor() {
    m_estacao.regraLeitor(m_entrada);
}

// The flag is raised while a hook rack is being read and otherwise left as it was; it is not
// cleared here.
void GravacaoPesagem::regraGancheira() {
    if (st.lendo_gancheira)
        st.erroEtqGancheira = true;
}

// Builds the refusal of a label and sets the state flags that go with it, so callers only return
// the result. With the manual reader the label box also gets the focus back and is emptied, ready
// for the next code.
Recusa GravacaoPesagem::recusaDaEtiqueta(const QString& texto, int tamanho) {
    regraLeitor();
    regraGancheira();
    st.v_erro = true;
    Recusa r{texto, tamanho, Recusa::Janela::Painel};
    if (m_entrada.leitorManual) {
        r.foco = Campo::Etiqueta;
        r.limpa = true;
    }
    return r;
}

// Stops at the first refused piece. Pieces recorded before it stay in the open transaction until
// the caller ends it. Returns the count of pieces recorded, which is N, or 0 when N is 0 and
// nothing was done. Exceptions are not caught here.
Resultado<int> GravacaoPesagem::executa() {
    for (int i = 1; i <= m_pesagem.N; ++i) {
        Resultado<> peca = gravaPeca(i);
        if (!peca) {
            // The pieces before it took numbers.
            if (i > 1)
                m_estacao.AtualizaNumeroCarcaca();
            return peca.recusa();
        }
    }
    return m_pesagem.N;
}

// Refusals come before grava, so a refused piece writes no weighing. The sequence of calls is
// fixed: the number read must reach the state before valoresDaPeca stores it, and valoresDeOrigem
// must settle m_caixa before caixaExpedida looks it up.
Resultado<> GravacaoPesagem::gravaPeca(int i) {
    ValoresPesagem v;
    LeiturasDaPeca lidas = lePeca();
    // Another station recorded the label since it was read here.
    if (lidas.etiquetaJaPesada)
        return recusaDaEtiqueta(tr("Etiqueta já Lida!"), 30);
    // 4.4 Automatic quarter.
    QVariant novaCaixa;
    // A quarter is created when none was found for this side and piece, the product asks for one,
    // and the movement form is not "S". Otherwise INSERE_QUARTEIO goes as 0 and novaCaixa stays
    // null, which valoresDeOrigem reads as no new box.
    if (lidas.caixaQuarteio.isNull() && m_quarteioAutomatico == 1
        && st.vFormaMovimentacao != u"S") {
        if (Resultado<> r = valoresQuarteio(v, novaCaixa); !r)
            return r;
    } else {
        v.insert(QStringLiteral("INSERE_QUARTEIO"), 0);
    }
    // 4.5
    m_estacao.numeroCarcacaLido(lidas.numero);
    // Runs after numeroCarcacaLido because NUMERO is taken from the state that call updates.
    if (Resultado<> r = valoresDaPeca(i, v); !r)
        return r;
    valoresDeOrigem(v, novaCaixa);
    if (st.utiliza_rendimento == 1) {
        if (Resultado<> r = familiasDoRendimento(); !r)
            return r;
    }
    // Uses the server's clock, read in the same exchange as the number, so the date does not
    // depend on how the terminal's clock is set.
    valoresDoDia(v, lidas.agora.value(u"Data").toDateTime());
    // 4.14 A box of this side and piece that was shipped.
    if (!m_pesagem.caixaDeContainer && st.id_registro_abate != 0 && caixaExpedida())
        return recusaDaEtiqueta(tr("Esta etiqueta ja foi expedida no sistema!!"), 20);
    valoresDoRecipiente(v);
    grava(i, v);
    return {};
}

// The piece's reads go to the server in one exchange: 4.2 (once per
// confirmation), 4.1, the numbering lock (first piece), the number of 4.5 and
// the server time of 4.13; 4.3 takes the box the weighing consumes.
GravacaoPesagem::LeiturasDaPeca GravacaoPesagem::lePeca() {
    db::Database& db = m_estacao.database();
    // Null unless a rack of several labels is being weighed. It decides below whether carcass,
    // side and code come from the rack's current label or from the station's state.
    const db::Dataset* etq = gancheiraDeEtiquetas();
    const bool balanca = m_entrada.formaEntrada == Balanca;
    std::optional<db::Query> automatico;
    // Asked once per confirmation, as the product stays the same for its pieces. Outside scale
    // mode the query waits for the batch below, which saves a round trip.
    if (!m_quarteioAutomaticoLido) {
        automatico.emplace(db, Q_VerificaQuarteioAutomatico);
        automatico->bind(QStringLiteral("CODIGO_PRODUTO"), m_entrada.produto);
        // On the scale the quarter lookup depends on its answer.
        if (balanca) {
            automatico->exec();
            leQuarteioAutomatico(*automatico);
            automatico.reset();
        }
    }
    // 4.1 The quarter of this carcass side and piece, if it exists.
    // On the scale with no automatic quarter, what it finds is not used:
    // no box is consumed and no quarter made.
    std::optional<db::Query> quarteio;
    if (!balanca || m_quarteioAutomatico == 1) {
        db::Query& q = quarteio.emplace(db, Q_RegistroQuarteio);
        if (etq) {
            q.bind(QStringLiteral("ID_REGISTRO_ABATE"), etq->value(u"ID_REGISTRO_ABATE"))
                .bind(QStringLiteral("TIPO_PECA"), st.tipo_peca)
                .bind(QStringLiteral("BANDA"), etq->value(u"BANDA"))
                .bind(QStringLiteral("NUMERO_CAIXA"), etq->value(u"CODBAR_ETIQUETA"));
        } else {
            q.bind(QStringLiteral("ID_REGISTRO_ABATE"), qlonglong(st.id_registro_abate))
                .bind(QStringLiteral("TIPO_PECA"), st.tipo_peca)
                .bind(QStringLiteral("BANDA"), st.banda)
                .bind(QStringLiteral("NUMERO_CAIXA"), st.CodBarra);
        }
    }
    std::optional<db::Query> trava;
    // The lock lasts to the end of the transaction, so the first piece takes it for the rest. The
    // check for labels already weighed goes with it and also runs once, covering the codes of the
    // whole rack.
    if (!m_numeracaoTravada) {
        trava.emplace(db, Q_TravaNumeracao);
        trava->bind(QStringLiteral("ID_ORDEM_PRODUCAO"),
                    m_estacao.Q_OrdemProducao.value(u"ID_ORDEM_PRODUCAO"));
    }
    // Run under the numbering lock: a station that read the same label at the
    // same moment and recorded it first is seen.
    std::optional<db::Query> jaPesada;
    if (trava) {
        if (const QStringList etiquetas = etiquetasDeCarcaca(); !etiquetas.isEmpty()) {
            jaPesada.emplace(db, Q_EtiquetaJaPesada);
            jaPesada
                ->bind(QStringLiteral("ID_ORDEM_PRODUCAO"),
                       m_estacao.Q_OrdemProducao.value(u"ID_ORDEM_PRODUCAO"))
                .bind(QStringLiteral("ETIQUETAS"), etiquetas.join(u','));
        }
    }
    LeiturasDaPeca lidas{m_estacao.consultaNumeroCarcaca(), db::ConsultaDataHoraServidor(db), {}};
    {
        // The order of the queries matters. The lock goes ahead of the label check and the number
        // read, so that both see what the station that held the lock before has recorded. Read
        // earlier, the number could be one that station has just used.
        db::Batch leituras(db);
        if (automatico)
            leituras.add(*automatico);
        if (quarteio)
            leituras.add(*quarteio);
        if (trava)
            leituras.add(*trava);
        if (jaPesada)
            leituras.add(*jaPesada);
        leituras.add(lidas.numero).add(lidas.agora).exec();
    }
    // Set after the exchange has succeeded: if it throws, the lock does not count as taken.
    m_numeracaoTravada = true;
    lidas.etiquetaJaPesada = jaPesada && jaPesada->next();
    if (automatico)
        leQuarteioAutomatico(*automatico);
    if (quarteio && quarteio->next())
        lidas.caixaQuarteio = quarteio->value(u"ID_LOTE_ENTRADA");
    // 4.3 The box is what was on the scale; a carcass label's is its quarter's.
    if (m_caixa == 0 && !lidas.caixaQuarteio.isNull())
        m_caixa = lidas.caixaQuarteio.toLongLong();
    // The state keeps a copy of the box key. Whatever changes m_caixa later, in valoresEtiqueta or
    // valoresDeOrigem, has to refresh this copy too.
    st.id_lote_entrada = static_cast<double>(m_caixa);
    return lidas;
}

// 4.6 to 4.10: the weighing, its tares, its carcass and its species.
Resultado<> GravacaoPesagem::valoresDaPeca(int i, ValoresPesagem& v) {
    // Values for this piece of the weighing. i counts from 1 while the weights in pecas count from
    // 0, so piece 1 takes pecas[0]; a missing weight makes at() throw instead of recording a wrong
    // one.
    auto set = [&v](const char* name, const QVariant& value) {
        v.insert(QString::fromLatin1(name), value);
    };
    set("SEQUENCIAL_PRODUTO", qlonglong(m_pesagem.S));
    set("NUMERO", st.numero_carcaca);
    set("ID_PESAGEM_DESOSSA", qlonglong(st.id_pesagem_desossa));
    set("ID_ORDEM_PRODUCAO", m_estacao.Q_OrdemProducao.value(u"ID_ORDEM_PRODUCAO"));
    set("USUARIO", st.Usuario_conectado);
    set("FORMA_ENTRADA", valorFormaEntrada(m_entrada.formaEntrada));
    set("ETIQUETA_RASTREABILIDADE", nulo());

    // 4.7 Tares.
    const double taraGancheira = m_entrada.taraGancheira;
    // Checked again here although the fields are checked when the operator leaves them, because
    // these are the figures that get stored.
    if (Resultado<> r = m_estacao.confereTara(taraGancheira, Campo::TaraGancheira); !r)
        return r;
    if (Resultado<> r = m_estacao.confereTara(m_entrada.taraCarretilha, Campo::TaraCarretilha); !r)
        return r;
    set("TARA_CARRETILHA", m_entrada.taraCarretilha);
    set("TARA_BALANCIM", m_entrada.taraBalancim);
    // With one piece the whole hook tare belongs to it. For a rack of labels valoresEtiqueta sets
    // each label's share instead; storing the full tare on each would count it N times.
    if (m_pesagem.N <= 1)
        set("TARA_GANCHEIRA", taraGancheira);
    set("TARA_CARRETILHA_PRODUTO", st.tara_carretilha_produto);
    set("TARA_GANCHEIRA_PRODUTO", st.tara_gancheira_produto);

    // 4.8
    set("ID_REGISTRO_ABATE", modoLeitor() && st.id_registro_abate != 0
                                 ? QVariant(qlonglong(st.id_registro_abate))
                                 : nulo());
    set("PESO", m_pesagem.pecas.at(static_cast<size_t>(i - 1)));
    // Other values mean no side is known; the value is then left out of the map.
    if (st.banda == 1 || st.banda == 2)
        set("BANDA", st.banda);

    // 4.9, 4.10
    if (gancheiraDeEtiquetas()) {
        // Must come after the general values above: the label's own product, order, slaughter
        // record and side replace the ones taken from the screen and the state.
        valoresEtiqueta(v, i);
    } else {
        if (m_entrada.especieVisivel) {
            set("ID_QUALIDADE_CARCACA",
                m_estacao.Q_QualidadeCarcaca.value(u"ID_QUALIDADE_CARCACA"));
            set("ID_TIPIFICACAO_GADO", m_estacao.Q_SiglaTipificacao.value(u"ID_TIPIFICACAO_GADO"));
            set("ID_ESPECIE_GADO", m_estacao.Q_Especie.value(u"ID_ESPECIE_GADO"));
        }
        // The code of what was read, not what the label box shows now.
        if (modoLeitor())
            set("ETIQUETA_RASTREABILIDADE",
                m_pesagem.sujeito.lida() ? m_pesagem.sujeito.codigo : m_entrada.etiqueta);
    }
    return {};
}

// 4.11 Address, consumed box, production place.
void GravacaoPesagem::valoresDeOrigem(ValoresPesagem& v, const QVariant& novaCaixa) {
    const ProductionEntryContext& ctx = m_estacao.context();
    auto set = [&v](const char* name, const QVariant& value) {
        v.insert(QString::fromLatin1(name), value);
    };
    // Labels of a rack bring their own address, set in valoresEtiqueta, so it must not be
    // overwritten here. Otherwise the address kept in the state wins in the reader modes, and the
    // one on screen serves when there is none.
    if (!gancheiraDeEtiquetas()) {
        if (modoLeitor() && st.id_endereco_almoxarifado != 0)
            set("ID_ENDERECO_ALMOXARIFADO", qlonglong(st.id_endereco_almoxarifado));
        else
            set("ID_ENDERECO_ALMOXARIFADO", m_entrada.endereco);
    }
    // On the scale no box is read: only a container's own box is consumed.
    if (m_entrada.formaEntrada == Balanca && !m_pesagem.caixaDeContainer)
        m_caixa = 0;
    st.id_lote_entrada = static_cast<double>(m_caixa);
    // The order of the cases decides which box is consumed. In a reader mode with box 70 read and
    // box 81 just made for a quarter, 70 is stored. On the scale m_caixa is 0 by now, so 81 is
    // stored. With neither, the box is null.
    if (modoLeitor() && m_caixa != 0)
        set("ID_LOTE_ENTRADA", m_caixa);
    else if (!novaCaixa.isNull())
        set("ID_LOTE_ENTRADA", novaCaixa);
    else
        set("ID_LOTE_ENTRADA", m_caixa != 0 ? QVariant(m_caixa) : nulo());
    set("ID_LOCAL_PRODUCAO", ctx.UsandoLocalProducao() ? QVariant(ctx.LocalProducao()) : nulo());
}

// 4.12, 4.13 The production day (in yield mode work before the start of the
// day belongs to the day before) and the station.
void GravacaoPesagem::valoresDoDia(ValoresPesagem& v, const QDateTime& horaServidor) {
    // With a day starting at 05:00, a weighing at 02:30 on the 11th is stored as the 10th at
    // 02:30: one day is taken off and the time stays. Without yield mode the server's time is
    // stored unchanged.
    if (st.utiliza_rendimento == 1) {
        v.insert(QStringLiteral("DATA_MOVIMENTO"),
                 pertenceAoDiaAnterior(m_estacao.Q_Parametros.value(u"HORA_INICIO_DIA").toString(),
                                       horaServidor.toString(QStringLiteral("HH:mm")))
                     ? horaServidor.addDays(-1)
                     : horaServidor);
        v.insert(QStringLiteral("ID_PARAMETRO_LOTE"), seNaoZero(st.id_parametro_lote));
    } else {
        v.insert(QStringLiteral("DATA_MOVIMENTO"), horaServidor);
    }
    v.insert(QStringLiteral("NOME_TERMINAL"), st.nomeTerminal);
}

// 4.15 Container, rods, the line's address for a quarter.
void GravacaoPesagem::valoresDoRecipiente(ValoresPesagem& v) {
    auto set = [&v](const char* name, const QVariant& value) {
        v.insert(QString::fromLatin1(name), value);
    };
    const db::Dataset& recipiente = m_estacao.Q_RecipienteIndustrial;
    // The dataset may keep a current row while its panel is hidden, so the row counts only if the
    // container was on screen at the confirmation.
    if (recipiente.isOpen() && recipiente.currentRow() >= 0 && m_entrada.recipienteVisivel) {
        set("ID_RECIPIENTE_INDUSTRIAL", recipiente.value(u"ID_RECIPIENTE_INDUSTRIAL"));
        set("PESO_RECIPIENTE", recipiente.value(u"PESO"));
    }
    set("QTDE_VARA", m_entrada.varas);
    set("TARA_TOTAL_VARA", st.vTaraTotalVara);
    // Replaces the address set by valoresDeOrigem, so this has to run after it: where the product
    // makes automatic quarters, the line's own address is stored.
    if (m_quarteioAutomatico == 1)
        set("ID_ENDERECO_ALMOXARIFADO", m_estacao.context().linha(u"ID_ENDERECO_ALMOXARIFADO"));
    set("ID_TABELA_PCP_TENDAL", seNaoZero(st.id_tabela_pcp_tendal));
}

// 4.16 The piece, its by-product entry and, after the last piece, the next
// number and the order's destination (H.5), in one exchange (the next piece
// reads the number again before it records).
void GravacaoPesagem::grava(int i, const ValoresPesagem& valores) {
    db::Database& db = m_estacao.database();
    // The pieces of a box that holds several are one box consumed once.
    ValoresPesagem v = valores;
    const QVariant caixa = v.value(QStringLiteral("ID_LOTE_ENTRADA"));
    // Compares with the last box recorded. If pieces 1 and 2 both come from box 70, piece 1
    // consumes it and piece 2 goes with CAIXA_CONSUMIDA 1, so that the box is not taken from stock
    // twice.
    if (!caixa.isNull() && !m_caixaConsumida.isNull()
        && caixa.toLongLong() == m_caixaConsumida.toLongLong())
        v.insert(QStringLiteral("CAIXA_CONSUMIDA"), 1);
    db::Query capote(db, Q_PesagemCapote);
    // Bound to this piece's key now, before the state moves to the next piece's key further down.
    capote.bind(QStringLiteral("P_ID_PESAGEM_DESOSSA"), qlonglong(st.id_pesagem_desossa));
    // Holds pointers to queries local to this method, so Q_PrincipalGrava has to be called inside
    // the block where those queries live.
    std::vector<db::Query*> seguintes;
    if (!m_pesagem.caixaDeContainer)
        seguintes.push_back(&capote);
    if (i == m_pesagem.N) {
        db::Query proximo = m_estacao.consultaNumeroCarcaca();
        // Stays open with its rows until the new ones are in: a failed
        // piece leaves the destination as it was.
        db::Dataset& verificaDestino = m_estacao.Q_VerificaDestino;
        verificaDestino.bind(QStringLiteral("ID_ORDEM_PRODUCAO"),
                             m_estacao.Q_OrdemProducao.value(u"ID_ORDEM_PRODUCAO"));
        // Kept in a member, unlike the number query beside it, so that its rows outlast this call.
        db::Query& d = m_destino.emplace(verificaDestino.query());
        seguintes.push_back(&proximo);
        seguintes.push_back(&d);
        Q_PrincipalGrava(db, v, seguintes);
        // Leaves the state showing the number after the last piece recorded, ready for the next
        // weighing.
        m_estacao.numeroCarcacaLido(proximo);
    } else {
        // The next piece's key with this one's recording.
        db::Query proximoId = db::ConsultaProximoSequencial(db, kSequenciaPesagem);
        seguintes.push_back(&proximoId);
        Q_PrincipalGrava(db, v, seguintes);
        // Moved on after the recording has succeeded, so a failure leaves the state with the key
        // of the piece that failed. The last piece asks for no new key and its own stays in the
        // state.
        st.id_pesagem_desossa = proximoId.value(0).toDouble();
    }
    if (!caixa.isNull())
        m_caixaConsumida = caixa;
}

void GravacaoPesagem::leQuarteioAutomatico(db::Query& q) {
    // No row counts as 0, that is, no automatic quarter.
    m_quarteioAutomatico = q.next() ? q.value(0).toInt() : 0;
    m_quarteioAutomaticoLido = true;
}

// The quarter and box values of 4.4; a negative product tare is refused.
Resultado<> GravacaoPesagem::valoresQuarteio(ValoresPesagem& v, QVariant& novaCaixa) {
    db::Database& db = m_estacao.database();
    const ProductionEntryContext& ctx = m_estacao.context();
    const db::Dataset& numeroEtiqueta = m_estacao.Q_ParametroNumeroEtiqueta;
    auto set = [&v](const char* name, const QVariant& value) {
        v.insert(QString::fromLatin1(name), value);
    };
    {
        // The three keys come from sequences, which do not take numbers back on rollback. A
        // refusal further down or a failed confirmation therefore leaves gaps in the quarter, box
        // and box-number series.
        db::Query q(db, Q_ChavesQuarteio);
        q.exec();
        q.next();
        set("ID_QUARTEIO", q.value(u"ID_QUARTEIO"));
        novaCaixa = q.value(u"ID_LOTE_ENTRADA");
        set("ID_LOTE_ENTRADA_QUARTEIO", novaCaixa);
        // The plant's box numbering; the station's quarters end in the line.
        set("NUMERO_CAIXA",
            db::montaNumeroCaixa(q.value(u"SEQUENCIAL_CAIXA").toLongLong(),
                                 numeroEtiqueta.value(u"FORMATO_NUMERO_CAIXA").toString(),
                                 numeroEtiqueta.value(u"IMPRIME_EMPRESA").toInt() == 1,
                                 ctx.linha(u"ID_LINHA_PRODUCAO")));
    }
    const db::Dataset& le = m_estacao.Q_LoteEntrada;
    // The box read earlier becomes part of the new quarter, so its data is copied in while
    // Q_LoteEntrada still holds it. If the flag is set but no box is loaded, the quarter is
    // recorded without a composition.
    if (st.LeuProdutoCompostoBalanca && le.isOpen() && le.rowCount() > 0) {
        set("PRODUTO_COMPOSTO", 1);
        set("ID_LOTE_ENTRADA_COMPOSTO", le.value(u"ID_LOTE_ENTRADA"));
        set("ESPECIE_MOVIMENTO_COMPOSICAO", le.value(u"ESPECIE_MOVIMENTO"));
        set("NUMERO_CAIXA_COMPOSICAO", le.value(u"NUMERO_CAIXA"));
        set("TIPO_MOVIMENTO_COMPOSICAO", le.value(u"TIPO_MOVIMENTO"));
        set("PESO_COMPOSICAO", le.value(u"PESO"));
        set("ID_PARAMETRO_LOTE_COMPOSICAO", le.value(u"ID_PARAMETRO_LOTE"));
        set("QUANTIDADE_COMPOSICAO", le.value(u"QUANTIDADE"));
        set("ID_LINHA_PRODUCAO_COMPOSICAO", le.value(u"ID_LINHA_PRODUCAO"));
        set("CODIGO_ALMOXARIFADO_COMPOSICAO", le.value(u"CODIGO_ALMOXARIFADO"));
    }
    const db::Dataset& parametros = m_estacao.Q_Parametros;
    set("INSERE_QUARTEIO", 1);
    set("CODIGO_ALMOXARIFADO", ctx.linha(u"CODIGO_ALMOXARIFADO_PRODUCAO"));
    set("ID_CARCACA_PESAGEM", seNaoZero(st.id_carcaca_pesagem));
    set("TARA", m_entrada.taraExibida);
    set("ID_LINHA_PRODUCAO", ctx.linha(u"ID_LINHA_PRODUCAO"));
    set("FORMA_PESAGEM", QStringLiteral("Q"));
    set("TIPO_PECA", st.tipo_peca);
    set("TIPO_MOVIMENTO", parametros.value(u"TIPO_MOV_QUARTEIO_ENTRADA"));
    set("ESPECIE_MOVIMENTO", parametros.value(u"ESPECIE_RELACIONADA_QUARTEIO"));
    set("QUANTIDADE", 1);
    set("TIPO_EMBALAGEM", 1);

    db::Query q(db, Q_Tara);
    q.bind(QStringLiteral("SEQUENCIAL_PRODUTO"), qlonglong(m_pesagem.S))
        .bind(QStringLiteral("P_QTD_PC"), 1)
        .bind(QStringLiteral("P_QTD_CX"), 1)
        .exec();
    // Shelf life counts from the production date, not the server's clock, and ends at midnight: 10
    // May with 30 days gives 9 June. The packaging tare adds one individual pack per piece to one
    // collective pack, so 4 pieces at 0.05 with a collective pack of 0.3 give 0.5.
    q.next();
    set("DATA_VALIDADE",
        QDateTime(ctx.data().addDays(q.value(u"DIAS_VALIDADE").toInt()), QTime(0, 0)));
    set("TARA_EMBALAGEM", q.value(u"EMBALAGEM_INDIVIDUAL").toDouble() * m_pesagem.N
                              + q.value(u"EMBALAGEM_COLETIVA").toDouble());
    const double taraTotal = q.value(u"TARA_TOTAL").toDouble();
    // Zero is accepted, as a product may have no packaging. The refusal comes before grava, so
    // neither the quarter nor the weighing is written.
    if (taraTotal < 0) {
        st.v_erro = true;
        return Recusa{tr("Valor da tara do produto não pode ser menor que zero! Verifique no "
                         "cadastro do produto as embalagens cadastradas, embalagem "
                         "individual e coletiva!"),
                      20, Recusa::Janela::Painel};
    }
    set("TARA_TOTAL", taraTotal);
    set("TARA_CAIXA", q.value(u"PESO_EMBALAGEM"));
    set("CODIGO_SIF", numeroEtiqueta.value(u"SIF"));
    return {};
}

// 4.9 One label of a hook rack of several labels.
void GravacaoPesagem::valoresEtiqueta(ValoresPesagem& v, int i) {
    db::Database& db = m_estacao.database();
    auto set = [&v](const char* name, const QVariant& value) {
        v.insert(QString::fromLatin1(name), value);
    };
    // Called when the rack exists, so the pointer is not null. Piece i is matched to the label
    // whose ID_ETIQUETA is i, not to the row's position. Its row is made current because the value
    // calls below read the current row. The hook tare is shared equally: 8 over 4 labels stores 2
    // on each.
    db::Dataset& etq = *gancheiraDeEtiquetas();
    for (int r = 0; r < etq.rowCount(); ++r) {
        if (etq.rowValue(r, etq.fieldIndex(u"ID_ETIQUETA")).toInt() == i) {
            etq.setCurrentRow(r);
            break;
        }
    }
    set("SEQUENCIAL_PRODUTO", etq.value(u"SEQUENCIAL_PRODUTO"));
    set("ID_ORDEM_PRODUCAO", etq.value(u"ID_ORDEM_PRODUCAO"));
    if (m_entrada.especieVisivel) {
        set("ID_QUALIDADE_CARCACA", etq.value(u"ID_QUALIDADE"));
        set("ID_TIPIFICACAO_GADO", etq.value(u"ID_TIPIFICACAO"));
        set("ID_ESPECIE_GADO", etq.value(u"ID_ESPECIE"));
    }
    const QString codigo = etq.value(u"CODBAR_ETIQUETA").toString();
    set("ETIQUETA_RASTREABILIDADE", codigo);
    set("ID_CARCACA_PESAGEM", etq.value(u"ID_CARCACA_PESAGEM"));
    set("ID_ENDERECO_ALMOXARIFADO", etq.value(u"ID_ENDERECO_ALMOXARIFADO"));
    bool ok = false;
    // A null or unreadable record gives 0 or a failed conversion; both are stored as null rather
    // than as key 0.
    const qlonglong registro = etq.value(u"ID_REGISTRO_ABATE").toLongLong(&ok);
    set("ID_REGISTRO_ABATE", ok && registro != 0 ? QVariant(registro) : nulo());
    set("BANDA", etq.value(u"BANDA"));
    set("ATUALIZA_TARA_GANCHEIRA", 1);
    set("TARA_GANCHEIRA", m_entrada.taraGancheira / m_pesagem.N);

    // Runs once the label's row is current, since the carcass, side and code are taken from it.
    // valoresDeOrigem then stores the box found here.
    db::Query q(db, Q_RegistroQuarteio);
    q.bind(QStringLiteral("ID_REGISTRO_ABATE"), etq.value(u"ID_REGISTRO_ABATE"))
        .bind(QStringLiteral("TIPO_PECA"), st.tipo_peca)
        .bind(QStringLiteral("BANDA"), etq.value(u"BANDA"))
        .bind(QStringLiteral("NUMERO_CAIXA"), codigo)
        .exec();
    // Each label's own quarter box, or none: never an earlier label's.
    m_caixa = q.next() ? q.value(u"ID_LOTE_ENTRADA").toLongLong() : 0;
    st.id_lote_entrada = static_cast<double>(m_caixa);

    // In yield mode each label's species has to be allowed for the user and lot, because the
    // labels of one rack may differ in species.
    if (st.utiliza_rendimento == 1) {
        db::Query lote(db, Q_Lote);
        lote.bind(QStringLiteral("CODIGO_EMPRESA"), m_estacao.empresa())
            .bind(QStringLiteral("USUARIO"), st.Usuario_conectado)
            .bind(QStringLiteral("ID_ESPECIE_GADO"), etq.value(u"ID_ESPECIE"))
            .bind(QStringLiteral("ID_PARAMETRO_LOTE"), qlonglong(st.id_parametro_lote))
            .bind(QStringLiteral("UTILIZA_RENDIMENTO"), st.utiliza_rendimento)
            .bind(QStringLiteral("ID_FAMILIA"), m_estacao.context().ordem(u"ID_FAMILIA"))
            .exec();
        // This method returns nothing, so the refusal leaves as an exception. executa does not
        // catch it; the caller of executa has to.
        if (lote.isEmpty())
            throw RecusaAbortada(
                Recusa{tr("Lote Informado não permitido para o usuário ou Espécie de Gado "
                          "código %1. Checar Cadastro de permissões do Lote e Espécies de "
                          "Gado!!!")
                           .arg(etq.value(u"ID_ESPECIE").toString()),
                       20});
    }
}

// 4.12 The product against the yield parameters and the order's family.
Resultado<> GravacaoPesagem::familiasDoRendimento() {
    db::Database& db = m_estacao.database();
    const ProductionEntryContext& ctx = m_estacao.context();
    const QString& produto = m_entrada.produto;
    // The weight shown in the refusal message is the first piece's, whichever piece is being
    // checked.
    const double P = m_pesagem.pecas.empty() ? 0 : m_pesagem.pecas.front();
    // With reader and scale together and a known piece type, this check decides alone: a match
    // returns at once and the order's family is not looked at. The statement reads a family's
    // traceability reference 9 as 2, so such a family accepts piece type 2.
    if (m_entrada.formaEntrada == LeitorEBalanca && st.tipo_peca != 0) {
        db::Query q(db, Q_ParametroRendimento);
        q.bind(QStringLiteral("TIPO_PECA"), st.tipo_peca)
            .bind(QStringLiteral("CODIGO_PRODUTO"), produto)
            .exec();
        if (!q.isEmpty())
            return {};
        QString familia;
        switch (st.tipo_peca) {
        case 1:
            familia = tr(" não pertence a família do Traseiro!. Verifique nos Parâmetros de "
                         "Rendimento!!");
            break;
        case 2:
            familia =
                tr(" não pertence a família da PA!. Verifique nos Parâmetros de Rendimento!!");
            break;
        case 3:
            familia = tr(" não pertence a família do Dianteiro!. Verifique nos Parâmetros de "
                         "Rendimento!!");
            break;
        default:
            break;
        }
        st.Mensagem = mensagemPesagem(st, QString(), P);
        // Decides whether the label field gets the focus back after the refusal, which suits a
        // reader that types into that field.
        const bool leitor = m_estacao.leitorDoTeclado(m_entrada);
        regraLeitor();
        st.v_erro = true;
        Recusa r{tr("O produto %1 - %2").arg(produto, m_entrada.descricaoProduto) + familia, 14};
        if (leitor)
            r.foco = Campo::Etiqueta;
        r.janela = Recusa::Janela::Liberacao;
        return r;
    }
    const QVariant familia = ctx.ordem(u"ID_FAMILIA");
    const db::Dataset& le = m_estacao.Q_LoteEntrada;
    // True when no box is loaded or the one loaded is not tied to an order item. A box that is
    // tied to one skips the family check below.
    const bool semItemDeOrdem =
        !le.isOpen() || le.rowCount() == 0 || le.value(u"ID_ITEM_TABELA_PCP").isNull();
    // The family is not checked when the order has none, its operation is "R", the movement form
    // is "S", or the check was already made for this weighing.
    if (familia.isNull() || ctx.ordem(u"OPERACAO").toString() == u"R"
        || st.vFormaMovimentacao == u"S" || !semItemDeOrdem || m_pesagem.familiaVerificada)
        return {};
    db::Query q(db, Q_Familia);
    q.bind(QStringLiteral("ID_FAMILIA"), familia)
        .bind(QStringLiteral("CODIGO_PRODUTO"), produto)
        .exec();
    if (!q.isEmpty())
        return {};
    st.Mensagem = mensagemPesagem(st, QString(), P);
    regraLeitor();
    regraGancheira();
    st.v_erro = true;
    Recusa r{tr("Produto não permitido porque não pertence à Família %1!")
                 .arg(ctx.ordem(u"DESC_FAMILIA").toString()),
             12};
    r.janela = Recusa::Janela::Liberacao;
    r.foco = Campo::Lote;
    // Besides showing the release window and sending the operator to the lot field, this refusal
    // asks for the weighing to be stopped.
    r.paraPesagem = true;
    return r;
}

// In the reader modes the search is limited to the box being consumed, and cancelled boxes and
// reversed quarters do not count. Box 0 drops that limit, so in the other modes a shipped box of
// the same carcass side and piece is enough to refuse.
bool GravacaoPesagem::caixaExpedida() {
    db::Query q(m_estacao.database(), Q_CaixaExpedida);
    q.bind(QStringLiteral("ID_REGISTRO_ABATE"), qlonglong(st.id_registro_abate))
        .bind(QStringLiteral("BANDA"), st.banda)
        .bind(QStringLiteral("TIPO_PECA"), st.tipo_peca)
        .bind(QStringLiteral("CODIGO_EMPRESA"), m_estacao.empresa())
        .bind(QStringLiteral("ID_LOTE_ENTRADA"), modoLeitor() ? m_caixa : 0)
        .exec();
    return !q.isEmpty();
}

// The codes to check against labels already weighed: the whole rack, or the one label read. Other
// subjects, such as a typed weight, give an empty list, and lePeca then leaves the check out.
QStringList GravacaoPesagem::etiquetasDeCarcaca() const {
    QStringList etiquetas;
    if (const db::Dataset* etq = gancheiraDeEtiquetas()) {
        const int campo = etq->fieldIndex(u"CODBAR_ETIQUETA");
        for (int r = 0; r < etq->rowCount(); ++r)
            etiquetas << etq->rowValue(r, campo).toString();
    } else if (m_pesagem.sujeito.tipo == NaBalanca::Tipo::Etiqueta && modoLeitor()) {
        etiquetas << m_pesagem.sujeito.codigo;
    }
    return etiquetas;
}

// The multi-label hook rack of the label summary, when one is being weighed.
db::Dataset* GravacaoPesagem::gancheiraDeEtiquetas() const {
    // The other methods use a null result as the sign of an ordinary weighing. A rack of one piece
    // counts as ordinary and goes by the state and the screen. Since this needs reader and scale
    // together, plain scale mode never gets the label branches.
    if (m_pesagem.caixaDeContainer || m_entrada.formaEntrada != LeitorEBalanca
        || m_entrada.pecasGancheira <= 1)
        return nullptr;
    return m_estacao.etiquetasDaGancheira();
}

} // namespace desossa::production::station

// The confirmation of a weighing: the entry checks, the weight of each piece,
// the product's weight range, and the recording of the pieces in one
// transaction, followed by the station's reset for the next weighing.
#include "ConfirmationRules.h"
#include "RecordingStatement.h"
#include "StationMessages.h"
#include "StationQueries.h"

#include "db/Database.h"
#include "db/Error.h"
#include "db/Query.h"
#include "db/SessionHelpers.h"
#include "db/Statement.h"
#include "devices/ScaleConnections.h"
#include "production/ProductionEntryContext.h"
#include "production/TF_MensagensPesagemDesossa.h"
#include "production/TF_PesagemDesossaDetalhe.h"
#include "ui/common/DialogService.h"
#include "ui/common/ExceptionRouter.h"
#include "ui/common/TF_Mensagem.h"
#include "ui/common/TNumEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSerialPort>
#include <QSpinBox>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <optional>

namespace desossa::production {

namespace {

// Read with the checks only when the order has an ID_TABELA_PCP. A SITUACAO of C makes
// verificacoes refuse the weighing as belonging to a concluded order; a key that finds no row lets
// it go on.
const db::Statement Q_TabelaPcp{"Confirma.Q_TabelaPcp",
                                "SELECT SITUACAO FROM KALDO_PCP.TABELA_PCP\n"
                                " WHERE ID_TABELA_PCP = CAST(:ID_TABELA_PCP AS bigint)"};

// Lots the user may weigh into for the species (and, in yield mode, the
// order's family); one lot when a lot parameter was chosen.
const db::Statement Q_Lote{
    "Confirma.Q_Lote",
    "SELECT L.NUMERO_LOTE, L.DESCRICAO, L.CODIGO_EMPRESA, L.ORIGEM, L.OPERACAO,\n"
    "       COUNT(*) OVER () QUANTIDADE\n"
    "  FROM KALDO_PCP.PARAMETRO_LOTE L\n"
    " WHERE L.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS integer)\n"
    "   AND EXISTS (SELECT 1 FROM KALDO_PCP.PARAMETRO_LOTE_USUARIO U\n"
    "                WHERE U.ID_PARAMETRO_LOTE = L.ID_PARAMETRO_LOTE\n"
    "                  AND U.USUARIO LIKE CAST(:USUARIO AS varchar))\n"
    "   AND EXISTS (SELECT 1 FROM KALDO_PCP.PARAMETRO_LOTE_ESPECIE E\n"
    "                WHERE E.ID_PARAMETRO_LOTE = L.ID_PARAMETRO_LOTE\n"
    "                  AND E.ID_ESPECIE_GADO = CAST(:ID_ESPECIE_GADO AS bigint))\n"
    "   AND (CAST(:ID_PARAMETRO_LOTE AS bigint) = 0\n"
    "        OR L.ID_PARAMETRO_LOTE = CAST(:ID_PARAMETRO_LOTE AS bigint))\n"
    "   AND (CAST(:UTILIZA_RENDIMENTO AS integer) <> 1\n"
    "        OR EXISTS (SELECT 1 FROM KALDO_PCP.FAMILIA_LOTE F\n"
    "                    WHERE F.ID_PARAMETRO_LOTE = L.ID_PARAMETRO_LOTE\n"
    "                      AND F.ID_FAMILIA = CAST(:ID_FAMILIA AS bigint)))"};

// Live boxes of the not-reversed quarter of a carcass side and piece, or of
// the quarter with that box number and no piece type.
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

// Only when the company generates stock at slaughter.
const db::Statement Q_VerificaQuarteioAutomatico{
    "Confirma.Q_VerificaQuarteioAutomatico",
    "SELECT KALDO_PCP.PKG_REGRA_QUARTEIO_AUTOMATICO_PRODUTO_QUARTEIO_AUTOMATICO(\n"
    "           P.SEQUENCIAL_PRODUTO) QUARTEIO_AUTOMATICO,\n"
    "       P.SEQUENCIAL_PRODUTO, P.CODIGO_PRODUTO\n"
    "  FROM KALDO_VEN.PRODUTO P\n"
    " WHERE P.CODIGO_PRODUTO = CAST(:CODIGO_PRODUTO AS varchar)\n"
    "   AND EXISTS (SELECT 1 FROM KALDO.CONFIG_KALDO C WHERE C.GERAR_ESTOQUE_ABATE = 'X')"};

// Keys and box number of a quarter the station generates.
const db::Statement Q_ChavesQuarteio{
    "Confirma.ChavesQuarteio",
    "SELECT NEXTVAL('KALDO_PCP.SQ_QUARTEIO') ID_QUARTEIO,\n"
    "       NEXTVAL('KALDO_PCP.SQ_LOTE_ENTRADA') ID_LOTE_ENTRADA,\n"
    "       CONCAT(KALDO.FORMATAR_NUMERO_MASCARA(NEXTVAL('KALDO_PCP.SQ_NUMERO_CAIXA'),\n"
    "                  COALESCE(NULLIF(CAST(:FORMATO_NUMERO_CAIXA AS text), ''), '00000000')),\n"
    "              CASE WHEN CAST(:IMPRIME_EMPRESA AS integer) = 1\n"
    "                   THEN KALDO.FORMATAR_NUMERO_MASCARA(CAST(:ID_LINHA_PRODUCAO AS numeric),"
    " '000')\n"
    "              END) NUMERO_CAIXA"};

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

// Only the presence of a row counts: familiasDoRendimento refuses the piece when the product's
// material is not among the raw materials of the order's family.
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

// One sequence feeds every piece. The first key is drawn with the check reads and each further one
// with the recording of the piece before it.
const QString kSequenciaPesagem = QStringLiteral("KALDO_PEC.SQ_PESAGEM_DESOSSA");
// Held as a plain statement so that limpeza can send it together with the station's refresh
// queries. It is used only when the transaction has no failed statement in it.
const db::Statement Q_Commit{"Confirma.Commit", "COMMIT"};

// Taken before the first piece reads its number, held to the end of the
// transaction: two stations on one order never take the same number.
const db::Statement Q_TravaNumeracao{
    "Confirma.Q_TravaNumeracao",
    "SELECT KALDO_PEC.PKG_PESAGEM_DESOSSA_TRAVA_NUMERACAO(CAST(:ID_ORDEM_PRODUCAO AS numeric))"};

// Takes the key of the piece recorded just before it in the same exchange, so it must stay behind
// the piece's own insert.
const db::Statement Q_PesagemCapote{
    "Confirma.Q_PesagemCapote", "SELECT KALDO_PEC.PKG_PESAGEM_DESOSSA_INSERIR_REGISTRO_CAPOTE(\n"
                                "           CAST(:P_ID_PESAGEM_DESOSSA AS numeric))"};

// The platform's silent abort: caught like any failure of the recording.
struct Abortado : std::exception {
    // Thrown by valoresEtiqueta once it has shown its own message. The catch in grava then handles
    // it like a database failure, with the rollback and the general error window.
    const char* what() const noexcept override { return "Operation aborted"; }
};

// Writes the fewest digits that read back as the same number and never an exponent, so keys kept
// in a double stay readable in the log: 12.5 gives 12.5 and 1234567 gives 1234567.
QString numeroGeral(double v) {
    return QString::number(v, 'f', QLocale::FloatingPointShortest);
}

// "##,##0.00"
QString pesoFormatado(double v) {
    // The locale is fixed to English whatever the machine uses, so 1234.5 shows as 1,234.50 on
    // every station.
    return QLocale(QLocale::English).toString(v, 'f', 2);
}

// An invalid QVariant, for which isNull is true. It marks a value as explicitly absent, as opposed
// to a name that is not set in the piece's values.
QVariant nulo() {
    return {};
}

QVariant seNaoZero(double v) {
    return v != 0 ? QVariant(qlonglong(v)) : QVariant();
}

// True for the two modes in which a label is read. The rules for the reader, the consumed box and
// the address all depend on it.
bool modoLeitor(int mode) {
    return mode == TF_PesagemDesossaDetalhe::Leitor
           || mode == TF_PesagemDesossaDetalhe::LeitorEBalanca;
}

// The entry mode as the weighing stores it.
QVariant valorFormaEntrada(int mode) {
    // The mode is the index, so the letters must keep the order of the mode constants: 0 gives B,
    // 1 gives M, 2 gives L and 3 gives A. With no mode chosen (-1) the result is null.
    static const char* const valores[] = {"B", "M", "L", "A"};
    return mode >= 0 && mode < 4 ? QVariant(QString::fromLatin1(valores[mode])) : QVariant();
}

// One confirmation, from the operator's request to the station's reset.
class Confirmacao {
public:
    // The device settings and the entry mode are copied once and stay fixed for the whole
    // confirmation, even when events processed on the way change the screen. The station and its
    // state are references and can change between two steps.
    Confirmacao(TF_PesagemDesossaDetalhe& station, bool doPacote)
        : s(station)
        , st(station.state())
        , db(station.database())
        , ctx(station.context())
        , p(station.balancas().parametroPeriferico)
        , pacoteBalanca(doPacote)
        , mode(station.formaEntrada()) {}

    // Each stage returns false to end the confirmation, after doing whatever the refusal needs.
    // The order matters: later stages use what earlier ones read or computed, such as the rows of
    // the check reads, N and P.
    void run() {
        if (inicio() && verificacoes() && pesoEPecas() && loteDoRendimento() && limites())
            gravaOuDescarta();
        // Also runs after a refusal, since the reader field and the scale link have to be set up
        // again either way. Only an exception that leaves one of the stages skips it.
        passoFinal();
    }

private:
    // How the recording ends. Cauda leads to the tail, after a success and also after a failure
    // that was caught; Final skips the tail because a piece was refused and its refusal has
    // already set the station's flags.
    enum class Saida { Cauda, Final };

    // --- Rules shared by the refusals ---------------------------------
    void regraLeitor() {
        // Flags a reader error only when CheckBox2 is ticked, the mode reads labels and the reader
        // type is L. passoFinal looks at the flag under scale protocol 1.
        if (s.CheckBox2->isChecked() && modoLeitor(mode) && p.TipoLeitor == u"L")
            st.erroUSB = true;
    }
    void regraGancheira() {
        // Marks the hook rack's label as failed, but only while a rack is being read; outside of
        // that the call does nothing.
        if (st.lendo_gancheira)
            st.erroEtqGancheira = true;
    }
    // A refusal with the error sound, in the large window at size 27.
    void recusa(const QString& text) {
        // Shows and flags the refusal, nothing more. The caller still has to return false and to
        // add regraLeitor or regraGancheira where they apply, which differs from one check to the
        // next.
        s.TocarSom(1);
        ui::MostraMensagem(text, 27);
        st.v_erro = true;
    }
    // The release window with "&Continuar" hidden: it can only be closed.
    void janelaLiberacao(const QString& text, int tamanho) {
        // The window is given st.Cancelou, which limites reads after showModal returns. The
        // callers fill st.Mensagem before they come here, because the log callback can run while
        // the window is still open.
        TF_MensagensPesagemDesossa janela(
            st.Cancelou, [this] { s.GravaLog(); }, &s, db.name());
        janela.setMensagem(text, tamanho);
        janela.B_Continuar->hide();
        janela.showModal();
    }
    // Builds the log text from the current key, number and first piece's weight, cut to 250
    // characters. With key 815, number 12 and weight 98.5 the prefix is followed by: ID_PESAGEM:
    // 815 NÚMERO: 12 PESO: 98.5
    QString mensagemPesagem(const QString& prefixo) const {
        return (prefixo + QStringLiteral(" ID_PESAGEM: ") + numeroGeral(st.id_pesagem_desossa)
                + QStringLiteral(" NÚMERO: ") + numeroGeral(st.numero_carcaca)
                + QStringLiteral(" PESO: ") + numeroGeral(P) + QLatin1Char(' '))
            .left(250);
    }

    // --- A. Start -------------------------------------------------------
    bool inicio() {
        // Posted, not called, so the station handles it when events are next processed. Qt owns
        // the event from here on and deletes it.
        if (s.estacao().controlaParadas())
            QCoreApplication::postEvent(&s, new QEvent(TF_PesagemDesossaDetalhe::EventoAtividade));
        // Protocol 1 needs two passes. The operator's request only asks the scale for a weight and
        // ends; the scale's answer then starts a second confirmation with pacoteBalanca true, and
        // that one records. Other settings go straight on to the checks.
        if (p.protocoloBalancaPrix != 1)
            return true;
        if (!pacoteBalanca) {
            // The weight is asked of the scale; its answer confirms again.
            if (s.estacao().pesagemAberta()) {
                // The second pass depends on this: gravaOuDescarta drops a weighing whose
                // Nova_Pesagem is false unless the weight is typed.
                st.Nova_Pesagem = true;
                st.Pesando = false;
                st.pedidoPesoPrix = true;
                QSerialPort* porta = s.balancas().ComPortBalanca();
                if (porta && porta->isOpen()) {
                    // Sent now: the scale link is attached again below.
                    porta->write(QByteArray(1, static_cast<char>(p.ComandoLeituraPrix)));
                    porta->flush();
                }
            } else {
                recusa(TF_PesagemDesossaDetalhe::tr("É Necessário abrir a pesagem! "));
                regraLeitor();
                regraGancheira();
            }
            // Ends the first pass in both cases, with the weight requested or with the weighing
            // not open. Nothing is checked or recorded until the scale's answer arrives.
            return false;
        }
        s.lblAguardandoPesagem->hide();
        // Lets the hidden label disappear from the screen before the checks, while clicks and key
        // presses stay queued.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return true;
    }

    // --- B. Checks --------------------------------------------------------
    // The reads of the checks (B, D and E) go to the server in one exchange
    // before them; the checks in between change none of their inputs.
    void leituraDasVerificacoes() {
        const QString produto = s.Edit3->text().trimmed();
        db::Batch leituras(db);
        // Counts the reads queued before the key, which makes it the key's position in the batch.
        // With the family, the order table and the gross weight queued at positions 0 to 2, lidas
        // is 3 and the key sits at position 3.
        int lidas = 0;
        // The queries are kept in members because later stages read their rows after this method
        // has returned. When the station has no family to check, lidaFamilia stays empty and is
        // passed on like that.
        if (std::optional<db::Query> familia = s.consultaFamiliaProduto(produto)) {
            leituras.add(lidaFamilia.emplace(std::move(*familia)));
            ++lidas;
        }
        const QVariant tabela = ctx.ordem(u"ID_TABELA_PCP");
        if (!tabela.isNull()) {
            lidaTabela.emplace(db, Q_TabelaPcp);
            leituras.add(lidaTabela->bind(QStringLiteral("ID_TABELA_PCP"), tabela));
            ++lidas;
        }
        // A blank lot field leaves lidoLote empty, and loteDoRendimento takes that as its sign
        // that no lot was entered. The query is therefore not sent with a blank lot.
        if (usaLoteDoRendimento() && !s.Edit4->text().trimmed().isEmpty()) {
            lidoLote.emplace(db, Q_Lote);
            // An ID_PARAMETRO_LOTE of 0 leaves the lots unrestricted by the query.
            // UTILIZA_RENDIMENTO is 1 whenever this point is reached, so the lot must also belong
            // to the order's family.
            lidoLote->bind(QStringLiteral("CODIGO_EMPRESA"), s.empresa())
                .bind(QStringLiteral("USUARIO"), st.Usuario_conectado)
                .bind(QStringLiteral("ID_ESPECIE_GADO"), s.Q_Especie.value(u"ID_ESPECIE_GADO"))
                .bind(QStringLiteral("ID_PARAMETRO_LOTE"), qlonglong(st.id_parametro_lote))
                .bind(QStringLiteral("UTILIZA_RENDIMENTO"), st.utiliza_rendimento)
                .bind(QStringLiteral("ID_FAMILIA"), ctx.ordem(u"ID_FAMILIA"));
            leituras.add(*lidoLote);
            ++lidas;
        }
        // Read for every confirmation, even with a blank product, whose refusal only comes later
        // in verificacoes. limites uses the first two columns of the row.
        lidoPesoBruto.emplace(db, station::Q_PesoBruto);
        leituras.add(lidoPesoBruto->bind(QStringLiteral("CODIGO_PRODUTO"), produto));
        ++lidas;
        // The weighing's key (E.3) is drawn here too; it counts as drawn only
        // when the checks reach E.
        lidoId.emplace(db::ConsultaProximoSequencial(db, kSequenciaPesagem));
        leituras.add(*lidoId);
        try {
            leituras.exec();
        } catch (...) {
            // Only a failure of the key's own read is turned into the sequence error. A failure of
            // an earlier read goes on unchanged, so its real cause is not hidden.
            if (leituras.failedAt() == lidas)
                throw db::proximoSequencialRecusado(kSequenciaPesagem);
            throw;
        }
    }
    bool usaLoteDoRendimento() const {
        // Decides both whether the lot is read and whether it is judged. The two must agree: if
        // loteDoRendimento used a wider condition, a lot that was never read would be refused as
        // not entered.
        return st.utiliza_rendimento == 1 && ctx.ordem(u"ORIGEM").toString() != u"T";
    }

    bool verificacoes() {
        const QString produto = s.Edit3->text().trimmed();
        // Must come before the checks: they look at lidaFamilia and lidaTabela, and the later
        // stages at the lot, the gross weight and the key.
        leituraDasVerificacoes();
        if (!s.VerificaProdutoRecepcao(produto, s.Q_OrdemProducao.value(u"ID_ORDEM_PRODUCAO"),
                                       s.Q_OrdemProducao.value(u"ID_TABELA_PCP"))) {
            // The code read counts as the last confirmed one although nothing was recorded. Unlike
            // the other refusals, this one sets no error flag here.
            st.vUltimoCodigoBarraConfirmado = st.CodBarra;
            return false;
        }
        // Clears a block that a cancelled weight window may have left from an earlier weighing.
        st.PermiteGravar = true;
        if (!s.familiaProdutoConfere(produto, lidaFamilia)) {
            regraLeitor();
            st.v_erro = true;
            return false;
        }
        // In stock control version 1 with yield mode that check is the
        // order family's raw-material check of the recording.
        familiaVerificada = st.versaoControleEstoque == 1 && st.utiliza_rendimento == 1
                            && !ctx.ordem(u"ID_FAMILIA").isNull();
        // An order without a table has nothing to test. A table that returns no row passes too, as
        // only the value C refuses.
        if (lidaTabela) {
            if (lidaTabela->next() && lidaTabela->value(0).toString() == u"C") {
                recusa(TF_PesagemDesossaDetalhe::tr(
                    "Operação não Permitida! Ordem de Produção já conclúida! "));
                regraLeitor();
                regraGancheira();
                return false;
            }
        }
        // With the label panel visible, an empty label field is refused when the field can take
        // the focus or when the reader is not in USB mode. With a USB reader and a field that
        // cannot take the focus, an empty field passes.
        if ((podeFocar(s.Edit6) || !st.leitor_usb) && s.Edit6->text().trimmed().isEmpty()
            && s.Panel_Etiqueta->isVisible()) {
            recusa(TF_PesagemDesossaDetalhe::tr("Operação não Permitida! Realize a leitura da "
                                                "etiqueta antes de realizar a pesagem! "));
            regraLeitor();
            regraGancheira();
            return false;
        }
        // A pallet of this kind is recorded by confirmarPalletTendal, so the confirmation ends
        // here without using grava. It gets Peso_Gravar as it stands, before pesoEPecas could
        // replace it with the typed weight.
        if (st.vLendoPalletTendal) {
            s.confirmarPalletTendal(s.Edit6->text(), st.Peso_Gravar);
            return false;
        }
        // With reader and scale together something must identify the piece: a traceability label,
        // a composite product or a pallet grouped by lot. A UTILIZA_QUEBRA_FRIO_DESOSSA other than
        // 0 lifts the demand, while a null one counts as 0 and keeps it.
        if (mode == TF_PesagemDesossaDetalhe::LeitorEBalanca && !st.LeuEtiquetaRastreabilidade
            && !st.LeuProdutoCompostoBalanca && !st.vLendoPalletAgrupadoPorLote
            && s.Q_Parametros.value(u"UTILIZA_QUEBRA_FRIO_DESOSSA").toInt() == 0) {
            recusa(TF_PesagemDesossaDetalhe::tr(
                "É necessário informar o codigo de barras de rastreabilidade para a forma "
                "entrada Leitor/Balança!"));
            regraLeitor();
            return false;
        }
        // The counterpart of the check above: a composite product's label has been read, but the
        // mode is not the one that weighs it on the scale.
        if (st.LeuProdutoCompostoBalanca && mode != TF_PesagemDesossaDetalhe::LeitorEBalanca) {
            recusa(TF_PesagemDesossaDetalhe::tr(
                "É necessário informar a forma entrada Leitor/Balança para ler uma etiqueta de "
                "terceiro com produto composto!"));
            regraLeitor();
            regraGancheira();
            return false;
        }
        if (produto.isEmpty()) {
            recusa(TF_PesagemDesossaDetalhe::tr("É necessário informar o produto!"));
            regraLeitor();
            return false;
        }
        // grava disables confirming while it records, unless the weight is typed or scale protocol
        // 1 is used. A request that comes before it is enabled again ends here without a message
        // or an error flag.
        if (!s.estacao().confirmaHabilitado()) {
            st.vUltimoCodigoBarraConfirmado = st.CodBarra;
            return false;
        }
        if (mode < 0) {
            ui::MostraMensagem(
                TF_PesagemDesossaDetalhe::tr("Informe a \"Forma de Entrada\" para continuar !"),
                20);
            st.v_erro = true;
            return false;
        }
        if (modoLeitor(mode)) {
            // The slaughter date of the box is only checked when the destination's demands are
            // met. Either failure sets the error flag, and no further message is given here.
            if (!s.VerificaExigenciasDestino(QString::number(st.banda))
                || !s.VerificaDataAbateCaixa()) {
                st.v_erro = true;
                return false;
            }
        }
        return true;
    }

    // --- C. Weight and pieces --------------------------------------------
    bool pesoEPecas() {
        // Drops the log text of an earlier refusal, so that it cannot be taken for this
        // weighing's.
        st.Mensagem.clear();
        // In these modes, or with the manual weighing box ticked, the typed weight replaces
        // whatever Peso_Gravar held. In the scale modes without that box, the weight already in
        // the station's state is used.
        if (mode == TF_PesagemDesossaDetalhe::Manual || mode == TF_PesagemDesossaDetalhe::Leitor
            || s.ChkPesagemManual->isChecked())
            st.Peso_Gravar = s.Edit2->Value();
        W = st.Peso_Gravar;

        // The hook rack's count comes first, even in manual mode. A typed quantity loses its
        // decimals and is at least 1: 3.9 gives 3 pieces and 0 gives 1. In the remaining cases one
        // piece is recorded.
        if (s.cbGancheira->isChecked())
            N = s.SpinGancheira->value();
        else if (mode == TF_PesagemDesossaDetalhe::Manual && s.pnlQtdManual->isVisible())
            N = std::max(1, static_cast<int>(s.nEdtQtdManual->Value()));
        else
            N = 1;

        const bool industrial = ctx.ordem(u"ORIGEM").toString() == u"I";
        // An industrial order is exhausted only when nothing is left; other orders must still have
        // room for all N pieces. With 2 left and N = 3, an industrial order goes on and another
        // one does not. A null total reads as 0 and counts as exhausted.
        const bool esgotado =
            (!industrial && s.Q_Total.value(u"QTDE_RESTANTE_PRODUTO").toDouble() < N)
            || (industrial && s.Q_Total.value(u"RESTANTES").toDouble() <= 0);
        // Running out of pieces stops the weighing only under one of these two settings; otherwise
        // the order may be exceeded.
        if (esgotado
            && (s.Q_Parametros.value(u"EXIGE_PRODUTO_MATERIA_PRIMA_OP").toInt() == 1
                || st.versaoControleEstoque == 2)) {
            ui::MostraMensagem(TF_PesagemDesossaDetalhe::tr(
                                   "Operação não Permitida! Quantidade de peças esgotada! "),
                               27);
            // The rack's label is forgotten as well, and the field emptied and focused, so that
            // the operator can read a label again at once.
            if (st.lendo_gancheira) {
                regraGancheira();
                s.Edit6->setEnabled(true);
                s.Edit6->clear();
                s.Edit6->setFocus();
                st.CodBarra.clear();
            }
            st.Pesando = false;
            // Set here without the conditions of regraLeitor, so this refusal counts as a reader
            // error in every mode.
            st.erroUSB = true;
            st.v_erro = true;
            return false;
        }

        // A pallet grouped by lot is consumed through consumirLoteAgrupado with the whole weight.
        // Returning false then skips the weight limits, the recording and the tail.
        if (st.vLendoPalletAgrupadoPorLote) {
            if (s.ChkPesagemManual->isChecked())
                W = s.Edit2->Value();
            s.consumirLoteAgrupado(s.Edit6->text(), W);
            s.Edit6->clear();
            // This path does not reach the tail, which otherwise switches the USB reader back on,
            // so it is done here.
            if (s.CheckBox2->isChecked() && mode == TF_PesagemDesossaDetalhe::LeitorEBalanca
                && p.TipoLeitor == u"L")
                st.leitor_usb = true;
            if (s.Panel_Etiqueta->isVisible())
                s.Edit6->setFocus();
            return false;
        }

        // P, the first piece's weight, stands for the weighing in the limit test, in the log text
        // and in the check for a positive weight. An empty list gives P = 0, which gravaOuDescarta
        // discards.
        pecas = pesosDasPecas(W, N);
        P = pecas.empty() ? 0 : pecas.front();
        if (ctx.parametro_balanca() && st.arquivo_balanca.isEmpty()) {
            // The next weighing needs fresh settled readings.
            st.nPeso1 = 0;
            st.nPeso2 = 0;
            st.nPeso3 = 0;
        }
        return true;
    }

    // --- D. Lot (yield mode) ----------------------------------------------
    bool loteDoRendimento() {
        if (!usaLoteDoRendimento())
            return true;
        // Two different refusals: an empty lidoLote means the lot field was blank when the reads
        // were sent, while a query without rows means the lot does not suit this user, species or
        // family.
        if (!lidoLote) {
            recusaLote(TF_PesagemDesossaDetalhe::tr("É necessário informar o Lote!!!"), 20);
            return false;
        }
        if (lidoLote->isEmpty()) {
            recusaLote(TF_PesagemDesossaDetalhe::tr(
                           "Lote Inexistente ou não permitido para o usuário ou Espécie de Gado. "
                           "Checar Cadastro de Lote!!!"),
                       12);
            return false;
        }
        // The rows are read again without losing the operator's place. The saved row is held to
        // the new last row: row 4 with 3 rows left becomes row 2, and with no rows left it becomes
        // -1.
        if (mode != TF_PesagemDesossaDetalhe::Leitor && s.Q_LoteEntrada.isOpen()) {
            const int row = s.Q_LoteEntrada.currentRow();
            s.Q_LoteEntrada.close();
            s.Q_LoteEntrada.open();
            s.Q_LoteEntrada.setCurrentRow(std::min(row, s.Q_LoteEntrada.rowCount() - 1));
        }
        return true;
    }
    void recusaLote(const QString& text, int tamanho) {
        // The log text and the reader flags are set before the window opens, since the window
        // processes events and can write the log while it is up. v_erro follows once it has
        // closed.
        s.SpeedButton10Click();
        s.Edit4->setFocus();
        // This weighing's key is not drawn yet: the log shows the one drawn
        // last at this station (0 before the first).
        st.Mensagem = mensagemPesagem(QString());
        s.TocarSom(1);
        regraLeitor();
        regraGancheira();
        janelaLiberacao(text, tamanho);
        st.v_erro = true;
    }

    // --- E. Weight limits ---------------------------------------------------
    bool limites() {
        const QString produto = s.Edit3->text().trimmed();
        {
            // The first column is the average weight the limits are built on and the second the
            // key stored as SEQUENCIAL_PRODUTO. A product that is not found leaves both at 0.
            db::Query& q = *lidoPesoBruto;
            const bool achou = q.next();
            A = achou ? q.value(0).toDouble() : 0;
            S = achou ? q.value(1).toDouble() : 0;
        }
        st.PesoMedioProduto = A;
        const LimitesPeso faixa =
            limitesPeso(A, s.Q_Parametros.value(u"LIMITE_PESO_MINIMO").toDouble(),
                        s.Q_Parametros.value(u"LIMITE_PESO_MAXIMO").toDouble());
        st.PesoMinimo = faixa.minimo;
        st.PesoMinimoBalanca = faixa.minimo;
        // From here on the log texts carry this weighing's own key. A double holds whole numbers
        // exactly up to 9007199254740992, so the later cast to qlonglong gives the same key back.
        st.id_pesagem_desossa = lidoId->value(0).toDouble();

        // No range test for typed and reader-only weighings, nor for a hook rack with several
        // pieces. A rack with a single piece is tested like any other scale weight.
        const bool semTeste = mode == TF_PesagemDesossaDetalhe::Manual
                              || mode == TF_PesagemDesossaDetalhe::Leitor
                              || (s.cbGancheira->isChecked() && N != 1);
        const Limite limite = semTeste ? Limite::Dentro : testaLimite(P, faixa);
        if (limite == Limite::Dentro) {
            st.PermiteGravar = true;
            return true;
        }
        s.SpeedButton10Click();
        const QString text =
            limite == Limite::Acima
                ? TF_PesagemDesossaDetalhe::tr("Peso Inválido !!! %1 acima do peso máximo %2")
                      .arg(pesoFormatado(P), pesoFormatado(faixa.maximo))
                : TF_PesagemDesossaDetalhe::tr("Peso Inválido !!! %1 abaixo do peso mínimo %2")
                      .arg(pesoFormatado(P), pesoFormatado(faixa.minimo));
        st.Mensagem = mensagemPesagem(QStringLiteral("PESO INVÁLIDO -"));
        s.TocarSom(1);
        st.v_erro = true;
        regraLeitor();
        janelaLiberacao(text, 16);
        // Cancelling does not end the confirmation here: the method still returns true, and
        // gravaOuDescarta sees PermiteGravar false, discards the weighing and runs the tail.
        st.PermiteGravar = !st.Cancelou;
        return true;
    }

    // --- G. Decide, H. Record -----------------------------------------------
    void gravaOuDescarta() {
        // A weighing is discarded when it is neither new nor typed, when the limit window was
        // cancelled, or when the weight is not above zero. The station still gets its number
        // refreshed and its tail.
        if ((!st.Nova_Pesagem && !s.ChkPesagemManual->isChecked()) || !st.PermiteGravar || P <= 0) {
            s.AtualizaNumeroCarcaca();
            cauda();
            return;
        }
        // After a refused piece the tail is left out, but limpeza has already run inside grava, so
        // the inputs are cleared in that case too.
        const Saida saida = grava();
        if (saida == Saida::Cauda)
            cauda();
    }

    // True while a hook rack or pallet is being read. The transaction then belongs to that
    // reading: grava neither starts it nor rolls it back, and limpeza does not commit it.
    bool leituraDona() const { return st.lendo_gancheira || st.lendo_pallet; }

    Saida grava() {
        bool recusadaNoLaco = false;
        bool falhou = false;
        try {
            // BEGIN goes with the piece's first reads; a statement that an
            // event processed meanwhile runs would carry it and be inside.
            if (!db.inTransaction() && !leituraDona())
                db.startTransactionWithNextStatement();
            // Marks this weight as used. A second confirmation of the same scale weight is then
            // discarded by gravaOuDescarta, until something opens a new weighing.
            st.Nova_Pesagem = false;
            s.estacao().setConfirmaHabilitado(s.ChkPesagemManual->isChecked()
                                              || p.protocoloBalancaPrix == 1);
            // Timers and device data may be handled here, though not clicks or keys. A
            // confirmation triggered that way is turned back by m_confirmando.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            // Counts from 1 because i is also the ID_ETIQUETA of the rack's label; the piece's
            // weight is found at i - 1.
            for (int i = 1; i <= N; ++i) {
                // A refusal does not undo the pieces before it. If piece 3 of 5 is refused, pieces
                // 1 and 2 stay and are committed by limpeza, the rest are not tried, and gravou
                // stays false.
                if (!gravaPeca(i)) {
                    recusadaNoLaco = true;
                    // The pieces before it took numbers.
                    if (i > 1)
                        s.AtualizaNumeroCarcaca();
                    break;
                }
            }
            if (!recusadaNoLaco)
                aposUltimaPeca();
        } catch (...) {
            // A thrown error, unlike a refusal, takes back all pieces of this confirmation when it
            // owns the transaction. The message is read first, so nothing that happens in the
            // rollback can replace it.
            falhou = true;
            const QString erro = ui::exceptionText(std::current_exception());
            if (!leituraDona()) {
                try {
                    if (db.inTransaction())
                        db.rollback();
                } catch (...) {
                    // A lost connection has nothing left to roll back.
                }
            }
            try {
                // The numbers of the pieces taken back are free again.
                s.AtualizaNumeroCarcaca();
            } catch (...) {
                // Without a connection the number stays as it was.
            }
            ui::showError(erro + QLatin1Char('\n')
                              + TF_PesagemDesossaDetalhe::tr(
                                  "Problemas ao confirmar processo. Processo cancelado!"),
                          QStringLiteral(".:: Erro ::."));
        }
        // Runs after success, refusal and failure alike. It also does the commit, so up to this
        // point nothing in a transaction begun here is final.
        limpeza(falhou);
        return recusadaNoLaco ? Saida::Final : Saida::Cauda;
    }

    // One piece; false after a refusal (the pieces before it stay).
    bool gravaPeca(int i) {
        // Gathers the piece's values by name, and only the call to Q_PrincipalGrava at the end
        // writes them. Each refusal on the way returns before that, so a refused piece leaves no
        // row of its own.
        ValoresPesagem v;
        auto set = [&v](const char* name, const QVariant& value) {
            v.insert(QString::fromLatin1(name), value);
        };
        // Null unless a rack of several labels is being weighed. When it is set, the carcass data
        // comes from the label of each piece; otherwise it comes from the station's state.
        const db::Dataset* etq = gancheiraDeEtiquetas();

        // The piece's reads go to the server in one exchange: 4.2 (once per
        // confirmation), 4.1, the number of 4.5 and the server time of 4.13.
        std::optional<db::Query> automatico;
        if (!quarteioAutomaticoLido) {
            automatico.emplace(db, Q_VerificaQuarteioAutomatico);
            automatico->bind(QStringLiteral("CODIGO_PRODUTO"), s.Edit3->text().trimmed());
            // On the scale the quarter lookup depends on its answer.
            if (mode == TF_PesagemDesossaDetalhe::Balanca) {
                automatico->exec();
                leQuarteioAutomatico(*automatico);
                automatico.reset();
            }
        }
        // 4.1 The quarter of this carcass side and piece, if it exists.
        // On the scale with no automatic quarter, what it finds is not used:
        // no box is consumed and no quarter made.
        std::optional<db::Query> quarteio;
        if (mode != TF_PesagemDesossaDetalhe::Balanca || quarteioAutomatico == 1) {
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
        // The lock lasts until the transaction ends, so the first piece takes it for all the
        // others.
        if (!numeracaoTravada) {
            trava.emplace(db, Q_TravaNumeracao);
            trava->bind(QStringLiteral("ID_ORDEM_PRODUCAO"),
                        s.Q_OrdemProducao.value(u"ID_ORDEM_PRODUCAO"));
        }
        db::Query numeroPeca = s.consultaNumeroCarcaca();
        db::Query agora = db::ConsultaDataHoraServidor(db);
        {
            db::Batch leituras(db);
            if (automatico)
                leituras.add(*automatico);
            if (quarteio)
                leituras.add(*quarteio);
            // The lock has to stand before the number in the batch. Read the other way round, the
            // number could be one that another station is about to use.
            if (trava)
                leituras.add(*trava);
            leituras.add(numeroPeca).add(agora).exec();
        }
        // Set only after the exchange has succeeded; an exception above leaves it false.
        numeracaoTravada = true;
        if (automatico)
            leQuarteioAutomatico(*automatico);
        // Stays null when the quarter was not looked up or not found. That allows the automatic
        // quarter below and leaves the choice of box to the row of Q_LoteEntrada.
        QVariant caixaQuarteio;
        if (quarteio && quarteio->next())
            caixaQuarteio = quarteio->value(u"ID_LOTE_ENTRADA");
        // 4.3
        if (st.id_lote_entrada == 0 && !caixaQuarteio.isNull())
            st.id_lote_entrada = caixaQuarteio.toDouble();
        // Last choice for the consumed box: a box the station already holds comes first, then the
        // quarter's box, then the current row of Q_LoteEntrada. A value of 0 means none so far.
        if (st.id_lote_entrada == 0 && s.Q_LoteEntrada.isOpen() && s.Q_LoteEntrada.rowCount() > 0)
            st.id_lote_entrada = s.Q_LoteEntrada.value(u"ID_LOTE_ENTRADA").toDouble();

        // 4.4 Automatic quarter.
        QVariant novaCaixa;
        // A quarter is generated only when none exists, the product is quartered automatically and
        // the movement form is not S. Its box key comes back in novaCaixa and is linked to the
        // piece further down.
        if (caixaQuarteio.isNull() && quarteioAutomatico == 1 && st.vFormaMovimentacao != u"S") {
            if (!valoresQuarteio(v, novaCaixa))
                return false;
        } else {
            set("INSERE_QUARTEIO", 0);
        }

        // 4.5, 4.6
        s.numeroCarcacaLido(numeroPeca);
        // The server's time, not the station's, dates the movement, so stations whose clocks
        // differ still agree on the production day.
        const QDateTime horaServidor = agora.value(u"Data").toDateTime();
        set("SEQUENCIAL_PRODUTO", qlonglong(S));
        set("NUMERO", st.numero_carcaca);
        set("ID_PESAGEM_DESOSSA", qlonglong(st.id_pesagem_desossa));
        set("ID_ORDEM_PRODUCAO", s.Q_OrdemProducao.value(u"ID_ORDEM_PRODUCAO"));
        set("USUARIO", st.Usuario_conectado);
        set("FORMA_ENTRADA", valorFormaEntrada(mode));
        set("ETIQUETA_RASTREABILIDADE", nulo());

        // 4.7 Tares.
        const double taraGancheira = s.edtTaraGancheira->Value();
        // A tare of exactly zero is accepted; only a negative one stops the piece, before anything
        // of it is written.
        if (taraGancheira < 0) {
            recusaTara(s,
                       TF_PesagemDesossaDetalhe::tr(
                           "Valor da tara gancheira não pode ser menor que zero!"),
                       s.edtTaraGancheira);
            return false;
        }
        if (s.NumEdit1->Value() < 0) {
            recusaTara(s,
                       TF_PesagemDesossaDetalhe::tr(
                           "Valor da tara carretilha não pode ser menor que zero!"),
                       s.NumEdit1);
            return false;
        }
        set("TARA_CARRETILHA", s.NumEdit1->Value());
        set("TARA_BALANCIM", s.edtTaraBalancim->Value());
        // The whole hook tare is stored only for a single piece. For a rack of labels
        // valoresEtiqueta stores an equal share instead: a tare of 6 over 4 pieces gives 1.5 each.
        if (N <= 1)
            set("TARA_GANCHEIRA", taraGancheira);
        set("TARA_CARRETILHA_PRODUTO", st.tara_carretilha_produto);
        set("TARA_GANCHEIRA_PRODUTO", st.tara_gancheira_produto);

        // 4.8
        set("ID_REGISTRO_ABATE", modoLeitor(mode) && st.id_registro_abate != 0
                                     ? QVariant(qlonglong(st.id_registro_abate))
                                     : nulo());
        set("PESO", pecas.at(static_cast<size_t>(i - 1)));
        // Only the sides 1 and 2 are passed on; with another value BANDA is not set here.
        if (st.banda == 1 || st.banda == 2)
            set("BANDA", st.banda);

        // 4.9, 4.10
        if (etq) {
            // Must come after the values above, because the label replaces some of them, such as
            // the product, the order and the side.
            if (!valoresEtiqueta(v, i, taraGancheira))
                return false;
        } else {
            if (s.pnlDadosEspecie->isVisible()) {
                set("ID_QUALIDADE_CARCACA", s.Q_QualidadeCarcaca.value(u"ID_QUALIDADE_CARCACA"));
                set("ID_TIPIFICACAO_GADO", s.Q_SiglaTipificacao.value(u"ID_TIPIFICACAO_GADO"));
                set("ID_ESPECIE_GADO", s.Q_Especie.value(u"ID_ESPECIE_GADO"));
            }
            if (modoLeitor(mode))
                set("ETIQUETA_RASTREABILIDADE", s.Edit6->text());
        }

        // 4.11 Address, consumed box, production place.
        const QVariant enderecoEscolhido =
            s.DBLookupComboBox4->currentIndex() >= 0 ? s.DBLookupComboBox4->currentData() : nulo();
        // A rack label has already brought its own address. For other pieces the address read with
        // the label wins over the one chosen in the list, but only in the reader modes.
        if (!etq) {
            if (modoLeitor(mode) && st.id_endereco_almoxarifado != 0)
                set("ID_ENDERECO_ALMOXARIFADO", qlonglong(st.id_endereco_almoxarifado));
            else
                set("ID_ENDERECO_ALMOXARIFADO", enderecoEscolhido);
        }
        // A weighing on the scale alone consumes no box, so a box picked up from the open rows is
        // dropped. The piece is then linked to the generated quarter's box or to none.
        if (mode == TF_PesagemDesossaDetalhe::Balanca)
            st.id_lote_entrada = 0;
        // In the reader modes the consumed box is stored. Failing that, it is the box of the
        // quarter just generated, and otherwise null.
        if (modoLeitor(mode) && st.id_lote_entrada != 0)
            set("ID_LOTE_ENTRADA", qlonglong(st.id_lote_entrada));
        else if (!novaCaixa.isNull())
            set("ID_LOTE_ENTRADA", novaCaixa);
        else
            set("ID_LOTE_ENTRADA", seNaoZero(st.id_lote_entrada));
        set("ID_LOCAL_PRODUCAO",
            ctx.UsandoLocalProducao() ? QVariant(ctx.LocalProducao()) : nulo());

        // 4.12, 4.13 Yield families and the production day.
        if (st.utiliza_rendimento == 1) {
            // Only in yield mode can the movement date move back. When the server's hour still
            // belongs to the previous production day, one day is taken off and the time is kept:
            // 10 May 02:30 becomes 9 May 02:30.
            if (!familiasDoRendimento())
                return false;
            set("DATA_MOVIMENTO",
                pertenceAoDiaAnterior(s.Q_Parametros.value(u"HORA_INICIO_DIA").toString(),
                                      horaServidor.toString(QStringLiteral("HH:mm")))
                    ? horaServidor.addDays(-1)
                    : horaServidor);
            set("ID_PARAMETRO_LOTE", seNaoZero(st.id_parametro_lote));
        } else {
            set("DATA_MOVIMENTO", horaServidor);
        }
        set("NOME_TERMINAL", st.nomeTerminal);

        // 4.14 A box of this side and piece that was shipped.
        if (st.id_registro_abate != 0 && caixaExpedida()) {
            // Reached before the piece is written. With CheckBox2 ticked the label field is also
            // emptied and focused below, ready for another label.
            s.TocarSom(1);
            mostraRecusa(
                s, TF_PesagemDesossaDetalhe::tr("Esta etiqueta ja foi expedida no sistema!!"), 20);
            regraLeitor();
            regraGancheira();
            if (s.CheckBox2->isChecked()) {
                s.Edit6->setEnabled(true);
                s.Edit6->clear();
                s.Edit6->setFocus();
            }
            st.v_erro = true;
            return false;
        }

        // 4.15 Container, rods, the line's address for a quarter.
        if (s.Q_RecipienteIndustrial.isOpen() && s.Q_RecipienteIndustrial.currentRow() >= 0
            && s.pnlRecipienteIndustrial->isVisible()) {
            set("ID_RECIPIENTE_INDUSTRIAL",
                s.Q_RecipienteIndustrial.value(u"ID_RECIPIENTE_INDUSTRIAL"));
            set("PESO_RECIPIENTE", s.Q_RecipienteIndustrial.value(u"PESO"));
        }
        set("QTDE_VARA", s.edtVaras->Value());
        set("TARA_TOTAL_VARA", st.vTaraTotalVara);
        // Replaces the address set above with the production line's, so it must come later. It
        // depends on the product being quartered automatically, whether or not a new quarter was
        // made for this piece.
        if (quarteioAutomatico == 1)
            set("ID_ENDERECO_ALMOXARIFADO", ctx.linha(u"ID_ENDERECO_ALMOXARIFADO"));
        set("ID_TABELA_PCP_TENDAL", seNaoZero(st.id_tabela_pcp_tendal));

        // 4.16 The piece, its by-product entry and, after the last piece, the
        // next number and the order's destination (H.5), in one exchange (the
        // next piece reads the number again before it records).
        db::Query capote(db, Q_PesagemCapote);
        // Bound now because the key is replaced below once another piece follows.
        capote.bind(QStringLiteral("P_ID_PESAGEM_DESOSSA"), qlonglong(st.id_pesagem_desossa));
        if (i == N) {
            db::Query proximo = s.consultaNumeroCarcaca();
            // Stays open with its rows until the new ones are in: a failed
            // piece leaves the destination as it was.
            s.Q_VerificaDestino.bind(QStringLiteral("ID_ORDEM_PRODUCAO"),
                                     s.Q_OrdemProducao.value(u"ID_ORDEM_PRODUCAO"));
            // Kept in a member until aposUltimaPeca opens the dataset with its result, after the
            // loop has ended without a refusal.
            db::Query& d = destino.emplace(s.Q_VerificaDestino.query());
            Q_PrincipalGrava(db, v, {&capote, &proximo, &d});
            s.numeroCarcacaLido(proximo);
        } else {
            // The next piece's key with this one's recording.
            db::Query proximoId = db::ConsultaProximoSequencial(db, kSequenciaPesagem);
            Q_PrincipalGrava(db, v, {&capote, &proximoId});
            // Each piece needs its own key. The first came from limites, and this one serves the
            // next turn of the loop.
            st.id_pesagem_desossa = proximoId.value(0).toDouble();
        }
        return true;
    }

    void leQuarteioAutomatico(db::Query& q) {
        // No row means that the company does not generate stock at slaughter or that the product
        // is unknown; both count as not automatic. The answer is kept for the remaining pieces.
        quarteioAutomatico = q.next() ? q.value(0).toInt() : 0;
        quarteioAutomaticoLido = true;
    }

    // The quarter and box values of 4.4; false after the negative tare refusal.
    bool valoresQuarteio(ValoresPesagem& v, QVariant& novaCaixa) {
        auto set = [&v](const char* name, const QVariant& value) {
            v.insert(QString::fromLatin1(name), value);
        };
        {
            db::Query q(db, Q_ChavesQuarteio);
            // The mask falls back to eight zeros when the setting is null or empty. Without
            // IMPRIME_EMPRESA the line suffix is null, which CONCAT leaves out, so the box number
            // is then the masked sequence alone.
            q.bind(QStringLiteral("FORMATO_NUMERO_CAIXA"),
                   s.Q_ParametroNumeroEtiqueta.value(u"FORMATO_NUMERO_CAIXA"))
                .bind(QStringLiteral("IMPRIME_EMPRESA"),
                      s.Q_ParametroNumeroEtiqueta.value(u"IMPRIME_EMPRESA").toInt())
                .bind(QStringLiteral("ID_LINHA_PRODUCAO"), ctx.linha(u"ID_LINHA_PRODUCAO"))
                .exec();
            // The statement has no FROM, so it gives exactly one row and the result needs no test.
            q.next();
            set("ID_QUARTEIO", q.value(u"ID_QUARTEIO"));
            novaCaixa = q.value(u"ID_LOTE_ENTRADA");
            set("ID_LOTE_ENTRADA_QUARTEIO", novaCaixa);
            set("NUMERO_CAIXA", q.value(u"NUMERO_CAIXA"));
        }
        // A composite product also records the box it came from, copied from the current row of
        // Q_LoteEntrada. Without such a row PRODUTO_COMPOSTO is not set.
        if (st.LeuProdutoCompostoBalanca && s.Q_LoteEntrada.isOpen()
            && s.Q_LoteEntrada.rowCount() > 0) {
            const db::Dataset& le = s.Q_LoteEntrada;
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
        set("INSERE_QUARTEIO", 1);
        set("CODIGO_ALMOXARIFADO", ctx.linha(u"CODIGO_ALMOXARIFADO_PRODUCAO"));
        set("ID_CARCACA_PESAGEM", seNaoZero(st.id_carcaca_pesagem));
        set("TARA", s.Label19->text().toDouble());
        set("ID_LINHA_PRODUCAO", ctx.linha(u"ID_LINHA_PRODUCAO"));
        set("FORMA_PESAGEM", QStringLiteral("Q"));
        set("TIPO_PECA", st.tipo_peca);
        set("TIPO_MOVIMENTO", s.Q_Parametros.value(u"TIPO_MOV_QUARTEIO_ENTRADA"));
        set("ESPECIE_MOVIMENTO", s.Q_Parametros.value(u"ESPECIE_RELACIONADA_QUARTEIO"));
        set("QUANTIDADE", 1);
        set("TIPO_EMBALAGEM", 1);

        db::Query q(db, Q_Tara);
        q.bind(QStringLiteral("SEQUENCIAL_PRODUTO"), qlonglong(S))
            .bind(QStringLiteral("P_QTD_PC"), 1)
            .bind(QStringLiteral("P_QTD_CX"), 1)
            .exec();
        // The expiry is the entry date plus the shelf life, at midnight: 10 March and 30 days give
        // 9 April. The packing tare counts the individual packing once per piece and the
        // collective one once: 0.05 for 4 pieces plus 0.30 gives 0.50.
        q.next();
        set("DATA_VALIDADE",
            QDateTime(ctx.data().addDays(q.value(u"DIAS_VALIDADE").toInt()), QTime(0, 0)));
        set("TARA_EMBALAGEM", q.value(u"EMBALAGEM_INDIVIDUAL").toDouble() * N
                                  + q.value(u"EMBALAGEM_COLETIVA").toDouble());
        const double taraTotal = q.value(u"TARA_TOTAL").toDouble();
        // A negative total can come from the packing in the product's record, hence the hint in
        // the message. The piece is refused before it is written, and the quarter and box keys
        // already drawn stay unused.
        if (taraTotal < 0) {
            mostraRecusa(s,
                         TF_PesagemDesossaDetalhe::tr(
                             "Valor da tara do produto não pode ser menor que zero! Verifique no "
                             "cadastro do produto as embalagens cadastradas, embalagem "
                             "individual e coletiva!"),
                         20);
            s.TocarSom(1);
            st.v_erro = true;
            return false;
        }
        set("TARA_TOTAL", taraTotal);
        set("TARA_CAIXA", q.value(u"PESO_EMBALAGEM"));
        set("CODIGO_SIF", s.Q_ParametroNumeroEtiqueta.value(u"SIF"));
        return true;
    }

    // 4.9 One label of a hook rack of several labels.
    bool valoresEtiqueta(ValoresPesagem& v, int i, double taraGancheira) {
        auto set = [&v](const char* name, const QVariant& value) {
            v.insert(QString::fromLatin1(name), value);
        };
        // Callers must have checked that gancheiraDeEtiquetas returns a dataset, as the result is
        // dereferenced at once.
        db::Dataset& etq = *gancheiraDeEtiquetas();
        // Moves the summary to the label whose ID_ETIQUETA is the piece's number. Every value
        // taken below comes from that current row.
        for (int r = 0; r < etq.rowCount(); ++r) {
            if (etq.rowValue(r, etq.fieldIndex(u"ID_ETIQUETA")).toInt() == i) {
                etq.setCurrentRow(r);
                break;
            }
        }
        set("SEQUENCIAL_PRODUTO", etq.value(u"SEQUENCIAL_PRODUTO"));
        set("ID_ORDEM_PRODUCAO", etq.value(u"ID_ORDEM_PRODUCAO"));
        if (s.pnlDadosEspecie->isVisible()) {
            set("ID_QUALIDADE_CARCACA", etq.value(u"ID_QUALIDADE"));
            set("ID_TIPIFICACAO_GADO", etq.value(u"ID_TIPIFICACAO"));
            set("ID_ESPECIE_GADO", etq.value(u"ID_ESPECIE"));
        }
        const QString codigo = etq.value(u"CODBAR_ETIQUETA").toString();
        set("ETIQUETA_RASTREABILIDADE", codigo);
        set("ID_CARCACA_PESAGEM", etq.value(u"ID_CARCACA_PESAGEM"));
        set("ID_ENDERECO_ALMOXARIFADO", etq.value(u"ID_ENDERECO_ALMOXARIFADO"));
        bool ok = false;
        // A slaughter record that is empty, not a number or 0 is stored as null.
        const qlonglong registro = etq.value(u"ID_REGISTRO_ABATE").toLongLong(&ok);
        set("ID_REGISTRO_ABATE", ok && registro != 0 ? QVariant(registro) : nulo());
        set("BANDA", etq.value(u"BANDA"));
        set("ATUALIZA_TARA_GANCHEIRA", 1);
        set("TARA_GANCHEIRA", taraGancheira / N);

        // Looked up again for the label now current. A box found here replaces the one in the
        // station's state, and gravaPeca stores it as the consumed box.
        db::Query q(db, Q_RegistroQuarteio);
        q.bind(QStringLiteral("ID_REGISTRO_ABATE"), etq.value(u"ID_REGISTRO_ABATE"))
            .bind(QStringLiteral("TIPO_PECA"), st.tipo_peca)
            .bind(QStringLiteral("BANDA"), etq.value(u"BANDA"))
            .bind(QStringLiteral("NUMERO_CAIXA"), codigo)
            .exec();
        if (q.next())
            st.id_lote_entrada = q.value(u"ID_LOTE_ENTRADA").toDouble();

        // The check before the recording used the species on screen. Each label of the rack can
        // carry its own species, so the lot's permission is tested again for each piece.
        if (st.utiliza_rendimento == 1) {
            db::Query lote(db, Q_Lote);
            lote.bind(QStringLiteral("CODIGO_EMPRESA"), s.empresa())
                .bind(QStringLiteral("USUARIO"), st.Usuario_conectado)
                .bind(QStringLiteral("ID_ESPECIE_GADO"), etq.value(u"ID_ESPECIE"))
                .bind(QStringLiteral("ID_PARAMETRO_LOTE"), qlonglong(st.id_parametro_lote))
                .bind(QStringLiteral("UTILIZA_RENDIMENTO"), st.utiliza_rendimento)
                .bind(QStringLiteral("ID_FAMILIA"), ctx.ordem(u"ID_FAMILIA"))
                .exec();
            if (lote.isEmpty()) {
                s.TocarSom(1);
                ui::MostraMensagem(
                    TF_PesagemDesossaDetalhe::tr(
                        "Lote Informado não permitido para o usuário ou Espécie de Gado código "
                        "%1. Checar Cadastro de permissões do Lote e Espécies de Gado!!!")
                        .arg(etq.value(u"ID_ESPECIE").toString()),
                    20);
                // An exception, not a false return: a refused piece would keep the ones before it,
                // while this sends the whole recording to the failure path of grava.
                throw Abortado();
            }
        }
        return true;
    }

    // 4.12 The product against the yield parameters and the order's family.
    bool familiasDoRendimento() {
        const QString produto = s.Edit3->text().trimmed();
        // With reader and scale and a known piece type, this test alone decides: a match returns
        // true without the order's family being looked at.
        if (mode == TF_PesagemDesossaDetalhe::LeitorEBalanca && st.tipo_peca != 0) {
            // The query treats the family reference 9 as 2, so a piece of type 2 matches families
            // with either value.
            db::Query q(db, Q_ParametroRendimento);
            q.bind(QStringLiteral("TIPO_PECA"), st.tipo_peca)
                .bind(QStringLiteral("CODIGO_PRODUTO"), produto)
                .exec();
            if (!q.isEmpty())
                return true;
            QString familia;
            // Only the end of the message depends on the piece type. With a type other than 1, 2
            // or 3 the refusal names just the product.
            switch (st.tipo_peca) {
            case 1:
                familia = TF_PesagemDesossaDetalhe::tr(
                    " não pertence a família do Traseiro!. Verifique nos Parâmetros de "
                    "Rendimento!!");
                break;
            case 2:
                familia = TF_PesagemDesossaDetalhe::tr(
                    " não pertence a família da PA!. Verifique nos Parâmetros de Rendimento!!");
                break;
            case 3:
                familia = TF_PesagemDesossaDetalhe::tr(
                    " não pertence a família do Dianteiro!. Verifique nos Parâmetros de "
                    "Rendimento!!");
                break;
            default:
                break;
            }
            st.Mensagem = mensagemPesagem(QString());
            s.TocarSom(1);
            // The same condition as regraLeitor, kept in a variable because the label field must
            // also be enabled and focused before the window opens.
            const bool leitor =
                s.CheckBox2->isChecked() && modoLeitor(mode) && p.TipoLeitor == u"L";
            regraLeitor();
            if (leitor) {
                s.Edit6->setEnabled(true);
                s.Edit6->setFocus();
            }
            janelaLiberacao(
                TF_PesagemDesossaDetalhe::tr("O produto %1 - %2").arg(produto, s.Label13->text())
                    + familia,
                14);
            st.v_erro = true;
            return false;
        }
        const QVariant familia = ctx.ordem(u"ID_FAMILIA");
        // True when there is no open box row or when the row has no order item of its own. A box
        // with an order item skips the family test below.
        const bool semItemDeOrdem = !s.Q_LoteEntrada.isOpen() || s.Q_LoteEntrada.rowCount() == 0
                                    || s.Q_LoteEntrada.value(u"ID_ITEM_TABELA_PCP").isNull();
        // The family is tested only when the order has one, its operation is not R, the movement
        // form is not S, the box has no order item and the check stage has not already made the
        // same test.
        if (familia.isNull() || ctx.ordem(u"OPERACAO").toString() == u"R"
            || st.vFormaMovimentacao == u"S" || !semItemDeOrdem || familiaVerificada)
            return true;
        db::Query q(db, Q_Familia);
        q.bind(QStringLiteral("ID_FAMILIA"), familia)
            .bind(QStringLiteral("CODIGO_PRODUTO"), produto)
            .exec();
        if (!q.isEmpty())
            return true;
        s.SpeedButton10Click();
        s.Edit4->setFocus();
        st.Mensagem = mensagemPesagem(QString());
        s.TocarSom(1);
        regraLeitor();
        regraGancheira();
        janelaLiberacao(
            TF_PesagemDesossaDetalhe::tr("Produto não permitido porque não pertence à Família %1!")
                .arg(ctx.ordem(u"DESC_FAMILIA").toString()),
            12);
        st.v_erro = true;
        return false;
    }

    bool caixaExpedida() {
        db::Query q(db, Q_CaixaExpedida);
        // An ID_LOTE_ENTRADA of 0 makes the query look at every box of this side and piece. The
        // reader modes narrow it to their own box when they have one.
        q.bind(QStringLiteral("ID_REGISTRO_ABATE"), qlonglong(st.id_registro_abate))
            .bind(QStringLiteral("BANDA"), st.banda)
            .bind(QStringLiteral("TIPO_PECA"), st.tipo_peca)
            .bind(QStringLiteral("CODIGO_EMPRESA"), s.empresa())
            .bind(QStringLiteral("ID_LOTE_ENTRADA"),
                  modoLeitor(mode) ? qlonglong(st.id_lote_entrada) : 0)
            .exec();
        return !q.isEmpty();
    }

    // H.5
    void aposUltimaPeca() {
        // Still inside the try of grava and before the commit: an exception from the calls below
        // takes back the pieces when this confirmation owns the transaction.
        gravou = true;
        if (s.pnlMensagem->isVisible())
            s.pnlMensagem->hide();
        // Read with the last piece, which every confirmation that gets here
        // recorded.
        if (destino)
            s.Q_VerificaDestino.open(destino->result());
        // Looks at the destination rows opened just above. The line's label has its own setting,
        // so one confirmation can print both, one or none.
        if (s.Q_VerificaDestino.value(u"IMPRIME_ETIQUETA").toInt() == 1)
            s.imprimirEtiquetaDestino();
        if (ctx.linha(u"LOCALIZA_OP_SAID_PROD_CODBARRA").toInt() == 1)
            s.imprimirEtiquetaLinha();
    }

    // The multi-label hook rack of the label summary, when one is being weighed.
    db::Dataset* gancheiraDeEtiquetas() const {
        // Needs the reader and scale mode and a rack set to more than one piece. Every other
        // weighing gets null and takes its data from the station's state.
        if (mode != TF_PesagemDesossaDetalhe::LeitorEBalanca || s.SpinGancheira->value() <= 1)
            return nullptr;
        return s.etiquetasDaGancheira();
    }

    // --- J. Clean-up --------------------------------------------------------
    void limpeza(bool falhou) {
        // The COMMIT goes with the station's refresh, in one exchange; a
        // transaction in error is rolled back by Database::commit instead.
        std::optional<db::Query> commit;
        // Pieces kept after a refusal are committed here as well, since a refusal does not count
        // as a failure. When a rack or pallet reading owns the transaction, the commit is left to
        // it.
        if (!falhou && db.inTransaction() && !leituraDona()) {
            if (db.inFailedTransaction()) {
                try {
                    db.commit();
                } catch (...) {
                    // Reported as a failed recording, so that the operator does not take pieces
                    // that were rolled back for recorded ones.
                    falhaNoCommit(std::current_exception());
                    falhou = true;
                }
            } else {
                // Not executed yet: it runs inside TestaNumeracaoPecas below. An empty commit
                // passes a null pointer, and only the refresh is done.
                commit.emplace(db, Q_Commit);
            }
        }
        if (s.ChkPesagemManual->isChecked() && st.leitor_usb) {
            s.Edit6->setEnabled(true);
            s.Edit6->setFocus();
        }
        s.fechaLeituraEtiquetas();
        s.Edit6->clear();
        st.CodBarra.clear();
        try {
            s.LimpaDados(false);
            s.TestaNumeracaoPecas(commit ? &*commit : nullptr);
        } catch (const TF_PesagemDesossaDetalhe::FalhaAntes& f) {
            // A commit that fails in the shared exchange shows up only here, after the inputs have
            // been cleared, and turns the weighing into a failure.
            falhaNoCommit(f.erro);
            falhou = true;
        } catch (...) {
            // After a failure the error has been shown; the station stays as
            // it is until the connection is back.
            if (!falhou)
                throw;
        }
        // cauda reads this to hold back sound 0 after a failure.
        falhouGravacao = falhou;
        // "Peso Confirmado!" once the weighing is kept.
        if (gravou && !falhou) {
            // Needs every piece recorded. When a later piece was refused gravou is false, and the
            // confirmation is not shown although the earlier pieces are kept.
            s.Label28->show();
            s.Timer1->start();
        }
        if (p.protocoloBalancaPrix == 1) {
            // Holds the thread for three seconds, in which no event is handled, before a new
            // weight can be confirmed.
            QThread::msleep(3000);
            s.estacao().setConfirmaHabilitado(true);
            s.lblAguardandoPesagem->show();
        }
    }

    // Nothing was kept: the operator hears and sees a failure.
    void falhaNoCommit(std::exception_ptr erro) {
        // The transaction may already be gone with the connection, so it is rolled back only when
        // one is really open. This comes before the message, so that no locks are held while the
        // window is up.
        if (db.isAttached() && db.inTransaction()) {
            try {
                db.rollback();
            } catch (...) {
            }
        }
        ui::showError(ui::exceptionText(erro) + QLatin1Char('\n')
                          + TF_PesagemDesossaDetalhe::tr(
                              "Problemas ao confirmar processo. Processo cancelado!"),
                      QStringLiteral(".:: Erro ::."));
        try {
            s.AtualizaNumeroCarcaca(); // the numbers taken are free again
        } catch (...) {
        }
    }

    // --- T. Tail -------------------------------------------------------------
    void cauda() {
        if (!falhouGravacao)
            s.TocarSom(0);
        // Cleared so that a later confirmation cannot pick up this weight again.
        st.Peso_Gravar = 0;
        // With a typed weight the next weighing is open at once: the field has the focus,
        // confirming is enabled and Nova_Pesagem is true. In the scale-only mode neither branch
        // applies.
        if (mode == TF_PesagemDesossaDetalhe::Manual || mode == TF_PesagemDesossaDetalhe::Leitor) {
            s.Edit2->setFocus();
            s.estacao().setConfirmaHabilitado(true);
            st.Nova_Pesagem = true;
        } else if (mode == TF_PesagemDesossaDetalhe::LeitorEBalanca) {
            // The next label reading starts the next weighing.
            s.estacao().setPesagemAberta(true);
            s.SpeedButton10Click();
            s.estacao().setAberturaHabilitada(false);
        }
        if (s.CheckBox2->isChecked() && modoLeitor(mode) && p.TipoLeitor == u"L")
            st.leitor_usb = true;
        // The next weighing with reader and scale must bring a label of its own, or verificacoes
        // refuses it.
        st.LeuEtiquetaRastreabilidade = false;
        // After a recording limpeza has already cleared CodBarra. After a discarded weighing
        // limpeza has not run, and the code just read is kept as the last confirmed one.
        st.vUltimoCodigoBarraConfirmado = st.CodBarra;
    }

    // --- F. Final step ---------------------------------------------------------
    void passoFinal() {
        // After an error under scale protocol 1 the station waits three seconds and then shows
        // itself ready for another weight. After a piece refused inside grava this wait comes on
        // top of the one in limpeza.
        if (p.protocoloBalancaPrix == 1 && (st.v_erro || st.erroUSB)) {
            QThread::msleep(3000);
            s.estacao().setConfirmaHabilitado(true);
            st.Pesando = true;
            s.lblAguardandoPesagem->show();
        }
        if (modoLeitor(mode) && p.TipoLeitor == u"L") {
            // The keyboard reader's field is armed again after every weighing.
            st.erroUSB = true;
            s.Edit6->setEnabled(true);
            s.Edit6->setFocus();
        }
        // Runs at the end of every pass that does not throw, including the first one of scale
        // protocol 1. That is why inicio flushes its weight request to the port before returning.
        s.balancas().ConectaBalanca(p, mode == TF_PesagemDesossaDetalhe::Balanca);
    }

    TF_PesagemDesossaDetalhe& s;
    StationState& st;
    db::Database& db;
    ProductionEntryContext& ctx;
    const devices::TParametrizacaoPeriferico p;
    const bool pacoteBalanca;
    const int mode;

    // The whole weight of the confirmation, before it is split into pieces.
    double W = 0;
    // The number of pieces; the loop in grava runs from 1 to this value.
    int N = 1;
    // The weight of the first piece, 0 when there is none.
    double P = 0;
    // The product's average weight, from which the limits are derived.
    double A = 0;
    // The product's key as read with the gross weight, cast to a whole number wherever it is
    // bound.
    double S = 0;
    // One weight per piece. gravaPeca reads it with at, so a list shorter than N throws and ends
    // in the failure path.
    std::vector<double> pecas;
    bool quarteioAutomaticoLido = false;
    std::optional<db::Query> lidoId; // the weighing's key, drawn with the check reads
    bool gravou = false;             // every piece recorded
    bool falhouGravacao = false;     // the recording or its commit failed
    bool numeracaoTravada = false;
    // For the lot and the order table, an empty member means that the read was not sent, which is
    // not the same as a read that found no rows.
    std::optional<db::Query> lidaFamilia;
    std::optional<db::Query> lidaTabela;
    std::optional<db::Query> lidoLote;
    std::optional<db::Query> lidoPesoBruto;
    std::optional<db::Query> destino;
    // Saves familiasDoRendimento a second reading of the same family rule for each piece.
    bool familiaVerificada = false;
    int quarteioAutomatico = 0;
};

} // namespace

void TF_PesagemDesossaDetalhe::B_ConfirmaClick(bool pacoteBalanca) {
    // The confirmation lets pending events run; one must not start inside
    // another.
    if (m_confirmando)
        return;
    // Goes back to false on every way out, exceptions included, so a failed confirmation does not
    // block the next one.
    const QScopedValueRollback guard(m_confirmando, true);
    // The object lives for this one call. What must outlast the confirmation is in the station's
    // state, and every new one starts with empty reads and flags.
    Confirmacao(*this, pacoteBalanca).run();
}

} // namespace desossa::production

// The validation of a raw-material box whose code the station holds
// (validarEtiqueta): the box found by the number its code carries, then
// checked in order (open return, quarter in "Leitor", SIF, found, weighed
// already, weight, surplus, pieces, product, slaughter record and date).
// Accepted, its product, weight and carcass are the weighing's.
#include "Estacao.h"
#include "StationQueries.h"

#include "Textos.h"

#include "db/Formats.h"
#include "db/Query.h"
#include "db/SessionHelpers.h"
#include "db/Statement.h"
#include "production/ProductionEntryContext.h"

namespace desossa::production::station {

namespace {

// Both ids must belong together: an order line of another table gives no row, and sif() then has
// nothing to compare with.
const db::Statement Q_SifDaOrdem{
    "Estacao.validarEtiqueta.sif",
    " SELECT /*PRG #5107*/ lmp.sif codigo_sif"
    "   FROM kaldo_pcp.ordem_producao lmp"
    "   JOIN kaldo_pcp.tabela_pcp op ON op.id_tabela_pcp = lmp.id_tabela_pcp"
    "  WHERE lmp.id_ordem_producao = CAST(:id_ordem_producao AS bigint)"
    "    AND op.id_tabela_pcp = CAST(:id_tabela_pcp AS bigint)"};

const db::Statement Q_VerificaPesagem{
    "Estacao.Q_VerificaPesagem",
    "SELECT ID_PESAGEM_DESOSSA FROM KALDO_PEC.PESAGEM_DESOSSA"
    " WHERE ID_LOTE_ENTRADA = CAST(:id_lote_entrada AS bigint) LIMIT 1"};

// The carcass data of the box number; the entry under validation first.
const db::Statement Q_CarcacaDaCaixa{
    "Estacao.validarEtiqueta.carcaca",
    "SELECT /*PRG#7794*/ L.id_lote_entrada, COALESCE(Q.id_carcaca_pesagem, 0) id_carcaca_pesagem,"
    "       q.banda, COALESCE(P.sobra_producao, 0) sobra_producao"
    "  FROM kaldo_pcp.Lote_Entrada L"
    "  LEFT JOIN kaldo_pcp.Quarteio Q ON Q.id_lote_entrada = L.id_lote_entrada"
    "  LEFT JOIN kaldo_pcp.parametro_lote P ON P.id_parametro_lote = L.id_parametro_lote"
    " WHERE L.numero_caixa = CAST(:numero_caixa AS varchar)"
    " ORDER BY L.id_lote_entrada = CAST(:id_lote_entrada AS bigint) DESC,"
    "          L.id_lote_entrada DESC"};

// Finds a box number that is tied to a hook rack and neither cancelled nor shipped; a null in
// those two columns counts as 0.
const db::Statement Q_VerificaEtqGancheira{
    "Estacao.Q_VerificaEtqGancheira",
    "SELECT ID_GANCHEIRA FROM KALDO_PCP.LOTE_ENTRADA\n"
    " WHERE NUMERO_CAIXA = CAST(:NUMERO_CAIXA AS varchar) AND ID_GANCHEIRA IS NOT NULL\n"
    "   AND COALESCE(CANCELADO, 0) = 0 AND COALESCE(EXPEDIDO, 0) = 0"};

// Makes the row whose key (first column) is the value the current one.
void posiciona(db::Dataset& lista, const QVariant& chave) {
    // A closed list, a null key or a key that is not found leaves the current row where it was.
    if (!lista.isOpen() || chave.isNull())
        return;
    for (int row = 0; row < lista.rowCount(); ++row) {
        // Compared as integers, so a key and a value held in different variant types still match.
        if (lista.rowValue(row, 0).toLongLong() == chave.toLongLong()) {
            lista.setCurrentRow(row);
            return;
        }
    }
}

// One validation; each step returns false when it ended the validation. The
// reading of a label (LerEtiquetaCaixa) checks more and starts or confirms
// the weighing of an accepted box.
class ValidacaoCaixa {
public:
    ValidacaoCaixa(Estacao& estacao, bool leitura)
        : m_leitura(leitura)
        , m_estacao(estacao)
        , st(estacao.state())
        , ctx(estacao.context())
        , vista(estacao.vista())
        , m_caixa(estacao.Q_LoteEntrada)
        , e(vista.entrada()) {}

    // The SIF of the box read (Q_LoteEntrada) is the order's; otherwise
    // refused (v_erro).
    bool sifPermitido() { return sif(); }

    // Runs the steps until one returns false. False means only that the validation is over: a
    // refusal returns it, but so does aceitaDireto() after taking the box.
    void executa() {
        using V = ValidacaoCaixa;
        // The order matters. The steps ahead of encontrada() must cope with no box at all, which
        // caixa() makes possible by giving null. carcaca() fills the product, carcass and surplus
        // data that sobra(), produto() and registroAbate() rely on.
        for (auto passo : {&V::abreCaixa, &V::devolucao, &V::rastreio, &V::quarteioNoLeitor,
                           &V::sif, &V::encontrada, &V::naoPesada, &V::validade, &V::bloqueio,
                           &V::recepcaoFisica, &V::aceitaDireto, &V::carcaca, &V::peso, &V::sobra,
                           &V::pecas, &V::produto, &V::registroAbate, &V::aceita}) {
            if (!(this->*passo)())
                break;
        }
        // Reached however the loop ended, so v_erro, and not the last step's result, tells whether
        // the box was refused. In manual weighing nothing is opened here.
        if (m_leitura && !e.pesagemManual && e.formaEntrada == LeitorEBalanca && !st.v_erro)
            abrePesagem();
    }

private:
    Q_DECLARE_TR_FUNCTIONS(desossa::production::TF_PesagemDesossaDetalhe)
    QVariant caixa(QStringView campo) const {
        // Without a box each field is null, which converts to 0 or an empty text, so steps can
        // read fields before the box is known to exist.
        return m_caixa.rowCount() > 0 ? m_caixa.value(campo) : QVariant();
    }
    bool comCaixa() const { return m_caixa.rowCount() > 0; }
    bool reclassifica() const {
        return ctx.parametros(u"RECLAS_PRODUTOS_ENTR_DESOSSA").toInt() != 0;
    }
    // B: the large message window's panel.
    bool recusa(const QString& texto, int tamanho) {
        // Returns false so that a step can refuse and end the validation in one return statement.
        m_estacao.recusa(m_estacao.recusaDeEtiqueta(texto, tamanho));
        return false;
    }
    // B': the message window's lines.
    bool recusaMensagem(const QString& texto, int tamanho) {
        Recusa r = m_estacao.recusaDeEtiqueta(texto, tamanho, Recusa::Janela::Mensagem);
        m_estacao.recusa(r);
        return false;
    }
    // The box's product on screen, unless the operator may reclassify and
    // already chose one.
    void mostraProduto() {
        const QString codigo = reclassifica() && !vista.entrada().produto.isEmpty()
                                   ? vista.entrada().produto
                                   : caixa(u"CODIGO_PRODUTO").toString();
        vista.mostraProduto(codigo, caixa(u"DESC_PRODUTO").toString());
    }

    // A. The box number, and the box.
    bool abreCaixa() {
        // Handed to numeroDaCaixa(), which gets the refusal back if the number belongs to a hook
        // rack. It finds nothing to object to outside a reading, or while a rack itself is being
        // read.
        const auto naGancheira = [this](const QString& numero) -> std::optional<Recusa> {
            if (!m_leitura || st.lendo_gancheira)
                return std::nullopt;
            db::Query q(m_estacao.database(), Q_VerificaEtqGancheira);
            q.bind(QStringLiteral("NUMERO_CAIXA"), numero).exec();
            if (!q.next())
                return std::nullopt;
            return m_estacao.recusaDeEtiqueta(
                tr("Operação não permitida.") + u'\r'
                    + tr(" A Etiqueta lida pertence à Gancheira %1 !").arg(q.value(0).toString()),
                24);
        };
        const Resultado<QString> numero =
            m_estacao.numeroDaCaixa(st.CodBarra, e.formaEntrada, naGancheira);
        if (!numero) {
            m_estacao.recusa(numero.recusa());
            return false;
        }
        // Closed before the new values are bound, and left open afterwards, since the remaining
        // steps take the box's fields from this dataset.
        m_caixa.close();
        m_caixa.bind(QStringLiteral("CODIGO_EMPRESA"), m_estacao.empresa());
        m_caixa.bind(QStringLiteral("NUMERO_CAIXA"), *numero);
        m_caixa.open();
        return true;
    }

    bool devolucao() { return !m_estacao.recusaDevolucaoEmAberto(); }

    // The order line follows one tracked reception: the box must come from it.
    bool rastreio() { return !m_leitura || !m_estacao.recusaRastreioDivergente(); }

    // The expiry and blocking refusals of a reading: the message window, the
    // reader armed again, no hook-rack mark.
    bool recusaDaLeitura(const QString& texto) {
        // The flag is saved before the refusal is built and put back before it is shown, so that
        // building it leaves no trace in erroEtqGancheira.
        const bool gancheira = st.erroEtqGancheira;
        Recusa r = m_estacao.recusaDeEtiqueta(texto, 20, Recusa::Janela::Mensagem);
        st.erroEtqGancheira = gancheira;
        m_estacao.recusa(r);
        return false;
    }

    bool validade() {
        if (!m_leitura)
            return true;
        const std::optional<QString> vencida = m_estacao.caixaVencida(st.vLendoPallet);
        // A text means the box has expired and is the message to show; no text means the step
        // passes.
        return !vencida || recusaDaLeitura(*vencida);
    }

    bool bloqueio() {
        if (!m_leitura)
            return true;
        const std::optional<QString> bloqueada = m_estacao.caixaBloqueada(st.vLendoPallet);
        return !bloqueada || recusaDaLeitura(*bloqueada);
    }

    bool recepcaoFisica() {
        if (!m_leitura)
            return true;
        const QVariant daOrdem = m_estacao.ordemAtual(u"ID_RECEPCAO_PRODUTO");
        const QVariant daCaixa = caixa(u"ID_RECEPCAO_PRODUTO");
        // An order without a reception takes boxes of any origin. With order 512, a box of 512
        // passes, one of 700 gets the first message and one with no reception gets the second.
        if (daOrdem.toLongLong() == 0 || daOrdem.toLongLong() == daCaixa.toLongLong())
            return true;
        if (!daCaixa.isNull())
            return recusa(tr("Esta etiqueta possui entrada de Recepção Física (%1) e a "
                             "matéria-prima Informada está com à ( %2) ")
                              .arg(daCaixa.toString(), daOrdem.toString()),
                          12);
        return recusa(tr("Esta etiqueta não possui entrada de Recepção Física e a matéria-prima "
                         "está com a Recepção ( %1) ")
                          .arg(daOrdem.toString()),
                      12);
    }

    // --- What a reading does with an accepted box ----------------------------
    // The box is what is on the scale now.
    void caixaAceita() {
        // Uses st.id_lote_entrada, so the step that accepts the box must have stored the id before
        // calling this.
        m_estacao.poeNaBalanca(NaBalanca::daLeitura(NaBalanca::Tipo::Caixa, st.CodBarra.trimmed(),
                                                    qlonglong(st.id_lote_entrada)));
    }
    void pecasDaCaixa() { vista.pecasDaCaixa(caixa(u"QUANTIDADE").toDouble()); }
    // "Leitor e Balança": the weighing of the box starts; otherwise it is
    // confirmed at once.
    void iniciaOuConfirma(bool abre) {
        // abre tells who starts the weighing. aceitaDireto() passes true and has it started here
        // if none is open; aceita() passes false and leaves the opening to the end of executa().
        if (e.formaEntrada == LeitorEBalanca) {
            vista.saiProduto();
            m_estacao.setAberturaHabilitada(true);
            if (abre && !m_estacao.pesagemAberta())
                vista.pressionaF1();
            return;
        }
        // The box read is the new weighing: a refusal before it (which clears
        // the inputs and disarms the station) must not make its confirmation
        // record nothing without a word.
        st.Nova_Pesagem = true;
        m_estacao.setConfirmaHabilitado(true);
        m_estacao.confirma();
    }
    // Does not ask whether a weighing is open, unlike iniciaOuConfirma(): the open mark is cleared
    // first and F1 is pressed in any case.
    void abrePesagem() {
        vista.saiProduto();
        m_estacao.setAberturaHabilitada(true);
        m_estacao.setPesagemAberta(false);
        vista.pressionaF1();
    }

    bool quarteioNoLeitor() {
        // All four conditions must hold for a refusal: the parameter is on, the entry form is
        // Leitor, the box has a quarter and stock control is version 1. A box that was not found
        // has a null quarter and passes on to encontrada().
        if (m_estacao.Q_Parametros.value(u"UTILIZA_QUEBRA_FRIO_DESOSSA").toInt() == 1
            && e.formaEntrada == Leitor && !caixa(u"ID_QUARTEIO").isNull()
            && st.versaoControleEstoque == 1)
            return recusa(tr("Essa etiqueta de quarteio só pode ser lida na opção Leitor/Balança!"),
                          18);
        return true;
    }

    // Also called alone through sifPermitido(), so it may not depend on what other steps have
    // done; it needs only Q_LoteEntrada already read.
    bool sif() {
        db::Query q(m_estacao.database(), Q_SifDaOrdem);
        q.bind(QStringLiteral("id_ordem_producao"), m_estacao.ordemAtual(u"ID_ORDEM_PRODUCAO"))
            .bind(QStringLiteral("id_tabela_pcp"), ctx.ordem(u"ID_TABELA_PCP"))
            .exec();
        const QString daOrdem = q.next() ? q.value(0).toString() : QString();
        const QString daCaixa = caixa(u"CODIGO_SIF").toString();
        // Refuses only when both numbers are known and differ. If the order is "1234", a box with
        // "1234" or with no SIF passes and one with "77" does not.
        if (daOrdem.isEmpty() || !comCaixa() || daCaixa.isEmpty() || daCaixa == daOrdem)
            return true;
        // This refusal is put together without recusaDeEtiqueta(), so the error flags are set by
        // hand. executa() reads v_erro before it opens a weighing.
        st.erroUSB = true;
        st.v_erro = true;
        Recusa r{tr("Não é permitido gravar o SIF %1!").arg(daCaixa) + u'\r'
                     + tr("O lote de Matéria-Prima %1, da Ordem de Produção %2 pertence ao SIF "
                          "%3!")
                           .arg(ctx.ordem(u"ID_ORDEM_PRODUCAO").toString(),
                                ctx.ordem(u"ID_TABELA_PCP").toString(), daOrdem),
                 25};
        m_estacao.recusa(r);
        return false;
    }

    bool encontrada() {
        // Stored before the test for a missing box, so that an unknown label resets these to 0,
        // empty and false instead of leaving the values of the box read before.
        st.v_apuracao_quantidade_expedida = caixa(u"APURACAO_QUANTIDADE_EXPEDIDA").toInt();
        st.v_tipo_classificacao = caixa(u"TIPO_CLASSIFICACAO").toString();
        st.LeuProdutoCompostoBalanca = caixa(u"PRODUTO_COMPOSTO").toInt() == 1;
        if (!comCaixa())
            return recusa(tr("Etiqueta Inexistente!"), 24);
        return true;
    }

    bool naoPesada() {
        db::Query q(m_estacao.database(), Q_VerificaPesagem);
        q.bind(QStringLiteral("id_lote_entrada"), caixa(u"ID_LOTE_ENTRADA")).exec();
        // One earlier weighing of this lot entry is enough to refuse; the query therefore stops at
        // the first row.
        if (!q.isEmpty())
            return recusa(tr("Etiqueta já lida na Desossa!"), 24);
        return true;
    }

    // Reprocessing, products moved without labels, and boxes an OP table made
    // from a reception are taken as they are.
    bool aceitaDireto() {
        // Any one of three cases is enough: operation R, movement form S, or a box with both an
        // order table item and a reception item. Such a box skips the later checks for carcass,
        // surplus, pieces, product and slaughter record.
        const bool direto = ctx.ordem(u"OPERACAO").toString() == u"R"
                            || st.vFormaMovimentacao == u"S"
                            || (!caixa(u"ID_ITEM_TABELA_PCP").isNull()
                                && !caixa(u"ID_ITEM_RECEPCAO_PRODUTO").isNull());
        if (!direto)
            return true;
        // Taken as it is, but a box read in "Leitor" records its own weight:
        // one without a weight is refused like any other.
        if (m_leitura && e.formaEntrada == Leitor && !peso())
            return false;
        st.id_lote_entrada = caixa(u"ID_LOTE_ENTRADA").toDouble();
        st.id_endereco_almoxarifado = caixa(u"ID_ENDERECO_ALMOXARIFADO").toDouble();
        // mostraProduto() would keep a product the operator chose but replace its description with
        // the box's; skipping the call leaves both as they are.
        if (!(reclassifica() && !vista.entrada().produto.isEmpty()))
            mostraProduto();
        // In LeitorEBalanca a weighing follows, so the weight on the label is not put in the
        // weight field.
        if (e.formaEntrada != LeitorEBalanca)
            vista.mostraPeso(caixa(u"PESO").toDouble());
        if (m_leitura) {
            pecasDaCaixa();
            caixaAceita();
            iniciaOuConfirma(true);
        }
        // False although the box was taken: it ends the loop here so that the remaining checks do
        // not run.
        return false;
    }

    bool carcaca() {
        db::Query q(m_estacao.database(), Q_CarcacaDaCaixa);
        q.bind(QStringLiteral("numero_caixa"), caixa(u"NUMERO_CAIXA"))
            .bind(QStringLiteral("id_lote_entrada"), caixa(u"ID_LOTE_ENTRADA"))
            .exec();
        // Several entries can share a box number; only the first row is used. The query sorts the
        // entry under validation to the front, then the highest id: with entries 90 and 120 and
        // box 90, the row of 90 is read.
        if (!q.next())
            return recusa(tr("A Etiqueta lida não foi localizada no sistema!"), 24);
        st.id_lote_entrada = caixa(u"ID_LOTE_ENTRADA").toDouble();
        st.id_endereco_almoxarifado = caixa(u"ID_ENDERECO_ALMOXARIFADO").toDouble();
        // 0 when the entry has no quarter or no carcass weighing; registroAbate() takes that as
        // nothing to look up.
        st.id_carcaca_pesagem = q.value(u"id_carcaca_pesagem").toDouble();
        st.banda = q.value(u"banda").toInt();
        st.sobraProducao = q.value(u"sobra_producao").toInt();
        mostraProduto();
        return true;
    }

    bool peso() {
        const double peso = caixa(u"PESO").toDouble();
        // A null weight converts to 0 and is refused as well. aceitaDireto() calls this step too,
        // before the box's ids are stored, so it must not use them.
        if (peso <= 0) {
            st.v_erro = true;
            Recusa r{tr("Atenção, peso do produto não pode ser menor ou igual a zero! Verifique!"),
                     20};
            r.som = false;
            m_estacao.recusa(r);
            return false;
        }
        if (e.formaEntrada != LeitorEBalanca)
            vista.mostraPeso(peso);
        return true;
    }

    bool sobra() {
        // The surplus rules exist only under stock control version 2; other versions skip the
        // whole step, including the adjustment of the entry form at its end.
        if (st.versaoControleEstoque != 2)
            return true;
        if (!m_estacao.ProdutoEmOrdemAtiva()) {
            // A warning: the product may still be chosen.
            Recusa r = m_estacao.recusaDeEtiqueta(
                tr("Este Produto não está cadastrado como Matéria-Prima em nenhuma das OP "
                   "Ativas! Verifique!"),
                20, Recusa::Janela::Mensagem);
            r.som = m_leitura;
            if (e.leitorManual) {
                // The label field is emptied; the product takes the focus.
                r.limpa = false;
                r.foco = Campo::Produto;
                vista.limpaEtiqueta();
            }
            // Cleared after recusaDeEtiqueta() has built the refusal and before it is shown, so
            // that the warning does not count as an error.
            st.v_erro = false;
            m_estacao.recusa(r);
            return false;
        }
        // Read again because carcaca() may have put the box's product on screen; e still holds
        // what was there when the validation began.
        const Entrada agora = vista.entrada();
        const QString materia = agora.produto + agora.descricaoProduto;
        const QString op = ctx.ordem(u"ID_TABELA_PCP").toString();
        const bool pedeSobra = m_estacao.ProdutoSobra();
        // The order and the box must agree. If the order asks for surplus, only a box with
        // sobraProducao 1 passes; if it does not, a box with 1 is refused and one with 0 passes.
        if (pedeSobra && st.sobraProducao != 1)
            return recusaMensagem(tr("Operação não permitida! Na OP %1 foi indicado que a "
                                     "Materia-Prima %2 precisa ser do tipo sobra de produção!")
                                      .arg(op, materia),
                                  20);
        if (!pedeSobra && st.sobraProducao == 1)
            return recusaMensagem(tr("Operação não permitida! A etiqueta lida é de sobra de "
                                     "produção e na OP %1 foi indicado que a Materia-Prima %2 "
                                     "deve ser de produção normal!")
                                      .arg(op, materia),
                                  20);
        vista.ajustaFormaEntrada();
        return true;
    }

    bool pecas() {
        // The limit itself is allowed: with a maximum of 4, a box of 4 pieces passes and one of 5
        // is refused. A missing quantity counts as 0.
        if (caixa(u"QUANTIDADE").toDouble() > m_estacao.pecasMaximaGancheira())
            return recusaMensagem(tr("Operação não Permitida! A Quantidade de Peças da Etiqueta "
                                     "é maior que a Quantidade Máxima Configurada nos Parâmetros "
                                     "da Produção."),
                                  20);
        if (m_leitura)
            pecasDaCaixa();
        return true;
    }

    bool produto() {
        // Looks at the screen as it is now. carcaca() has already shown the box's product there,
        // so the field is empty only when neither the operator nor the box supplied a code.
        if (!vista.entrada().produto.isEmpty())
            return true;
        vista.informa(tr("É necessário informar o produto!"));
        vista.foca(Campo::Produto);
        st.v_erro = true;
        return false;
    }

    bool registroAbate() {
        db::Query q(m_estacao.database(), Q_TipoRecepcao);
        q.bind(QStringLiteral("p_id_lote_entrada"), caixa(u"ID_LOTE_ENTRADA")).exec();
        st.v_tipo_recepcao = q.next() ? q.value(0).toString() : QString();
        const bool recebida = st.v_tipo_recepcao == u"R";
        // A placeholder that only carries a received box past the zero test below; it goes back to
        // 0 before the record is opened.
        if (recebida)
            st.id_carcaca_pesagem = 1;
        if (st.id_carcaca_pesagem == 0)
            return true;
        // A received box is found through its quarter alone: no carcass
        // weighing stands for it.
        if (recebida)
            st.id_carcaca_pesagem = 0;
        // A received box is looked up by its lot entry. For the others that argument is null and
        // st.id_carcaca_pesagem still holds the carcass weighing that carcaca() stored.
        m_estacao.abreRegistroAbate(recebida ? caixa(u"ID_LOTE_ENTRADA") : QVariant(),
                                    std::nullopt);
        const db::Dataset& r = m_estacao.Q_RegistroAbate;
        bool aceita = true;
        // With no slaughter record there is nothing to compare, and the box stays accepted.
        if (r.rowCount() > 0) {
            // The weighing records the rows the lists stand on.
            posiciona(m_estacao.Q_Especie, r.value(u"ID_ESPECIE"));
            posiciona(m_estacao.Q_SiglaTipificacao, r.value(u"ID_TIPIFICACAO"));
            posiciona(m_estacao.Q_QualidadeCarcaca, r.value(u"ID_QUALIDADE"));
            vista.mostraCarcaca(r.value(u"ID_ESPECIE"), r.value(u"ID_TIPIFICACAO"),
                                r.value(u"ID_QUALIDADE"));
            st.id_registro_abate = r.value(u"ID_REGISTRO_ABATE").toDouble();
            st.minimoMesesCronologia = r.value(u"IDADE_MINIMA").toInt();
            st.maximoMesesCronologia = r.value(u"IDADE_MAXIMA").toInt();
            const QDate daOrdem = ctx.ordem(u"DATA_ABATE").toDate();
            const QDate doRegistro = r.value(u"DATA_ABATE").toDate();
            // Dates are compared only when both are known. An order of 10 May and a record of 11
            // May are refused only if the destination demands the date, and that is asked only
            // once they differ. By then the carcass lists and the record's data have already been
            // set.
            if (daOrdem.isValid() && doRegistro.isValid() && daOrdem != doRegistro
                && m_estacao.destinoExigeDataAbate())
                aceita = recusa(tr("Data de Abate lido(%1) diferente da Matéria-Prima Informada "
                                   "na OP!")
                                    .arg(db::formatShortDate(doRegistro)),
                                15);
        }
        // Holds for both outcomes: a received box leaves this step with no carcass weighing, even
        // when its date was refused.
        if (recebida)
            st.id_carcaca_pesagem = 0;
        return aceita;
    }

    // Reached only when each earlier step returned true. Outside a reading it does nothing, and
    // the values stored along the way are the result.
    bool aceita() {
        if (m_leitura) {
            caixaAceita();
            iniciaOuConfirma(false);
        }
        return true;
    }

    // C++ initialises members in the order they are declared here. e is filled by calling vista,
    // and st, ctx, vista and m_caixa come from the station, so e must stay last.
    const bool m_leitura;
    Estacao& m_estacao;
    StationState& st;
    const ProductionEntryContext& ctx;
    VistaEstacao& vista;
    db::Dataset& m_caixa;
    const Entrada e;
};

} // namespace

// Checks without a reading: tracking, expiry, blocking and physical reception are passed over, and
// no weighing is started or confirmed.
void Estacao::validarEtiqueta() {
    ValidacaoCaixa(*this, false).executa();
}

bool Estacao::sifDaCaixaPermitido() {
    // The reading flag has no effect here, because sif() does not look at it. Creating the object
    // still takes a copy of the screen's entries.
    return ValidacaoCaixa(*this, true).sifPermitido();
}

void Estacao::LerEtiquetaCaixa() {
    ValidacaoCaixa(*this, true).executa();
}

} // namespace desossa::production::station

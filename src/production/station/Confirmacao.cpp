// The confirmation of a weighing: the entry checks, the weight of each piece,
// the product's weight range, the recording of the pieces in one transaction
// (GravacaoPesagem), and the station's reset for the next weighing. What it
// shows goes through the station's screen; what it decides stays here.
#include "ConfirmationRules.h"
#include "Estacao.h"
#include "GravacaoPesagem.h"
#include "StationQueries.h"
#include "Textos.h"

#include "db/Database.h"
#include "db/Error.h"
#include "db/Query.h"
#include "db/SessionHelpers.h"
#include "db/Statement.h"
#include "devices/ScaleConnections.h"
#include "production/ProductionEntryContext.h"
#include "production/ProductionEntryQueries.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <QScopedValueRollback>
#include <QSerialPort>
#include <QThread>

#include <optional>

namespace desossa::production::station {

namespace {

const db::Statement Q_TabelaPcp{"Confirma.Q_TabelaPcp",
                                "SELECT SITUACAO FROM KALDO_PCP.TABELA_PCP\n"
                                " WHERE ID_TABELA_PCP = CAST(:ID_TABELA_PCP AS bigint)"};

const db::Statement Q_Commit{"Confirma.Commit", "COMMIT"};

// Whether a weighing whose COMMIT went unanswered was kept, and its number.
const db::Statement Q_PesagemIncerta{
    "Confirma.Q_PesagemIncerta", "SELECT NUMERO FROM KALDO_PEC.PESAGEM_DESOSSA\n"
                                 " WHERE ID_PESAGEM_DESOSSA = CAST(:ID_PESAGEM_DESOSSA AS bigint)"};

const db::Statement Q_NumeroPesagem{
    "Q_NumeroPesagem", "SELECT MAX(NUMERO) FROM KALDO_PEC.PESAGEM_DESOSSA\n"
                       " WHERE ID_ORDEM_PRODUCAO = CAST(:ID_ORDEM_PRODUCAO AS bigint)"};

// "##,##0.00"
QString pesoFormatado(double v) {
    return QLocale(QLocale::English).toString(v, 'f', 2);
}

bool modoLeitor(int mode) {
    return mode == Leitor || mode == LeitorEBalanca;
}

// A refusal in the large window at size 27, with the error sound.
Recusa recusa(const QString& texto) {
    return Recusa{texto};
}

// One confirmation, from the operator's request to the station's reset.
class Confirmacao {
    Q_DECLARE_TR_FUNCTIONS(desossa::production::TF_PesagemDesossaDetalhe)

public:
    Confirmacao(Estacao& estacao, bool doPacote)
        : m_estacao(estacao)
        , st(estacao.state())
        , db(estacao.database())
        , ctx(estacao.context())
        , vista(estacao.vista())
        , p(estacao.balancas().parametroPeriferico)
        , pacoteBalanca(doPacote)
        , e(vista.entrada())
        , mode(e.formaEntrada)
        , sujeito(estacao.naBalanca()) {}

    void run() {
        if (inicio() && verificacoes() && pesoEPecas() && loteDoRendimento() && limites())
            gravaOuDescarta();
        passoFinal();
    }

private:
    enum class Saida { Cauda, Final };

    // --- Rules shared by the refusals ---------------------------------
    bool leitorDoTeclado() const { return m_estacao.leitorDoTeclado(e); }
    void regraLeitor() { m_estacao.regraLeitor(e); }
    void regraGancheira() {
        if (st.lendo_gancheira)
            st.erroEtqGancheira = true;
    }
    // A refusal seen by the operator; the station's error flag is set.
    void recusa(const Recusa& r) {
        if (r.paraPesagem)
            vista.pressionaF1();
        if (r.janela == Recusa::Janela::Liberacao)
            vista.liberacao(r);
        else
            vista.mostra(r);
        st.v_erro = true;
    }
    // The release window with "&Continuar" hidden: it can only be closed.
    Recusa liberacao(const QString& texto, int tamanho, Campo foco = Campo::Nenhum) {
        Recusa r{texto, tamanho, Recusa::Janela::Liberacao};
        r.foco = foco;
        r.paraPesagem = true;
        return r;
    }

    // --- A. Start -------------------------------------------------------
    bool inicio() {
        if (m_estacao.controlaParadas())
            emit m_estacao.atividade();
        if (p.protocoloBalancaPrix != 1)
            return true;
        if (!pacoteBalanca) {
            // The weight is asked of the scale; its answer confirms again.
            if (m_estacao.pesagemAberta()) {
                st.Nova_Pesagem = true;
                st.Pesando = false;
                st.pedidoPesoPrix = true;
                QSerialPort* porta = m_estacao.balancas().ComPortBalanca();
                if (porta && porta->isOpen()) {
                    // Sent now: the scale link is attached again below.
                    porta->write(QByteArray(1, static_cast<char>(p.ComandoLeituraPrix)));
                    porta->flush();
                }
            } else {
                regraLeitor();
                regraGancheira();
                recusa(station::recusa(tr("É Necessário abrir a pesagem! ")));
            }
            return false;
        }
        vista.aguardandoPesagem(false);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return true;
    }

    // --- B. Checks --------------------------------------------------------
    // The reads of the checks (B, D and E) go to the server in one exchange
    // before them; the checks in between change none of their inputs.
    void leituraDasVerificacoes() {
        db::Batch leituras(db);
        int lidas = 0;
        if (std::optional<db::Query> familia = m_estacao.consultaFamiliaProduto(e.produto)) {
            leituras.add(lidaFamilia.emplace(std::move(*familia)));
            ++lidas;
        }
        const QVariant tabela = ctx.ordem(u"ID_TABELA_PCP");
        if (!tabela.isNull()) {
            lidaTabela.emplace(db, Q_TabelaPcp);
            leituras.add(lidaTabela->bind(QStringLiteral("ID_TABELA_PCP"), tabela));
            ++lidas;
        }
        if (usaLoteDoRendimento() && !e.lote.isEmpty()) {
            lidoLote.emplace(db, Q_Lote);
            lidoLote->bind(QStringLiteral("CODIGO_EMPRESA"), m_estacao.empresa())
                .bind(QStringLiteral("USUARIO"), st.Usuario_conectado)
                .bind(QStringLiteral("ID_ESPECIE_GADO"),
                      m_estacao.Q_Especie.value(u"ID_ESPECIE_GADO"))
                .bind(QStringLiteral("ID_PARAMETRO_LOTE"), qlonglong(st.id_parametro_lote))
                .bind(QStringLiteral("UTILIZA_RENDIMENTO"), st.utiliza_rendimento)
                .bind(QStringLiteral("ID_FAMILIA"), ctx.ordem(u"ID_FAMILIA"));
            leituras.add(*lidoLote);
            ++lidas;
        }
        lidoPesoBruto.emplace(db, Q_PesoBruto);
        leituras.add(lidoPesoBruto->bind(QStringLiteral("CODIGO_PRODUTO"), e.produto));
        ++lidas;
        // The weighing's key (E.3) is drawn here too; it counts as drawn only
        // when the checks reach E.
        lidoId.emplace(db::ConsultaProximoSequencial(db, kSequenciaPesagem));
        leituras.add(*lidoId);
        try {
            leituras.exec();
        } catch (...) {
            if (leituras.failedAt() == lidas)
                throw db::proximoSequencialRecusado(kSequenciaPesagem);
            throw;
        }
    }
    bool usaLoteDoRendimento() const {
        return st.utiliza_rendimento == 1 && ctx.ordem(u"ORIGEM").toString() != u"T";
    }

    bool verificacoes() {
        leituraDasVerificacoes();
        if (!m_estacao.VerificaProdutoRecepcao(
                e.produto, m_estacao.Q_OrdemProducao.value(u"ID_ORDEM_PRODUCAO"),
                m_estacao.Q_OrdemProducao.value(u"ID_TABELA_PCP"))) {
            st.vUltimoCodigoBarraConfirmado = st.CodBarra;
            return false;
        }
        st.PermiteGravar = true;
        if (!m_estacao.familiaProdutoConfere(e.produto, lidaFamilia)) {
            regraLeitor();
            st.v_erro = true;
            return false;
        }
        // In stock control version 1 with yield mode that check is the
        // order family's raw-material check of the recording.
        familiaVerificada = st.versaoControleEstoque == 1 && st.utiliza_rendimento == 1
                            && !ctx.ordem(u"ID_FAMILIA").isNull();
        if (lidaTabela && lidaTabela->next() && lidaTabela->value(0).toString() == u"C") {
            regraLeitor();
            regraGancheira();
            recusa(station::recusa(tr("Operação não Permitida! Ordem de Produção já conclúida! ")));
            return false;
        }
        // A hook rack of carcass pieces records one label per piece: every
        // piece's label read, none repeated or made up. (A box or a container
        // brings its own pieces.)
        const bool pecasDeEtiquetas = !sujeito.container() && !lido(NaBalanca::Tipo::Caixa);
        if (mode == LeitorEBalanca && e.gancheira && e.pecasGancheira > 1 && pecasDeEtiquetas
            && !(lido(NaBalanca::Tipo::Gancheira) && m_estacao.leituraEtiquetasAberta()
                 && m_estacao.etiquetasLidas() == e.pecasGancheira)) {
            regraLeitor();
            regraGancheira();
            recusa(station::recusa(
                tr("Leia as etiquetas das %1 peças da Gancheira antes de pesar! Lidas: %2.")
                    .arg(e.pecasGancheira)
                    .arg(m_estacao.leituraEtiquetasAberta() ? m_estacao.etiquetasLidas() : 0)));
            return false;
        }
        // In a reader mode only an accepted reading is weighed: a refused code,
        // or the label box's text, is not one.
        const bool semLeitura = modoLeitor(mode)
                                    ? !sujeito.lida()
                                    : (e.etiquetaPodeFocar || !st.leitor_usb)
                                          && e.etiqueta.trimmed().isEmpty() && e.etiquetaVisivel;
        if (semLeitura) {
            regraLeitor();
            regraGancheira();
            recusa(station::recusa(tr("Operação não Permitida! Realize a leitura da "
                                      "etiqueta antes de realizar a pesagem! ")));
            return false;
        }
        if (lido(NaBalanca::Tipo::PalletTendal)) {
            // Weighed by hand, the typed weight is the load.
            m_estacao.confirmarPalletTendal(e.etiqueta, e.pesagemManual ? e.peso : st.Peso_Gravar);
            return false;
        }
        if (mode == LeitorEBalanca && !lido(NaBalanca::Tipo::Etiqueta)
            && !lido(NaBalanca::Tipo::Gancheira) && !st.LeuProdutoCompostoBalanca
            && !lido(NaBalanca::Tipo::LoteAgrupado)
            && m_estacao.Q_Parametros.value(u"UTILIZA_QUEBRA_FRIO_DESOSSA").toInt() == 0) {
            regraLeitor();
            recusa(station::recusa(
                tr("É necessário informar o codigo de barras de rastreabilidade para a forma "
                   "entrada Leitor/Balança!")));
            return false;
        }
        if (st.LeuProdutoCompostoBalanca && mode != LeitorEBalanca) {
            regraLeitor();
            regraGancheira();
            recusa(station::recusa(
                tr("É necessário informar a forma entrada Leitor/Balança para ler uma etiqueta "
                   "de terceiro com produto composto!")));
            return false;
        }
        if (e.produto.isEmpty()) {
            regraLeitor();
            recusa(station::recusa(tr("É necessário informar o produto!")));
            return false;
        }
        if (!m_estacao.confirmaHabilitado()) {
            st.vUltimoCodigoBarraConfirmado = st.CodBarra;
            return false;
        }
        if (mode < 0) {
            Recusa r{tr("Informe a \"Forma de Entrada\" para continuar !"), 20};
            r.som = false;
            recusa(r);
            return false;
        }
        if (modoLeitor(mode)) {
            if (!m_estacao.VerificaExigenciasDestino(QString::number(st.banda))
                || !m_estacao.VerificaDataAbateCaixa()) {
                st.v_erro = true;
                return false;
            }
        }
        return true;
    }

    // --- C. Weight and pieces --------------------------------------------
    bool pesoEPecas() {
        st.Mensagem.clear();
        if (mode == Manual || mode == Leitor || e.pesagemManual)
            st.Peso_Gravar = e.peso;
        pesagem.W = st.Peso_Gravar;

        // What no scale of the plant weighs is a typing error, not a weighing.
        if (!(std::abs(pesagem.W) <= kPesoMaximo)) {
            regraLeitor();
            recusa(station::recusa(tr("Peso Inválido!!")));
            return false;
        }
        if (e.gancheira)
            pesagem.N = e.pecasGancheira;
        else if (mode == Manual && e.quantidadeVisivel)
            pesagem.N = e.quantidade > kPecasMaximas ? kPecasMaximas + 1
                                                     : std::max(1, static_cast<int>(e.quantidade));
        else
            pesagem.N = 1;
        const int N = pesagem.N;
        if (N > kPecasMaximas) {
            regraLeitor();
            recusa(station::recusa(tr("Quantidade de peças inválida!")));
            return false;
        }

        const bool industrial = ctx.ordem(u"ORIGEM").toString() == u"I";
        const db::Dataset& total = m_estacao.Q_Total;
        const bool esgotado = (!industrial && total.value(u"QTDE_RESTANTE_PRODUTO").toDouble() < N)
                              || (industrial && total.value(u"RESTANTES").toDouble() <= 0);
        if (esgotado
            && (m_estacao.Q_Parametros.value(u"EXIGE_PRODUTO_MATERIA_PRIMA_OP").toInt() == 1
                || st.versaoControleEstoque == 2)) {
            Recusa r =
                station::recusa(tr("Operação não Permitida! Quantidade de peças esgotada! "));
            r.som = false;
            if (st.lendo_gancheira) {
                regraGancheira();
                r.foco = Campo::Etiqueta;
                r.limpa = true;
                st.CodBarra.clear();
            }
            st.Pesando = false;
            st.erroUSB = true;
            recusa(r);
            return false;
        }

        if (lido(NaBalanca::Tipo::LoteAgrupado)) {
            if (e.pesagemManual)
                pesagem.W = e.peso;
            m_estacao.consumirLoteAgrupado(e.etiqueta, pesagem.W);
            vista.limpaEtiqueta();
            if (e.leitorManual && mode == LeitorEBalanca && p.TipoLeitor == u"L")
                st.leitor_usb = true;
            if (e.etiquetaVisivel)
                vista.foca(Campo::Etiqueta);
            return false;
        }

        pesagem.pecas = pesosDasPecas(pesagem.W, N);
        P = pesagem.pecas.empty() ? 0 : pesagem.pecas.front();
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
        if (!lidoLote) {
            recusaLote(tr("É necessário informar o Lote!!!"), 20);
            return false;
        }
        if (lidoLote->isEmpty()) {
            recusaLote(tr("Lote Inexistente ou não permitido para o usuário ou Espécie de Gado. "
                          "Checar Cadastro de Lote!!!"),
                       12);
            return false;
        }
        db::Dataset& loteEntrada = m_estacao.Q_LoteEntrada;
        if (mode != Leitor && loteEntrada.isOpen()) {
            const int row = loteEntrada.currentRow();
            loteEntrada.close();
            loteEntrada.open();
            loteEntrada.setCurrentRow(std::min(row, loteEntrada.rowCount() - 1));
        }
        return true;
    }
    void recusaLote(const QString& text, int tamanho) {
        // This weighing's key is not drawn yet: the log shows the one drawn
        // last at this station (0 before the first).
        st.Mensagem = mensagemPesagem(st, QString(), P);
        regraLeitor();
        regraGancheira();
        recusa(liberacao(text, tamanho, Campo::Lote));
    }

    // --- E. Weight limits ---------------------------------------------------
    bool limites() {
        {
            db::Query& q = *lidoPesoBruto;
            const bool achou = q.next();
            A = achou ? q.value(0).toDouble() : 0;
            pesagem.S = achou ? q.value(1).toDouble() : 0;
        }
        st.PesoMedioProduto = A;
        const LimitesPeso faixa =
            limitesPeso(A, m_estacao.Q_Parametros.value(u"LIMITE_PESO_MINIMO").toDouble(),
                        m_estacao.Q_Parametros.value(u"LIMITE_PESO_MAXIMO").toDouble());
        st.PesoMinimo = faixa.minimo;
        st.PesoMinimoBalanca = faixa.minimo;
        st.id_pesagem_desossa = lidoId->value(0).toDouble();

        const bool semTeste = mode == Manual || mode == Leitor || (e.gancheira && pesagem.N != 1);
        const Limite limite = semTeste ? Limite::Dentro : testaLimite(P, faixa);
        if (limite == Limite::Dentro) {
            st.PermiteGravar = true;
            return true;
        }
        const QString text = limite == Limite::Acima
                                 ? tr("Peso Inválido !!! %1 acima do peso máximo %2")
                                       .arg(pesoFormatado(P), pesoFormatado(faixa.maximo))
                                 : tr("Peso Inválido !!! %1 abaixo do peso mínimo %2")
                                       .arg(pesoFormatado(P), pesoFormatado(faixa.minimo));
        st.Mensagem = mensagemPesagem(st, QStringLiteral("PESO INVÁLIDO -"), P);
        regraLeitor();
        recusa(liberacao(text, 16));
        st.PermiteGravar = !st.Cancelou;
        return true;
    }

    // --- G. Decide, H. Record -----------------------------------------------
    void gravaOuDescarta() {
        if (!st.PermiteGravar) {
            // Refused above; the operator saw why.
            m_estacao.AtualizaNumeroCarcaca();
            cauda();
            return;
        }
        if (const std::optional<QString> porque = nadaAGravar()) {
            // Nothing is recorded, and the operator is told so: no success sound.
            m_estacao.AtualizaNumeroCarcaca();
            semGravacao = true;
            if (porque->isEmpty()) {
                // A weight the scale sent unasked: nobody is waiting for it.
                cauda();
                return;
            }
            regraLeitor();
            Recusa r = station::recusa(*porque);
            r.tamanho = 20;
            vista.mostra(r);
            cauda();
            return;
        }
        if (grava() == Saida::Cauda)
            cauda();
    }

    // Why there is nothing to record, when there is not (empty: nothing to
    // say).
    std::optional<QString> nadaAGravar() const {
        if (P <= 0)
            return tr("O Peso deve ser maior que zero!");
        const bool digitado = (mode == Manual || e.pesagemManual) && !modoLeitor(mode);
        if (digitado && !lido(NaBalanca::Tipo::Peso))
            return tr("Peso já gravado! Informe o peso da próxima pesagem.");
        const bool naBalanca = (mode == Balanca || mode == LeitorEBalanca) && !e.pesagemManual;
        if (naBalanca && !st.Nova_Pesagem && pacoteBalanca)
            return QString();
        if (naBalanca && !st.Nova_Pesagem)
            return tr("Peso já gravado! Retire o produto e coloque a próxima pesagem na balança.");
        return std::nullopt;
    }

    bool leituraDona() const { return st.lendo_gancheira || st.lendo_pallet; }
    bool lido(NaBalanca::Tipo tipo) const { return sujeito.tipo == tipo; }

    Saida grava() {
        bool recusadaNoLaco = false;
        bool falhou = false;
        // What is on the scale is recorded once, whatever comes of it.
        m_estacao.tiraDaBalanca();
        chave = qlonglong(st.id_pesagem_desossa);
        pesagem.sujeito = sujeito;
        GravacaoPesagem gravacao(m_estacao, e, pesagem);
        try {
            // BEGIN goes with the piece's first reads; a statement that an
            // event processed meanwhile runs would carry it and be inside.
            if (!db.inTransaction() && !leituraDona())
                db.startTransactionWithNextStatement();
            st.Nova_Pesagem = false;
            m_estacao.setConfirmaHabilitado(e.pesagemManual || p.protocoloBalancaPrix == 1);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            const Resultado<int> gravadas = gravacao.executa();
            if (gravadas) {
                aposUltimaPeca(gravacao.destino());
            } else {
                recusadaNoLaco = true;
                recusa(gravadas.recusa());
            }
        } catch (...) {
            falhou = true;
            falhaNaGravacao(std::current_exception());
        }
        limpeza(falhou);
        return recusadaNoLaco ? Saida::Final : Saida::Cauda;
    }

    // I. Nothing of the weighing is kept.
    void falhaNaGravacao(std::exception_ptr erro) {
        try {
            std::rethrow_exception(erro);
        } catch (const RecusaAbortada& abortada) {
            // Its refusal first; the failure is reported below like any other.
            vista.mostra(abortada.recusa);
        } catch (...) {
            // Reported below.
        }
        if (leituraDona()) {
            // The container's reading rolls back every box of it.
            st.v_erro = true;
            regraGancheira();
        } else {
            try {
                if (db.inTransaction())
                    db.rollback();
            } catch (...) {
                // A lost connection has nothing left to roll back.
            }
        }
        try {
            // The numbers of the pieces taken back are free again.
            m_estacao.AtualizaNumeroCarcaca();
        } catch (...) {
            // Without a connection the number stays as it was.
        }
        vista.erro(textoDoErro(erro) + QLatin1Char('\n')
                       + tr("Problemas ao confirmar processo. Processo cancelado!"),
                   QStringLiteral(".:: Erro ::."));
    }

    // H.5
    void aposUltimaPeca(std::optional<db::Query>& destino) {
        gravou = true;
        vista.escondeMensagemLeitura();
        // Read with the last piece, which every confirmation that gets here
        // recorded.
        if (destino)
            m_estacao.Q_VerificaDestino.open(destino->result());
        if (m_estacao.Q_VerificaDestino.value(u"IMPRIME_ETIQUETA").toInt() == 1)
            m_estacao.imprimirEtiquetaDestino();
        if (ctx.linha(u"LOCALIZA_OP_SAID_PROD_CODBARRA").toInt() == 1)
            m_estacao.imprimirEtiquetaLinha();
    }

    // --- J. Clean-up --------------------------------------------------------
    void limpeza(bool falhou) {
        // The COMMIT goes with the station's refresh, in one exchange; a
        // transaction in error is rolled back by Database::commit instead.
        std::optional<db::Query> commit;
        if (!falhou && db.inTransaction() && !leituraDona()) {
            if (db.inFailedTransaction()) {
                try {
                    db.commit();
                } catch (...) {
                    falhaNoCommit(std::current_exception());
                    falhou = true;
                }
            } else {
                commit.emplace(db, Q_Commit);
            }
        }
        if (e.pesagemManual && st.leitor_usb)
            vista.foca(Campo::Etiqueta);
        m_estacao.fechaLeituraEtiquetas();
        vista.limpaEtiqueta();
        st.CodBarra.clear();
        try {
            m_estacao.LimpaDados(false);
            m_estacao.TestaNumeracaoPecas(commit ? &*commit : nullptr);
        } catch (const Estacao::FalhaAntes& f) {
            falhaNoCommit(f.erro);
            falhou = true;
        } catch (...) {
            // After a failure the error has been shown; the station stays as
            // it is until the connection is back.
            if (!falhou)
                throw;
        }
        falhouGravacao = falhou;
        if (gravou && !falhou)
            m_estacao.pesagemGravada();
        // "Peso Confirmado!" once the weighing is kept. The box it consumed
        // is no one else's: the next weighing reads its own.
        if (gravou && !falhou) {
            vista.pesoConfirmado();
            st.id_lote_entrada = 0;
            m_estacao.Q_LoteEntrada.close();
        }
        if (p.protocoloBalancaPrix == 1) {
            QThread::msleep(3000);
            m_estacao.setConfirmaHabilitado(true);
            vista.aguardandoPesagem(true);
        }
    }

    // Nothing was kept: the operator hears and sees a failure. Unless the
    // connection went before the COMMIT's answer: then the server may have
    // kept it, and the operator is told so, with its key, to be told which
    // once the connection is back.
    void falhaNoCommit(std::exception_ptr erro) {
        if (db.connectionLost()) {
            m_estacao.commitSemResposta(erro, chave);
            return;
        }
        if (db.isAttached() && db.inTransaction()) {
            try {
                db.rollback();
            } catch (...) {
                // A lost connection has nothing left to roll back.
            }
        }
        vista.erro(textoDoErro(erro) + QLatin1Char('\n')
                       + tr("Problemas ao confirmar processo. Processo cancelado!"),
                   QStringLiteral(".:: Erro ::."));
        try {
            m_estacao.AtualizaNumeroCarcaca(); // the numbers taken are free again
        } catch (...) {
            // Without a connection the number stays as it was.
        }
    }

    // --- T. Tail -------------------------------------------------------------
    void cauda() {
        if (!falhouGravacao && !semGravacao)
            vista.toca(Som::Ok);
        st.Peso_Gravar = 0;
        if (mode == Manual || mode == Leitor) {
            vista.foca(Campo::Peso);
            m_estacao.setConfirmaHabilitado(true);
            st.Nova_Pesagem = true;
        } else if (mode == LeitorEBalanca) {
            // The next label reading starts the next weighing.
            m_estacao.setPesagemAberta(true);
            vista.pressionaF1();
            m_estacao.setAberturaHabilitada(false);
        }
        if (leitorDoTeclado())
            st.leitor_usb = true;
        st.vUltimoCodigoBarraConfirmado = st.CodBarra;
    }

    // --- F. Final step ---------------------------------------------------------
    void passoFinal() {
        if (p.protocoloBalancaPrix == 1 && (st.v_erro || st.erroUSB)) {
            QThread::msleep(3000);
            m_estacao.setConfirmaHabilitado(true);
            st.Pesando = true;
            vista.aguardandoPesagem(true);
        }
        if (modoLeitor(mode) && p.TipoLeitor == u"L") {
            // The keyboard reader's field is armed again after every weighing.
            st.erroUSB = true;
            vista.foca(Campo::Etiqueta);
        }
        m_estacao.balancas().ConectaBalanca(p, mode == Balanca);
    }

    Estacao& m_estacao;
    StationState& st;
    db::Database& db;
    ProductionEntryContext& ctx;
    VistaEstacao& vista;
    const devices::TParametrizacaoPeriferico p;
    const bool pacoteBalanca;
    const Entrada e;
    const int mode;
    // What was on the scale when the confirmation started.
    const NaBalanca sujeito;

    Pesagem pesagem;
    double P = 0;
    double A = 0;
    std::optional<db::Query> lidoId; // the weighing's key, drawn with the check reads
    qlonglong chave = 0;             // the key of its first piece
    bool gravou = false;             // every piece recorded
    bool falhouGravacao = false;     // the recording or its commit failed
    bool semGravacao = false;        // nothing to record, and said so
    std::optional<db::Query> lidaFamilia;
    std::optional<db::Query> lidaTabela;
    std::optional<db::Query> lidoLote;
    std::optional<db::Query> lidoPesoBruto;
    bool& familiaVerificada = pesagem.familiaVerificada;
};

} // namespace

void Estacao::confirma(bool pacoteBalanca) {
    // The confirmation lets pending events run; one must not start inside
    // another.
    if (m_confirmando)
        return;
    {
        const QScopedValueRollback guard(m_confirmando, true);
        // A weighing whose fate is unknown is told first: the operator does
        // not weigh again what may be kept.
        if (m_pesagemIncerta)
            conferePesagemIncerta();
        else
            Confirmacao(*this, pacoteBalanca).run();
    }
    for (const auto& p : m_partes)
        p->confirmacaoTerminada();
}

// ---------------------------------------------------------------------------
// The confirmation's services
// ---------------------------------------------------------------------------

void Estacao::commitSemResposta(std::exception_ptr erro, qlonglong chave) {
    m_pesagemIncerta = chave;
    m_vista->erro(textoDoErro(erro) + QLatin1Char('\n')
                      + Textos::tr("A conexão caiu antes da resposta do servidor: não se sabe se a "
                                   "pesagem %1 foi gravada. A estação confere quando a conexão "
                                   "voltar; não pese de novo antes disso.")
                            .arg(chave),
                  QStringLiteral(".:: Erro ::."));
}

void Estacao::conferePesagemIncerta() {
    db::Query q(m_db, Q_PesagemIncerta);
    q.bind(QStringLiteral("ID_PESAGEM_DESOSSA"), *m_pesagemIncerta).exec();
    const qlonglong chave = *m_pesagemIncerta;
    m_pesagemIncerta.reset();
    const QString texto =
        q.next() ? Textos::tr("A pesagem %1 foi gravada, com o número %2.")
                       .arg(chave)
                       .arg(q.value(0).toLongLong())
                 : Textos::tr("A pesagem %1 não foi gravada. Pese de novo.").arg(chave);
    AtualizaNumeroCarcaca();
    reabrePrincipal();
    m_vista->informa(texto);
}

void Estacao::AtualizaNumeroCarcaca() {
    // From the database every time: two stations on one order must not reuse
    // a number already stored.
    db::Query q = consultaNumeroCarcaca();
    q.exec();
    numeroCarcacaLido(q);
}

db::Query Estacao::consultaNumeroCarcaca() const {
    db::Query q(m_db, Q_NumeroPesagem);
    q.bind(QStringLiteral("ID_ORDEM_PRODUCAO"), Q_OrdemProducao.value(u"ID_ORDEM_PRODUCAO"));
    return q;
}

void Estacao::numeroCarcacaLido(db::Query& q) {
    const QVariant maior = q.next() ? q.value(0) : QVariant();
    m_state.numero_carcaca = maior.isNull() ? 1 : maior.toDouble() + 1;
}

void Estacao::LimpaDados(bool reabreLista) {
    const int mode = m_vista->entrada().formaEntrada;
    if (modoLeitor(mode) && m_context.ordem(u"OPERACAO").toString() != u"R"
        && m_state.vFormaMovimentacao != u"S") {
        // The next label reading arms the station again.
        m_state.Nova_Pesagem = false;
        m_state.PermiteGravar = false;
        m_state.Pesando = false;
    }
    if (reabreLista)
        reabrePrincipal();
    m_vista->dadosLimpos();
}

void Estacao::GravaLog() {
    // The order's latest recorded weighing, not the refused one.
    const int row = Q_Principal.currentRow() >= 0 ? Q_Principal.currentRow() : 0;
    const QVariant ultima =
        Q_Principal.rowCount() > row
            ? Q_Principal.rowValue(row, Q_Principal.fieldIndex(u"ID_PESAGEM_DESOSSA"))
            : QVariant(0);
    // Same row as the manual closing of an order writes.
    db::execute(
        m_db, Q_GravaLogEncerramento,
        {{QStringLiteral("ID_PESAGEM_DESOSSA"), ultima},
         {QStringLiteral("DATA"), QDateTime::currentDateTime()},
         {QStringLiteral("USERNAME"), m_state.Usuario_conectado},
         {QStringLiteral("DESCRICAO"), m_state.Mensagem.left(250)},
         {QStringLiteral("LIBERACAO"), 1},
         {QStringLiteral("ID_ORDEM_PRODUCAO"), Q_OrdemProducao.value(u"ID_ORDEM_PRODUCAO")}});
}

bool Estacao::TestaReal(const QString& text) {
    // The station's number format: "." decimals, blanks around allowed.
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

} // namespace desossa::production::station

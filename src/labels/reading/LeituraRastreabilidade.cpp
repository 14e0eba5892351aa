/*
 * Takes one traceability label from the station state through a chain of checks and, if it passes,
 * prepares its weighing. Each check that fails reports its refusal and ends the reading, so later
 * steps can rely on the earlier ones. Record, side, piece, carcass weighing and age limits are
 * left in the shared state as they are found. The label then either goes on the scale alone or
 * joins the rack's collection, which goes on the scale once complete. Where the company has no
 * quarter labels of its own, the reading is handed over to the box reading instead.
 */
#include "LeituraRastreabilidade.h"

#include "EtiquetasLidas.h"
#include "ParteLeitura.h"
#include "TriagemCodigo.h"
#include "db/Error.h"
#include "db/Formats.h"
#include "db/Query.h"
#include "db/Statement.h"
#include "production/ProductionEntryContext.h"
#include "production/station/Estacao.h"
#include "production/station/StationQueries.h"
#include "production/station/Textos.h"

#include <QCoreApplication>

namespace desossa::labels {

using namespace production::station;

namespace {

// The slaughter record a label names, with its carcass weighing and age class.
const db::Statement Q_RegistroAbateEtiqueta{
    "LeituraRastreabilidade.Q_RegistroAbate",
    "SELECT /*PRG#7794*/ R.ID_CARCACA_PESAGEM, R.ID_ENDERECO_ALMOXARIFADO, R.DATA_ABATE,\n"
    "       R.ID_ESPECIE, R.ID_TIPIFICACAO, R.ID_QUALIDADE,\n"
    "       COALESCE(R.RESULTADO_CLASSIFICACAO, 'AA') AS RESULTADO_CLASSIFICACAO,\n"
    "       COALESCE(I.MESES_INICIO, 0) AS IDADE_MINIMA, COALESCE(I.MESES_FIM, 0) AS IDADE_MAXIMA\n"
    "  FROM KALDO_PEC.REGISTRO_ABATE R\n"
    "  LEFT JOIN KALDO_PEC.IDADE I ON I.ID_IDADE = R.ID_IDADE\n"
    " WHERE R.ID_REGISTRO_ABATE = CAST(:id_registro_abate AS bigint)"};

constexpr QChar kCR = u'\r';

class Rastreabilidade {
    // The texts are translated under this class name, so changing it would detach them from their
    // translations.
    Q_DECLARE_TR_FUNCTIONS(desossa::production::TF_PesagemDesossaDetalhe)

public:
    Rastreabilidade(ParteLeitura& parte, Estacao& estacao)
        : m_parte(parte)
        , m_estacao(estacao)
        , st(estacao.state())
        , ctx(estacao.context())
        , vista(estacao.vista())
        , e(vista.entrada()) {}

    // The side is normalised first because the later comparisons, queries and stored rows use
    // st.CodBarra. For "R000000012345623" the record is 123456 (positions 1 to 13), the side is 2
    // (position 14) and the piece is 3 (position 15).
    void executa() {
        normalizaLado();
        const QString codigo = st.CodBarra.trimmed();
        const bool modoLeitor = e.formaEntrada == Leitor || e.formaEntrada == LeitorEBalanca;
        if (modoLeitor) {
            if (codigo.size() != 16) {
                recusaSemErro(tr("Etiqueta inválida!"), 27);
                vista.escondeMensagemLeitura();
                return;
            }
            // Set before the branch below, since quarteioDaEtiqueta binds the piece type in its
            // query.
            st.tipo_peca = inteiro(codigo, 15);
        }
        if (!m_estacao.sifDaCaixaPermitido())
            return;
        if (!st.ProcessoEtiqueta && modoLeitor)
            return quarteioDaEtiqueta(codigo);
        // Past this point the mode is reader and scale, so the length was checked and tipo_peca
        // set above.
        if (e.formaEntrada != LeitorEBalanca)
            return recusa(tr("Operação não permitida!") + kCR
                              + tr("Para ler etiqueta da Rastreabilidade é necessário informar a "
                                   "forma entrada \"Leitor e Balança\"!"),
                          20);
        if (codigo.size() != 16 || !codigo.startsWith(u'R'))
            return recusaSemSom(
                tr("Código de Barras Inválido!") + kCR + tr("CodBar deve ter 16 posições!"), 27);
        const QString peca = codigo.mid(15, 1);
        // A character that is not a digit throws inside inteiro; this refusal is for digits out of
        // range, such as 0 or 7.
        if (const int p = inteiro(codigo, 15); p < 1 || p > 3)
            return recusa(tr("Código de Barras com Origem (%1) Inválida!").arg(peca), 23,
                          Recusa::Janela::Painel);
        const QString lado = codigo.mid(14, 1);
        if (const int l = inteiro(codigo, 14); l != 1 && l != 2)
            return recusa(tr("Código de Barras com Banda (%1) Inválida!").arg(lado), 23,
                          Recusa::Janela::Painel);
        // The flag is needed because toLongLong returns 0 on failure, which could not be told from
        // a code full of zeros.
        bool numero = false;
        const qlonglong registro = codigo.mid(1, 13).toLongLong(&numero);
        if (!numero)
            return recusa(tr("Registro Abate(%1) Inválido!").arg(codigo.mid(1, 13)), 20);
        // Thirteen digits stay below 2^53, so the double holds the number exactly and casting it
        // back later loses nothing.
        st.id_registro_abate = double(registro);
        st.banda = inteiro(codigo, 14);
        // Two places are searched for a repeat: the database for labels already weighed, then the
        // rack's list, whose rows exist in memory only.
        if (jaPesada())
            return recusa(tr("Etiqueta já Lida!"), 30, Recusa::Janela::Painel);
        if (jaColetada())
            return recusaSemSom(tr("Etiqueta já Lida!"), 30);
        db::Query registroAbate(m_estacao.database(), Q_RegistroAbateEtiqueta);
        registroAbate.bind(QStringLiteral("id_registro_abate"), registro).exec();
        if (!registroAbate.next())
            return recusa(tr("Registro Abate (%1) não encontrado!").arg(QString::number(registro)),
                          20);
        // Besides checking, this fills the carcass weighing and the age limits in the state,
        // before the destination check runs.
        if (!carcacaPesada(registroAbate))
            return;
        if (!mesmaDataDeAbate(registroAbate.value(u"DATA_ABATE").toDate()))
            return;
        if (!m_estacao.VerificaExigenciasDestino(QString::number(st.banda)))
            return;
        if (e.produto.isEmpty()) {
            vista.informa(tr("É necessário informar o produto!"));
            if (e.leitorManual)
                rearma();
            // No refusal helper is used on this path, so the error flag is set by hand.
            st.v_erro = true;
            return;
        }
        // A rack of one piece is weighed like a single label; collecting starts at two.
        if (e.gancheira && e.pecasGancheira > 1) {
            // With 3 pieces announced, the first two labels end here and the third goes on to put
            // the rack on the scale.
            if (!coleta(registroAbate))
                return;
            rackCompleto();
        } else {
            if (registro != 0)
                vista.mostraCarcaca(registroAbate.value(u"ID_ESPECIE"),
                                    registroAbate.value(u"ID_TIPIFICACAO"),
                                    registroAbate.value(u"ID_QUALIDADE"));
            // The label is what is on the scale; its quarter's box, when the
            // code named one, is the box it consumes.
            m_estacao.poeNaBalanca(NaBalanca::daLeitura(
                NaBalanca::Tipo::Etiqueta, st.CodBarra.trimmed(), qlonglong(st.id_lote_entrada)));
        }
        // Reached with something already placed on the scale, either the single label or the
        // complete rack.
        vista.prosseguePesagem();
    }

private:
    // "A"/"B" at the side's place are kept as "1"/"2": the label is compared
    // and recorded that way.
    void normalizaLado() {
        // A code of 14 characters or fewer has no side position and is left alone.
        // "R0000000123456A1" becomes "R000000012345611", and the label field is updated to match.
        const QString aparado = st.CodBarra.trimmed();
        if (aparado.size() < 15)
            return;
        const QChar lado = aparado.at(14);
        if (lado == u'A' || lado == u'B') {
            st.CodBarra = aparado.left(14) + (lado == u'A' ? u'1' : u'2') + aparado.mid(15);
            vista.mostraEtiqueta(st.CodBarra);
        }
    }

    // Every piece of the rack has its label: the rack is what is on the scale.
    void rackCompleto() {
        // The rack is identified by the code in hand; unlike a single label, it is given no entry
        // lot.
        m_estacao.poeNaBalanca(
            NaBalanca::daLeitura(NaBalanca::Tipo::Gancheira, st.CodBarra.trimmed()));
    }

    // A digit of the code; anything else is the error window's.
    static int inteiro(const QString& codigo, int indice) {
        if (const std::optional<int> d = digitoDoCodigo(codigo, indice))
            return *d;
        // The exception leaves executa and reaches ParteLeitura::leFila, which clears the code in
        // hand and drops the waiting ones, naming them to the operator if there were any.
        throw Error(tr("'%1' não é um número inteiro válido.").arg(codigo.mid(indice, 1)));
    }

    void rearma() {
        st.CodBarra.clear();
        vista.armaEtiqueta();
        vista.foca(Campo::Etiqueta);
    }

    void recusa(const QString& texto, int tamanho,
                Recusa::Janela janela = Recusa::Janela::Mensagem) {
        m_estacao.recusa(m_estacao.recusaDeEtiqueta(texto, tamanho, janela));
    }

    // The steps that name no error sound.
    void recusaSemSom(const QString& texto, int tamanho) {
        // Same refusal as recusa builds, with the sound switched off before it is reported.
        Recusa r = m_estacao.recusaDeEtiqueta(texto, tamanho, Recusa::Janela::Mensagem);
        r.som = false;
        m_estacao.recusa(r);
    }

    // A refusal that leaves v_erro as it was: the reading just ends.
    void recusaSemErro(const QString& texto, int tamanho) {
        m_estacao.regraLeitor(e);
        // Built directly instead of through recusaDeEtiqueta. With the manual reader, the code is
        // cleared and the label field emptied and focused for another try; otherwise the code
        // stays in the state.
        Recusa r{texto, tamanho};
        if (e.leitorManual) {
            st.CodBarra.clear();
            r.foco = Campo::Etiqueta;
            r.limpa = true;
        }
        m_estacao.recusa(r);
    }

    // Without own quarter labels the label names the quarter the
    // slaughter-house made: its box is read instead.
    void quarteioDaEtiqueta(const QString& codigo) {
        bool numero = false;
        st.id_registro_abate = double(codigo.mid(1, 13).toLongLong(&numero));
        // A record number that cannot be read throws here, while the main path in executa answers
        // the same case with a refusal.
        if (!numero)
            throw Error(tr("'%1' não é um número inteiro válido.").arg(codigo.mid(1, 13)));
        st.banda = inteiro(codigo, 14);
        db::Query q(m_estacao.database(), Q_RegistroQuarteio);
        q.bind(QStringLiteral("ID_REGISTRO_ABATE"), qlonglong(st.id_registro_abate))
            .bind(QStringLiteral("TIPO_PECA"), st.tipo_peca)
            .bind(QStringLiteral("BANDA"), st.banda)
            .bind(QStringLiteral("NUMERO_CAIXA"), st.CodBarra)
            .exec();
        if (!q.next())
            return recusaSemErro(tr("Operação não permitida!") + kCR
                                     + tr("Não foi gerado Quarteio para esta Etiqueta!"),
                                 20);
        // The box's code replaces the label's in the state before LerEtiquetaCaixa is called, so
        // the box is what gets read. If the quarter has no code, the reading ends without a
        // message.
        st.CodBarra = q.value(u"CODBARRA").toString();
        if (!st.CodBarra.isEmpty())
            m_estacao.LerEtiquetaCaixa();
    }

    // Looks for the label within the current production order; one row found is enough to count as
    // weighed.
    bool jaPesada() {
        db::Query q(m_estacao.database(), Q_EtiquetaJaPesada);
        q.bind(QStringLiteral("ETIQUETAS"), st.CodBarra)
            .bind(QStringLiteral("ID_ORDEM_PRODUCAO"), m_estacao.ordemAtual(u"ID_ORDEM_PRODUCAO"))
            .exec();
        return !q.isEmpty();
    }

    bool jaColetada() const {
        const EtiquetasLidas* c = m_parte.coleta();
        // A cancelled collection does not count, so its labels can be read again for a new one. A
        // confirmed collection still blocks repeats.
        return c && c->desfecho() != EtiquetasLidas::Desfecho::Cancelado && c->contem(st.CodBarra);
    }

    // The carcass weighing of the record; a box received from outside (R, E
    // or C) stands in for it.
    bool carcacaPesada(const db::Query& registro) {
        // "X" matches none of the reception types tested below, so without an open box or a
        // reception row the record needs a carcass weighing of its own.
        QString recepcao = QStringLiteral("X");
        if (m_estacao.Q_LoteEntrada.rowCount() > 0) {
            db::Query q(m_estacao.database(), Q_TipoRecepcao);
            q.bind(QStringLiteral("p_id_lote_entrada"),
                   m_estacao.Q_LoteEntrada.value(u"ID_LOTE_ENTRADA"))
                .exec();
            if (q.next())
                recepcao = q.value(0).toString();
        }
        st.id_carcaca_pesagem = registro.value(u"ID_CARCACA_PESAGEM").toDouble();
        if (st.id_carcaca_pesagem == 0
            && (recepcao == u"R" || recepcao == u"E" || recepcao == u"C"))
            st.id_carcaca_pesagem = 1;
        st.minimoMesesCronologia = registro.value(u"IDADE_MINIMA").toInt();
        st.maximoMesesCronologia = registro.value(u"IDADE_MAXIMA").toInt();
        if (st.id_carcaca_pesagem != 0)
            return true;
        recusa(tr("Não foi encontrada a pesagem da carcaça para esta etiqueta lida!"), 20);
        return false;
    }

    bool mesmaDataDeAbate(const QDate& doRegistro) {
        const QDate daOrdem = ctx.ordem(u"DATA_ABATE").toDate();
        // An order without a slaughter date accepts any record. When the order has one, a record
        // with no date differs from it and is refused.
        if (!daOrdem.isValid() || doRegistro == daOrdem)
            return true;
        recusa(tr("Operação não permitida!") + kCR
                   + tr("Esta etiqueta pertence ao abate de \"%1\", diferente da data de abate "
                        "informada no lote \"%2\"!")
                         .arg(db::formatShortDate(doRegistro), db::formatShortDate(daOrdem)),
               20);
        return false;
    }

    // A hook rack of several pieces: the label joins the collection; true
    // when the last piece announced was read.
    bool coleta(const db::Query& registro) {
        // The first label creates the list; later ones reuse it and pass the piece count again, so
        // a count the operator changed between labels takes effect here.
        EtiquetasLidas& c = m_parte.abreColeta(e.pecasGancheira);
        // Checked before adding: with 3 announced and 3 read, a fourth label is refused and the
        // list keeps its 3 rows.
        if (c.lidas() >= c.qtd_registros()) {
            // Neither count has to have changed here, so the signal is sent by hand to make
            // listeners refresh.
            emit c.mudou();
            m_estacao.regraLeitor(e);
            Recusa r{
                tr("Já foram lidas todas as %1 etiquetas informadas na Gancheira!").arg(c.lidas())
                    + kCR + tr("Pese o Produto ou aumente a quantidade de Peças da Gancheira."),
                20};
            r.som = false;
            // This refusal is also built directly, so the error flag has to be set here.
            st.v_erro = true;
            m_estacao.recusa(r);
            // The extra label is refused; the rack read stays on the scale.
            rackCompleto();
            return false;
        }
        const QVariant endereco = registro.value(u"ID_ENDERECO_ALMOXARIFADO");
        // The code is stored with its side normalised, the same form jaColetada searches for.
        // These initialisers must keep the order in which Etiqueta declares its fields.
        c.adiciona({.codigo = st.CodBarra,
                    .idRegistroAbate = qlonglong(st.id_registro_abate),
                    .idEspecie = registro.value(u"ID_ESPECIE"),
                    .idTipificacao = registro.value(u"ID_TIPIFICACAO"),
                    .idQualidade = registro.value(u"ID_QUALIDADE"),
                    .banda = st.banda,
                    .tipoPeca = st.tipo_peca,
                    .idCarcacaPesagem = st.id_carcaca_pesagem,
                    .idEnderecoAlmoxarifado = endereco.isNull() ? QVariant(0) : endereco,
                    .sequencialProduto = m_estacao.ordemAtual(u"SEQUENCIAL_PRODUTO"),
                    .idOrdemProducao = m_estacao.ordemAtual(u"ID_ORDEM_PRODUCAO")});
        // Counted after the new row is in: with 3 pieces, the third label gives 3 >= 3 and
        // completes the rack.
        return c.lidas() >= e.pecasGancheira;
    }

    ParteLeitura& m_parte;
    Estacao& m_estacao;
    production::StationState& st;
    const production::ProductionEntryContext& ctx;
    VistaEstacao& vista;
    // A copy taken when the reading starts, so mode, product and piece count stay the same through
    // all the checks. It is read from vista, which must therefore be declared before it.
    const Entrada e;
};

} // namespace

// A fresh object serves each label, so nothing carries over except what sits in the station state
// and the collection. The caller learns the outcome from that state, or from an Error thrown for
// an unreadable digit.
void LerEtiquetaRastreabilidade(ParteLeitura& parte, Estacao& estacao) {
    Rastreabilidade(parte, estacao).executa();
}

} // namespace desossa::labels

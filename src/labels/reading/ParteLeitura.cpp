#include "ParteLeitura.h"

#include "EtiquetasLidas.h"
#include "LeituraRastreabilidade.h"
#include "TriagemCodigo.h"
#include "db/Error.h"
#include "db/Query.h"
#include "devices/DeviceLinks.h"
#include "devices/ScaleConnections.h"
#include "devices/SerialPorts.h"
#include "devices/TBalanca.h"
#include "production/ProductionEntryContext.h"
#include "production/station/Estacao.h"
#include "production/station/StationQueries.h"
#include "production/station/Textos.h"

#include <QScopedValueRollback>
#include <QSerialPort>

#include <optional>

namespace desossa::labels {

using namespace production::station;

namespace {

// The product and entry of a quarter (side, slaughter record, piece type), or
// of a box of that number that has no quarter at all.
const db::Statement Q_BuscaProdutoQuarteio{
    "ParteLeitura.Q_BuscaProdutoQuarteio",
    "SELECT P.CODIGO_PRODUTO, L.ID_LOTE_ENTRADA\n"
    "  FROM KALDO_PCP.QUARTEIO Q\n"
    "  JOIN KALDO_PCP.LOTE_ENTRADA L ON L.ID_LOTE_ENTRADA = Q.ID_LOTE_ENTRADA\n"
    "  JOIN KALDO_MAT.ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = L.CODIGO_ALMOXARIFADO\n"
    "  JOIN KALDO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = Q.SEQUENCIAL_PRODUTO\n"
    " WHERE Q.DATA_ESTORNO IS NULL\n"
    "   AND COALESCE(L.CANCELADO, 0) = 0 AND COALESCE(L.EXPEDIDO, 0) = 0\n"
    "   AND A.CODIGO_EMPRESA = CAST(:codigo_empresa AS integer)\n"
    "   AND Q.BANDA = CAST(:banda AS smallint)\n"
    "   AND Q.ID_REGISTRO_ABATE = CAST(:id_registro_abate AS bigint)\n"
    "   AND Q.TIPO_PECA = CAST(:tipo_peca AS smallint)\n"
    "UNION ALL\n"
    "SELECT P.CODIGO_PRODUTO, L.ID_LOTE_ENTRADA\n"
    "  FROM KALDO_PCP.LOTE_ENTRADA L\n"
    "  JOIN KALDO_MAT.ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = L.CODIGO_ALMOXARIFADO\n"
    "  JOIN KALDO_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO\n"
    " WHERE L.NUMERO_CAIXA = CAST(:numero_caixa AS varchar)\n"
    "   AND A.CODIGO_EMPRESA = CAST(:codigo_empresa AS integer)\n"
    "   AND NOT EXISTS (SELECT 1 FROM KALDO_PCP.QUARTEIO Q2\n"
    "                    WHERE Q2.ID_LOTE_ENTRADA = L.ID_LOTE_ENTRADA)"};

// The reading of one code (what arrives, screened, told apart and read).
class Leitura {
public:
    Leitura(ParteLeitura& parte, Estacao& estacao, const QString& codigo)
        : m_parte(parte)
        , m_estacao(estacao)
        , st(estacao.state())
        , ctx(estacao.context())
        , vista(estacao.vista())
        , m_codigo(codigo)
        , e(vista.entrada()) {}

    void executa() {
        // Readings are not taken while a code is processed; the scale is
        // attached again however the reading ends.
        devices::ScaleConnections& balancas = m_estacao.balancas();
        devices::FechaPorta(balancas.ComPortBalanca());
        // For the mode the reading ends in: the order line may have changed it.
        struct Religa {
            Estacao& estacao;
            ~Religa() {
                const int modo = estacao.vista().entrada().formaEntrada;
                estacao.balancas().ConectaBalanca(estacao.balancas().parametroPeriferico,
                                                  modo == Balanca || modo == LeitorEBalanca);
            }
        } religa{m_estacao};
        le();
    }

private:
    Q_DECLARE_TR_FUNCTIONS(desossa::production::TF_PesagemDesossaDetalhe)
    bool modoLeitor() const { return e.formaEntrada == Leitor || e.formaEntrada == LeitorEBalanca; }

    void le() {
        st.CodBarra = m_codigo.trimmed();
        vista.mostraEtiqueta(st.CodBarra);
        if (!st.CodBarra.isEmpty()) {
            // A new code takes the place of what was read before: only this
            // code, once accepted, is weighed.
            m_estacao.esvaziaBalanca();
            if (!triagem())
                return;
            LerEtiqueta();
            if (!e.leitorManual) {
                if (e.formaEntrada == Leitor)
                    vista.armaEtiqueta();
                else
                    vista.foca(Campo::Peso);
            }
            st.CodBarra.clear();
        }
        if (e.formaEntrada == Leitor)
            vista.desmarcaLeitorManual();
    }

    // What arrives with a code: the raw material refused, and the inputs
    // cleared.
    bool recusa(const QString& texto) {
        m_estacao.recusaMateriaPrima(texto);
        return false;
    }

    // The order's product is quartered automatically: its product is the
    // weighing's and the company's active tendal order is needed. The answer,
    // or nothing when the tendal order is missing (refused).
    std::optional<bool> quarteioAutomatico(db::Query& automatico) {
        automatico.bind(QStringLiteral("CODIGO_PRODUTO"), m_estacao.ordemAtual(u"CODIGO_PRODUTO"))
            .exec();
        if (!automatico.next() || automatico.value(u"QUARTEIO_AUTOMATICO").toInt() != 1)
            return false;
        vista.mostraProduto(automatico.value(u"CODIGO_PRODUTO").toString(),
                            vista.entrada().descricaoProduto);
        vista.saiProduto();
        const Resultado<> tendal = m_estacao.BuscaOPTendalAtiva();
        if (!tendal) {
            m_estacao.recusa(tendal.recusa());
            return std::nullopt;
        }
        return true;
    }

    void abreCaixa(const QString& numero) {
        db::Dataset& caixa = m_estacao.Q_LoteEntrada;
        caixa.close();
        caixa.bind(QStringLiteral("CODIGO_EMPRESA"), m_estacao.empresa());
        caixa.bind(QStringLiteral("NUMERO_CAIXA"), numero);
        caixa.open();
    }
    QVariant caixa(QStringView campo) const {
        const db::Dataset& c = m_estacao.Q_LoteEntrada;
        return c.rowCount() > 0 ? c.value(campo) : QVariant();
    }
    bool comCaixa() const { return m_estacao.Q_LoteEntrada.rowCount() > 0; }

    // A product moved without production labels cannot be read.
    bool movimentacaoComEtiqueta() {
        if (caixa(u"FORMA_MOVIMENTACAO").toString() != u"S"
            || caixa(u"MOVIMENTACAO_PRODUCAO").toString() != u"M")
            return true;
        vista.mostraProduto(caixa(u"CODIGO_PRODUTO").toString(), vista.entrada().descricaoProduto);
        vista.saiProduto();
        return recusa(tr("Operação não permitida! Produto não configurado para utilizar "
                         "movimentação da produção com Etiqueta!"));
    }

    // The screening of a code at its arrival; false when it ended the reading.
    bool triagem() {
        const Triagem t = labels::triagem(st.CodBarra);
        if (t.chegada == Triagem::Chegada::Quarteio)
            return triagemQuarteio(t);
        if (t.chegada == Triagem::Chegada::Agrupado || !e.produtoPodeFocar)
            return true;
        abreCaixa(t.codigo);
        if (!movimentacaoComEtiqueta())
            return false;
        if (!comCaixa())
            return true;
        if (!ordemDaCaixa())
            return false;
        if (!procedenciaPermitida())
            return false;
        vista.mostraProduto(caixa(u"CODIGO_PRODUTO").toString(), vista.entrada().descricaoProduto);
        vista.foca(Campo::Produto);
        vista.saiProduto();
        return true;
    }

    bool triagemQuarteio(const Triagem& t) {
        abreCaixa(st.CodBarra);
        if (!movimentacaoComEtiqueta())
            return false;
        if (m_estacao.recusaDevolucaoEmAberto() || m_estacao.recusaRastreioDivergente())
            return false;
        db::Query automatico(m_estacao.database(), Q_VerificaQuarteioAutomatico);
        const std::optional<bool> automaticoLido = quarteioAutomatico(automatico);
        if (!automaticoLido)
            return false;
        const bool quarteioAutomatico = *automaticoLido;
        if (!comCaixa() && !(modoLeitor() && quarteioAutomatico))
            return recusa(tr("Etiqueta não localizada no estoque!"));
        if (!t.registroAbate)
            return recusa(tr("Etiqueta não localizada no estoque!"));
        const qlonglong registro = *t.registroAbate;
        const bool erroAntes = st.v_erro;
        st.v_erro = false;
        m_estacao.VerificaQuarteio(comCaixa() ? caixa(u"SEQUENCIAL_PRODUTO")
                                              : automatico.value(u"SEQUENCIAL_PRODUTO"),
                                   registro);
        // A quarter refused here is not read on.
        if (st.v_erro)
            return false;
        st.v_erro = erroAntes;
        if (!procedenciaPermitida())
            return false;
        return ordemDaCaixa();
    }

    // The started order of the box's raw material: the box is the one just
    // read, not the last one weighed. False when it was refused.
    bool ordemDaCaixa() {
        if (comCaixa())
            st.id_lote_entrada = caixa(u"ID_LOTE_ENTRADA").toDouble();
        if (vista.localizaOrdemMateriaPrima())
            return true;
        st.CodBarra.clear();
        return false;
    }

    // The box's procedence against the order line (only its own carcass
    // counts: the last reading's is not this box's). False after a refusal.
    bool procedenciaPermitida() {
        if (vista.entrada().etiqueta.trimmed().isEmpty())
            return true;
        st.id_carcaca_pesagem = 0;
        if (!m_estacao.VerificaProcedencia())
            return true;
        vista.limpaEtiqueta();
        return false;
    }

    // --- LerEtiqueta ----------------------------------------------------------
    void LerEtiqueta() {
        m_parte.descartaCancelada();
        st.banda = 0;
        const bool ignora = m_estacao.ordemAtual(u"IGNORA_LEITURA_ETIQUETA").toInt() == 1;
        if (ignora) {
            Recusa r{tr("Leitura de Etiqueta desativada na Ordem de Produção (%1) para esta "
                        "Matéria-Prima!")
                         .arg(m_estacao.ordemAtual(u"ID_TABELA_PCP").toString()),
                     14, Recusa::Janela::Painel};
            r.foco = Campo::TaraGancheira;
            st.v_erro = true;
            m_estacao.recusa(r);
            novaPesagem();
            return;
        }
        st.v_erro = false;
        st.lendo_pallet = false;
        if (st.utiliza_rendimento != 1 && ctx.ordem(u"SITUACAO").toString() == u"A") {
            Recusa r{tr("Não é possível abrir Pesagem! Lote de Matéria-Prima já encerrado! "), 0,
                     Recusa::Janela::Aviso};
            r.som = false;
            m_estacao.recusa(r);
            m_estacao.bloqueia();
            st.v_erro = true;
            novaPesagem();
            return;
        }
        st.id_lote_entrada = 0;
        st.id_endereco_almoxarifado = 0;
        st.id_carcaca_pesagem = 0;
        st.id_registro_abate = 0;
        st.minimoMesesCronologia = 0;
        st.maximoMesesCronologia = 0;
        st.vLendoPallet = false;
        m_estacao.Q_LoteEntrada.close();
        despacha();
        novaPesagem();
    }

    void despacha() {
        const QString& codigo = st.CodBarra;
        const auto recusaDeForma = [this](const QString& texto) {
            Recusa r{texto, 20};
            r.foco = Campo::Etiqueta;
            r.limpa = true;
            st.CodBarra.clear();
            m_estacao.recusa(r);
        };
        switch (labels::triagem(codigo).leitura) {
        case Triagem::Leitura::Gancheira:
            if (e.formaEntrada != Leitor)
                return recusaDeForma(tr("É Necessário informar a Forma de Entrada Leitor para a "
                                        "leitura de Etiqueta de Gancheira! "));
            if (!m_estacao.leituraContainer(Container::Gancheira))
                naoDisponivel(tr("A leitura de gancheiras"));
            return;
        case Triagem::Leitura::Pallet:
            st.vLendoPallet = true;
            if (!m_estacao.leituraContainer(Container::Pallet))
                naoDisponivel(tr("A leitura de pallets"));
            return;
        case Triagem::Leitura::Agrupado:
            if (e.formaEntrada != LeitorEBalanca)
                return recusaDeForma(tr("É Necessário informar a Forma de Entrada Leitor e Balança "
                                        "para a leitura de Produtos Agrupados por Lote! "));
            if (!m_estacao.leituraContainer(Container::Agrupado))
                naoDisponivel(tr("A leitura de lotes agrupados"));
            return;
        case Triagem::Leitura::Unica:
        case Triagem::Leitura::Nenhuma:
            return etiquetaUnica();
        }
    }

    // An operation still to come: said so, and the label field armed for the
    // next code.
    void naoDisponivel(const QString& operacao) {
        m_estacao.naoDisponivel(operacao);
        st.CodBarra.clear();
        vista.armaEtiqueta();
        vista.foca(Campo::Etiqueta);
    }

    // A reader refusal: the sound, the message window, the label field armed.
    void recusaDoLeitor(const QString& texto, int tamanho) {
        Recusa r{texto, tamanho};
        r.foco = Campo::Etiqueta;
        r.limpa = true;
        st.CodBarra.clear();
        m_estacao.recusa(r);
    }

    void etiquetaUnica() {
        const QString codigo = st.CodBarra;
        const Estacao::ItemCodigoBarras item = m_estacao.LocalizaParametros(
            QStringLiteral("NUMERO_CAIXA"), static_cast<int>(codigo.size()));
        abreCaixa(recorteDoCodigo(codigo, item.posicao, item.qtdDigitos));
        db::Query automatico(m_estacao.database(), Q_VerificaQuarteioAutomatico);
        const std::optional<bool> automaticoLido = quarteioAutomatico(automatico);
        if (!automaticoLido)
            return;
        const bool quarteioAutomatico = *automaticoLido;
        if (!comCaixa() && modoLeitor() && !quarteioAutomatico)
            return recusaDoLeitor(tr("Etiqueta não localizada no estoque!"), 27);
        if (comCaixa() && !caixaDisponivel())
            return;
        if (st.versaoControleEstoque != 2)
            return versao1();
        versao2(quarteioAutomatico);
    }

    // The box found may leave stock: not expired, not blocked, not in the
    // returns store; a pallet that dismantles itself when read lets it go.
    bool caixaDisponivel() {
        if (const std::optional<QString> vencida = m_estacao.caixaVencida(false)) {
            recusaDoLeitor(*vencida, 20);
            return false;
        }
        if (const std::optional<QString> bloqueada = m_estacao.caixaBloqueada(false)) {
            recusaDoLeitor(*bloqueada, 20);
            return false;
        }
        if (const std::optional<QString> devolucao = m_estacao.caixaNaDevolucao()) {
            recusaDoLeitor(*devolucao, 18);
            return false;
        }
        if (caixa(u"DESMONTAR_AUTOMATICO").toInt() == 1)
            m_estacao.desmontarPallet(caixa(u"ID_PALLET"));
        return true;
    }

    // The box is not of the product chosen: the whole reading is abandoned and
    // nothing more is said.
    void produtoDiferente() {
        recusaDoLeitor(tr("Etiqueta não pertence ao produto selecionado! Etiqueta do produto ")
                           + caixa(u"CODIGO_PRODUTO").toString() + QStringLiteral(" - ")
                           + caixa(u"DESC_PRODUTO").toString(),
                       18);
        st.v_erro = true;
        st.Pesando = false;
    }

    void versao1() {
        const QString codigo = st.CodBarra;
        if (comCaixa() && caixa(u"CODIGO_PRODUTO").toString() != vista.entrada().produto
            && !reclassifica())
            return produtoDiferente();
        const QString aparado = codigo.trimmed();
        if (!aparado.startsWith(u'R'))
            return m_estacao.LerEtiquetaCaixa();
        const std::optional<int> lado = digitoDoCodigo(aparado, 14);
        if (!lado)
            throw Error(tr("'%1' não é um número inteiro válido.").arg(aparado.mid(14, 1)));
        if (*lado == 1 || *lado == 2)
            return LerEtiquetaRastreabilidade(m_parte, m_estacao);
        m_estacao.LerEtiquetaCaixa();
    }

    // --- Stock control version 2 ------------------------------------------------
    bool reclassifica() const {
        return ctx.parametros(u"RECLAS_PRODUTOS_ENTR_DESOSSA").toInt() != 0;
    }
    // The product of what was read is the weighing's, unless the operator may
    // reclassify and already chose one.
    void produtoLido(const QString& codigo) {
        if (!(reclassifica() && !vista.entrada().produto.isEmpty()))
            vista.mostraProduto(codigo, vista.entrada().descricaoProduto);
        vista.saiProduto();
    }

    void versao2(bool quarteioAutomatico) {
        const QString codigo = st.CodBarra;
        if (comCaixa()) {
            produtoLido(caixa(u"CODIGO_PRODUTO").toString());
            st.id_lote_entrada = caixa(u"ID_LOTE_ENTRADA").toDouble();
            if (st.v_erro)
                return;
        }
        const bool quarto = codigo.startsWith(u'R');
        if (quarto && !quarteioDoCodigo(codigo))
            return;
        // Which reading takes the code.
        const QString operacao = ctx.ordem(u"OPERACAO").toString();
        const bool caixaDoQuarto = quarto && codigo.mid(14, 1) == u"0";
        if (e.formaEntrada == Leitor || operacao == u"R"
            || (e.formaEntrada == LeitorEBalanca && (!quarto || caixaDoQuarto)))
            m_estacao.LerEtiquetaCaixa();
        else
            return LerEtiquetaRastreabilidade(m_parte, m_estacao);
        if (comCaixa() && caixa(u"CODIGO_PRODUTO").toString() != vista.entrada().produto
            && !reclassifica() && !quarteioAutomatico)
            produtoDiferente();
    }

    // A quarter code of 16 characters names its quarter: the product and the
    // entry are the quarter's. False when the code was refused.
    bool quarteioDoCodigo(const QString& codigo) {
        if (codigo.size() != 16) {
            recusaDoLeitor(tr("Etiqueta Inválida!"), 16);
            return false;
        }
        const auto numero = [](const std::optional<qlonglong>& v) {
            return v ? QVariant(*v) : QVariant();
        };
        const std::optional<int> tipo = digitoDoCodigo(codigo, 15);
        const std::optional<int> lado = ladoDoCodigo(codigo);
        db::Query q(m_estacao.database(), Q_BuscaProdutoQuarteio);
        q.bind(QStringLiteral("codigo_empresa"), m_estacao.empresa())
            .bind(QStringLiteral("banda"), lado ? QVariant(*lado) : QVariant())
            .bind(QStringLiteral("id_registro_abate"),
                  numero(labels::triagem(codigo).registroAbate))
            .bind(QStringLiteral("tipo_peca"), tipo ? QVariant(*tipo) : QVariant())
            .bind(QStringLiteral("numero_caixa"), codigo)
            .exec();
        st.id_lote_entrada = 0;
        if (q.next()) {
            produtoLido(q.value(u"CODIGO_PRODUTO").toString());
            vista.mostraEtiqueta(st.CodBarra);
            st.id_lote_entrada = q.value(u"ID_LOTE_ENTRADA").toDouble();
        }
        return true;
    }

    // The label just weighed does not arm a new weighing while the scale
    // still shows it.
    void novaPesagem() {
        if (!st.v_erro && m_estacao.parser().PesoEstavel()
            && st.vUltimoCodigoBarraConfirmado == st.CodBarra)
            st.Nova_Pesagem = false;
    }

    ParteLeitura& m_parte;
    Estacao& m_estacao;
    production::StationState& st;
    const production::ProductionEntryContext& ctx;
    VistaEstacao& vista;
    const QString m_codigo;
    const Entrada e;
};

} // namespace

ParteLeitura::ParteLeitura(Estacao& estacao, Janelas janelas)
    : m_estacao(estacao)
    , m_janelas(std::move(janelas)) {}

ParteLeitura::~ParteLeitura() {
    // The window shows the collection's rows: it goes first.
    m_janela.reset();
}

QString ParteLeitura::nome() const {
    return QStringLiteral("leitura");
}

bool ParteLeitura::leEtiqueta(const QString& lido) {
    // Readers that pad their codes with NUL: no code holds one.
    QString codigo = lido;
    codigo.remove(QChar(0));
    if (m_lendo || m_estacao.confirmando() || m_estacao.vista().janelaAberta()) {
        // A code arrives while another is processed, a weighing is being
        // recorded (both let pending events run) or a window is up in front
        // of the operator: the label box's echo of the code in hand is not a
        // new code; any other waits its turn.
        if (codigo.trimmed() != m_emLeitura)
            m_fila << codigo;
        return true;
    }
    m_fila.prepend(codigo);
    leFila();
    return true;
}

void ParteLeitura::confirmacaoTerminada() {
    // Codes that waited for the weighing, unless a reading goes on with them
    // or a window is still up.
    if (!m_lendo && !m_estacao.confirmando() && !m_estacao.vista().janelaAberta())
        leFila();
}

void ParteLeitura::entradaLiberada() {
    confirmacaoTerminada();
}

void ParteLeitura::leFila() {
    const QScopedValueRollback lendo(m_lendo, true);
    const Estacao::LeituraDeCodigo umaEntrada(m_estacao);
    try {
        while (!m_fila.isEmpty()) {
            const QString proximo = m_fila.takeFirst();
            m_emLeitura = proximo.trimmed();
            Leitura(*this, m_estacao, proximo).executa();
        }
    } catch (...) {
        // The error window says what happened and which codes behind it were
        // not read: the operator reads them again.
        QStringList naoLidos;
        for (const QString& c : std::as_const(m_fila))
            if (!c.trimmed().isEmpty())
                naoLidos << c.trimmed();
        m_fila.clear();
        m_emLeitura.clear();
        m_estacao.state().CodBarra.clear();
        if (naoLidos.isEmpty())
            throw;
        m_estacao.vista().erro(textoDoErro(std::current_exception()) + QLatin1Char('\n')
                                   + Textos::tr("Códigos não lidos: %1. Leia-os novamente.")
                                         .arg(naoLidos.join(QStringLiteral(", "))),
                               QStringLiteral(".:: Erro ::."));
        return;
    }
    m_emLeitura.clear();
}

std::vector<Acao> ParteLeitura::acoes() {
    return {
        {QStringLiteral("B_ConfLeitor"), QKeyCombination(), [this] { B_ConfLeitorClick(); }, {}}};
}

void ParteLeitura::B_ConfLeitorClick() {
    devices::ScaleConnections& b = m_estacao.balancas();
    if (b.parametroPeriferico.TipoLeitor != u"S" || !m_janelas.configuraPorta)
        return;
    QSerialPort* porta = b.ComPortLeitor();
    devices::FechaPorta(porta);
    m_janelas.configuraPorta(*porta);
    devices::GravaConfiguracaoPorta(*porta, QString(), QLatin1String(devices::kPortIni));
    // Opened as set here: the station's parametrization is not applied again.
    if (!porta->open(QIODevice::ReadWrite)) {
        m_estacao.vista().erro(Textos::tr("Não foi possível abrir a porta do leitor \"%1\": %2")
                                   .arg(porta->portName(), porta->errorString()),
                               Textos::tr("Leitor"));
        return;
    }
    porta->clear(QSerialPort::AllDirections);
}

EtiquetasLidas& ParteLeitura::abreColeta(int pecas) {
    if (!m_coleta) {
        m_coleta = std::make_unique<EtiquetasLidas>(m_estacao.database());
        if (m_janelas.etiquetasLidas)
            m_janela = m_janelas.etiquetasLidas(*m_coleta);
    }
    m_coleta->setQtdRegistros(pecas);
    if (m_janela)
        m_janela->mostra();
    return *m_coleta;
}

void ParteLeitura::descartaCancelada() {
    if (m_coleta && m_coleta->desfecho() == EtiquetasLidas::Desfecho::Cancelado)
        fechaLeituraEtiquetas();
}

EtiquetasLidas* ParteLeitura::coletaValida() const {
    if (!m_coleta || m_coleta->desfecho() == EtiquetasLidas::Desfecho::Cancelado)
        return nullptr;
    return m_coleta.get();
}

db::Dataset* ParteLeitura::etiquetasDaGancheira() {
    EtiquetasLidas* c = coletaValida();
    return c ? &c->qEtq() : nullptr;
}

bool ParteLeitura::leituraEtiquetasAberta() const {
    return coletaValida() != nullptr;
}

int ParteLeitura::etiquetasLidas() const {
    const EtiquetasLidas* c = coletaValida();
    return c ? c->lidas() : 0;
}

int ParteLeitura::pecasAnunciadas() const {
    const EtiquetasLidas* c = coletaValida();
    return c ? c->qtd_registros() : 0;
}

void ParteLeitura::anunciaPecas(int pecas) {
    if (EtiquetasLidas* c = coletaValida())
        c->setQtdRegistros(pecas);
}

void ParteLeitura::escondeLeituraEtiquetas() {
    if (m_janela)
        m_janela->esconde();
}

void ParteLeitura::fechaLeituraEtiquetas() {
    m_janela.reset();
    m_coleta.reset();
}

} // namespace desossa::labels

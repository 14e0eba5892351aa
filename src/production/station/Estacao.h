#pragma once

#include "NaBalanca.h"
#include "Parte.h"
#include "StationState.h"
#include "VistaEstacao.h"
#include "db/Dataset.h"

#include <QDate>
#include <QObject>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace desossa::db {
class Database;
class Query;
} // namespace desossa::db
namespace desossa::devices {
class ScaleConnections;
class TBalanca;
} // namespace desossa::devices

namespace desossa::production {
class ProductionEntryContext;
}

namespace desossa::production::station {

// What a scale reading shows: gross and net figures and the net's colour.
enum class CorPeso { Vermelho, Verde, Amarelo };
struct Figuras {
    double bruto = 0;
    double liquido = 0;
    CorPeso cor = CorPeso::Vermelho;
};

// The tares on the screen a reading is worked out against: trolley, hook and
// beam, and the total tare the display shows.
struct TarasNaTela {
    double carretilha = 0;
    double gancheira = 0;
    double balancim = 0;
    double totalExibida = 0;
};

// What the station does once a reading is shown (and the screen repainted).
enum class Desfecho {
    Nada,        // nothing more
    BotaoPadrao, // the confirm button as by default
    PesoPronto,  // the weight is ready to record: confirm, or wait for it
};

// A reading as the parser took it, before the screen shows it.
struct Leitura {
    std::optional<Figuras> figuras; // nothing to show (not weighing, no weight)
    bool estavel = false;
    double bruto = 0;
    double liquido = 0;
    // Fixed routines: the frame could be read, it had a weight, and its value.
    bool usavel = true;
    bool temPeso = false;
    double valor = 0;
};

// The weighing station of one order, without its screen: the record of state,
// the station's datasets, its scales and parser, and the decisions taken on
// them. The screen (TF_PesagemDesossaDetalhe) shows what this decides and
// hands it what the operator typed; it builds with Qt Core alone.
class Estacao : public QObject {
    Q_OBJECT
public:
    Estacao(ProductionEntryContext& context, db::Database& database, QObject* parent = nullptr);
    ~Estacao() override;

    ProductionEntryContext& context() const { return m_context; }
    db::Database& database() const { return m_db; }
    StationState& state() { return m_state; }
    const StationState& state() const { return m_state; }
    devices::TBalanca& parser() { return *m_parser; }
    devices::ScaleConnections& balancas() { return *m_balancas; }

    // The screen; until one is set the station shows nothing and its entries
    // are empty.
    void setVista(VistaEstacao* vista);
    VistaEstacao& vista() const { return *m_vista; }

    // The parts of the station, asked in the order they were registered.
    void registra(std::unique_ptr<Parte> parte);
    const std::vector<std::unique_ptr<Parte>>& partes() const { return m_partes; }

    // The line's company.
    int empresa() const;

    // What the next confirmation records (see NaBalanca). The station owns it;
    // readings and entries put it there, anything that changes the weighing
    // empties it, the recording takes it.
    const NaBalanca& naBalanca() const { return m_naBalanca; }
    void poeNaBalanca(NaBalanca sujeito);
    void esvaziaBalanca();
    NaBalanca tiraDaBalanca();
    // The operator typed a weight (the weight box changed by hand): in a
    // typed-weight mode it is what is on the scale, unless a reading is.
    void pesoInformado(double peso);
    // The operator chose another order, product or lot: what was on the scale
    // for the one before is not this weighing's.
    void escolhaMudou();
    // A reader mode with nothing read: a settled scale has nothing to weigh.
    bool semLeitura() const;
    // While a code is read, one input is live: scale readings are shown but
    // start no weighing (a refusal's window may be up meanwhile).
    class LeituraDeCodigo {
    public:
        explicit LeituraDeCodigo(Estacao& estacao)
            : m_estacao(estacao) {
            ++m_estacao.m_codigosEmLeitura;
        }
        ~LeituraDeCodigo() { --m_estacao.m_codigosEmLeitura; }
        LeituraDeCodigo(const LeituraDeCodigo&) = delete;
        LeituraDeCodigo& operator=(const LeituraDeCodigo&) = delete;

    private:
        Estacao& m_estacao;
    };
    bool lendoCodigo() const { return m_codigosEmLeitura > 0; }
    // One input is live: a code is being read or a window is up.
    bool entradaOcupada() const;
    // The operator's windows closed: what the parts held goes on.
    void entradaLiberada();

    // Scale readings are taken (the operator started weighing and the scale
    // link did not suspend them).
    bool pesando() const { return m_state.Pesando; }

    // --- Keys and buttons ------------------------------------------------
    // What the station's keys may do now; the screen shows it (acoesMudaram).
    // Weighing is open: F1 reads "F1-E&ncerrar".
    bool pesagemAberta() const { return m_pesagemAberta; }
    void setPesagemAberta(bool aberta);
    // F1 may be pressed.
    bool aberturaHabilitada() const { return m_aberturaHabilitada && !m_bloqueada; }
    void setAberturaHabilitada(bool habilitada);
    // F5 may be pressed: the weighing can be confirmed.
    bool confirmaHabilitado() const { return m_confirmaHabilitado && !m_bloqueada; }
    void setConfirmaHabilitado(bool habilitado);
    // The order's lot was closed under the station: only leaving is left.
    bool bloqueada() const { return m_bloqueada; }
    void bloqueia();
    // Stops are controlled at this station: each confirmation is activity.
    bool controlaParadas() const { return m_controlaParadas; }
    void setControlaParadas(bool controla) { m_controlaParadas = controla; }

    // --- Weight capture ---------------------------------------------------
    // The generic routine (the parser): the reading and, once shown, what
    // follows. The state is read again in between: other readings may be
    // handled while the screen repaints.
    Leitura leGenerica(const QString& text, const TarasNaTela& taras);
    Desfecho decideGenerica(const Leitura& leitura);
    // The fixed routines of the scale models (TOLEDO, LIDER, DIGITRON), with
    // the list's scale parameters.
    Leitura leFixa(const QString& text, const TarasNaTela& taras);
    Desfecho decideFixa(const Leitura& leitura);
    // The pair detector of the fixed routines back to distinct values.
    void resetaDetectorPar();

    // --- Opening ----------------------------------------------------------------
    // What the station loads when it opens (FormShow): its orders, the
    // company's and the station's parameters, its scales and reader (for the
    // entry mode on screen), the employee and the configuration values.
    void abre(int formaEntrada);
    // The employee's permission (Q_Funcionario); 0 without a row.
    int permissao(const char* column) const;
    // Manual weighing needs both permissions; automatic confirmation its own,
    // and a scale that does not weigh on request.
    bool permiteManual() const;
    bool permiteAutomatica() const;
    // The entry mode the station starts in.
    int formaEntradaInicial(int atual) const;
    int pecasMaximaGancheira() const;
    void abreEspecies();
    // Tells the parts the station opened.
    void estacaoAberta();
    bool verifica_habilitado_ue();
    // The devices the entry mode needs are configured for this terminal;
    // otherwise what is missing.
    Resultado<> confereDispositivos(int formaEntrada) const;
    // The scale of a scale mode attached again with the station's
    // parametrization (readings stop until F1).
    void reiniciaBalanca();
    // The serial label reader opened and emptied, or closed.
    void abreLeitorSerial();
    void fechaLeitorSerial();
    // The list's order's destination (Q_VerificaDestino, FpLayout).
    void abreVerificaDestino();
    // The carcass of the box read meets what the destinations of the order's
    // sales orders require of it; otherwise the refusal is shown. `banda` is
    // "1" or "2" for side A or B, or the side letter.
    bool VerificaExigenciasDestino(const QString& banda);
    // Q_RegistroAbate for the station's carcass weighing and the box; the
    // side (letter) when given.
    void abreRegistroAbate(const QVariant& idLoteEntrada, std::optional<QString> banda);
    // The order's destination asks for the carcass's slaughter date to be the
    // order's (always, unless the company limits that to the markets that ask).
    bool destinoExigeDataAbate();

    // Shows a refusal through the screen, with what comes before it (the
    // weighing display stopped) and after it (Recusa::depois).
    void recusa(const Recusa& recusa);

    // --- Order, product and lot ---------------------------------------------------
    // A field of the station's current order; the list's until it has one.
    QVariant ordemAtual(QStringView field) const;
    // Makes the order the current row of Q_OrdemProducao; its row, or -1 when
    // the station does not list it.
    int selecionaOrdem(const QVariant& idOrdemProducao);
    // Version 2: the product decides the order of the OP table, here and on
    // the list; its row, or -1.
    int selecionaOrdemDoProduto(const QString& codigoProduto);
    // The order chosen in the order list (cmbOrdemProducaoClick): made current
    // here and on the list, its totals and number read.
    void escolheOrdem(int row);
    // Version 2: the product comes from the label only.
    bool produtoSoPelaEtiqueta() const;
    // The statement of the products the station may weigh, for the entry
    // check or for the search, and its values.
    QString sqlBuscaProduto(bool filtroPesquisa) const;
    std::vector<std::pair<QString, QVariant>> parametrosBuscaProduto() const;
    // The product entered (Edit3Exit): its row of the product statement, or
    // the refusal. Not found without a refusal (version 2 while a reader
    // error is pending) gives encontrado false.
    struct ProdutoConferido {
        bool encontrado = false;
        QString descricao;
        double taraCarretilha = 0;
        double taraGancheira = 0;
        double taraBalancim = 0;
    };
    Resultado<ProdutoConferido> conferirProduto(const QString& codigoProduto);
    // The lot entered (Edit4Exit, version 1): its description, and what the
    // operator is told first when yield mode finds it outside the family.
    struct LoteConferido {
        QString descricao;
        std::optional<Recusa> recusa;
    };
    LoteConferido conferirLote(const QString& numero, int formaEntrada);
    // The lot search: its statement and values for the species.
    QString pesquisaLotes() const;
    std::vector<std::pair<QString, QVariant>>
    parametrosPesquisaLotes(const QVariant& especie) const;
    // The grouped lots of a product not consumed yet.
    QString pesquisaLotesAgrupados() const;
    // The started order of the raw material of the box read
    // (LocalizaOrdemMateriaPrima): none, the one order (made current unless a
    // pallet is being validated), or the refusal when there are several.
    struct OrdemDaCaixa {
        int linha = -1;
        QVariant idTabelaPcp;
        QString codigoProduto;
    };
    Resultado<std::optional<OrdemDaCaixa>> localizaOrdemMateriaPrima();
    // An active order of the line and date has the product on screen.
    bool ProdutoEmOrdemAtiva();
    // The company's active tendal OP table (id_tabela_pcp_tendal), or the refusal.
    Resultado<> BuscaOPTendalAtiva();

    // --- Tares ------------------------------------------------------------------
    // The tares are the operator's fields; the station decides where they come
    // from and checks them.
    // The product is weighed in industrial containers (habilitaPaineisTara):
    // the container list is opened and the rod tare taken; false for the hook
    // and trolley set-up.
    bool usaRecipiente(const QString& codigoProduto, int formaEntrada);
    // The trolley tare the station starts from again when it leaves the
    // container set-up: the company's fixed one, or the usual trolley.
    double taraCarretilhaInicial();
    // The product's latest container on the line today becomes the current
    // container row; its rod count, when there was one.
    std::optional<double> sugereUltimoRecipiente(const QString& codigoProduto);
    // The container and rods tare (setTaraRecipiente); the container's weight.
    double setTaraRecipiente(bool painelRecipiente, double varas);
    // The company's fixed tares (carregaParametrosTara); sets tara_fixa.
    struct TarasFixas {
        bool temParametros = false;
        bool fixa = false;
        double carretilha = 0;
        double gancheira = 0;
    };
    TarasFixas carregaParametrosTara();
    // A tare the product sets: its own, else the company's fixed one (the
    // parameter's column); nothing when the operator's value stays.
    std::optional<double> taraDoProduto(double doProduto, const QString& parametro);
    // Trolley + hook + container and rods + beam.
    double taraTotal(double carretilha, double gancheira, double balancim) const;
    // A tare field left by the operator: a negative tare is refused.
    Resultado<> confereTara(double valor, Campo campo);
    // The beam switched on: the product's beam tare, or the refusal.
    Resultado<double> confereBalancim(const QString& codigoProduto);
    // The hook rack switched on or off: refused while labels are being read.
    Resultado<> confereMudancaGancheira();
    // The hook rack's piece count: never below the labels already read.
    Resultado<> conferePecasGancheira(int pecas);
    // F8 switching the hook rack on: the product's hook and beam tares, and
    // what the operator is told of them.
    struct TarasGancheira {
        double gancheira = 0;
        double balancim = 0;
        QString aviso;
    };
    TarasGancheira tarasGancheiraProduto(const QString& codigoProduto, bool pelaTecla);
    // A numeric column of the company's production parameters; 0 when it
    // cannot be read.
    double BuscaParametroPCP(const QString& column);

    // --- The confirmation ---------------------------------------------------
    // Records the weighing on screen (B_ConfirmaClick). `pacoteBalanca`: the
    // weight came from a scale that answers each request. A confirmation that
    // starts while one runs (its pending events) does nothing.
    void confirma(bool pacoteBalanca = false);
    bool confirmando() const { return m_confirmando; }
    // The COMMIT of the weighing of that key went unanswered (`erro`): the
    // operator is told its fate is unknown and not to weigh it again; the
    // next confirmation says which it was.
    void commitSemResposta(std::exception_ptr erro, qlonglong chave);
    // Weighings this station recorded since it opened (a container's count
    // before their transaction ends).
    int pesagensGravadas() const { return m_pesagensGravadas; }
    void pesagemGravada() { ++m_pesagensGravadas; }
    // Sets numero_carcaca from the order's weighings; the same read in two
    // steps, to send it with other statements.
    void AtualizaNumeroCarcaca();
    db::Query consultaNumeroCarcaca() const;
    void numeroCarcacaLido(db::Query& q);
    // One refusal log row for the order, with Mensagem.
    void GravaLog();
    // Clears the weighing inputs; without `reabreLista` the weighing list is
    // left for a refresh that follows.
    void LimpaDados(bool reabreLista = true);
    // Totals and weighing list. `antes`, when given, goes to the server first
    // in the same exchange (the confirmation's COMMIT); its refusal is thrown
    // as FalhaAntes.
    void AtualizaGrids(db::Query* antes = nullptr);
    void TestaNumeracaoPecas(db::Query* antes = nullptr);
    struct FalhaAntes {
        std::exception_ptr erro;
    };
    // The order's weighings for the list's production place.
    void reabrePrincipal();
    static bool TestaReal(const QString& text);

    // --- Product checks the confirmation shares with the product choice --------
    // The product must belong to the order's family: the read (none when the
    // check does not apply), and its verdict, shown when refused.
    std::optional<db::Query> consultaFamiliaProduto(const QString& codigoProduto);
    bool familiaProdutoConfere(const QString& codigoProduto, std::optional<db::Query>& lida);
    bool VerificaFamiliaProduto(const QString& codigoProduto);
    // The order line of the product on screen asks for surplus raw material.
    bool ProdutoSobra();
    // The product's line on the order's OP table.
    struct OrdemDoProduto {
        bool sobra = false;
        bool ignoraPesagem = false;
        bool ignoraLeitura = false;
    };
    OrdemDoProduto ordemDoProduto(const QString& codigoProduto);
    // The product's description (within the order's family in yield mode);
    // empty when there is none.
    QString descricaoProduto(const QString& codigoProduto);

    // --- Where a box comes from -------------------------------------------------
    // The item of the barcode layout for codes of that length (any item when
    // the column is empty); zeros without one.
    struct ItemCodigoBarras {
        int posicao = 0;
        int qtdDigitos = 0;
    };
    ItemCodigoBarras LocalizaParametros(const QString& colunaRelacionada, int campoChave);
    // Where the box number is in codes of that length: its item, the
    // factory code's digits added where the company prints it.
    ItemCodigoBarras itemNumeroCaixa(int campoChave);
    // The box number a code carries (the piece type of a quarter code is
    // noted on the way); "Código de Barras Inválido!" when the code is too
    // short for its layout.
    // `antesDoTamanho` may refuse the number before its length is checked.
    Resultado<QString>
    numeroDaCaixa(const QString& codigo, int formaEntrada,
                  const std::function<std::optional<Recusa>(const QString&)>& antesDoTamanho = {});
    // Labels are read with a keyboard-wedge reader into the label box ("F12 -
    // Manual " ticked in a reader mode, reader type "L"): a refusal must arm
    // the box again (erroUSB).
    bool leitorDoTeclado(const Entrada& e) const;
    void regraLeitor(const Entrada& e) {
        if (leitorDoTeclado(e))
            m_state.erroUSB = true;
    }
    // A refusal of a label read: the error sound, the reader armed again and
    // the station's error flags set (v_erro, and erroUSB, erroEtqGancheira
    // where they apply).
    Recusa recusaDeEtiqueta(const QString& texto, int tamanho,
                            Recusa::Janela janela = Recusa::Janela::Painel);
    // The raw material read is refused at size 20, without sound: the label
    // field armed again and the weighing inputs cleared; v_erro set.
    void recusaMateriaPrima(const QString& texto);
    // The box read (Q_LoteEntrada) is an open customer return, or comes from
    // another tracked reception than the order line follows: refused as raw
    // material (true).
    bool recusaDevolucaoEmAberto();
    bool recusaRastreioDivergente();
    // Why the box read (Q_LoteEntrada) may not be taken from stock, when it
    // may not: expired on a line that blocks expired raw material (a box
    // without an expiry date counts as expired), blocked, or in the returns
    // store. `pallet`: the box is read as part of a pallet.
    std::optional<QString> caixaVencida(bool pallet);
    std::optional<QString> caixaBloqueada(bool pallet);
    std::optional<QString> caixaNaDevolucao();
    // Takes every box off the pallet (dismantled when none is left).
    void desmontarPallet(const QVariant& idPallet);
    bool ValidacaoProcedenciaAtiva(const QVariant& idLinhaProducao);
    QString SiglaProcedencia(const QVariant& idDestinoAbate);
    // The procedences the order line allows, as a list of their codes.
    QString ProcedenciasPermitidas(const QVariant& idOrdemProducao);
    // False after showing why, when the order line does not allow it.
    bool ProcedenciaPermitida(const QVariant& idOrdemProducao, const QVariant& idDestinoAbate);
    // True when the box's procedence is not allowed (the refusal was shown).
    bool VerificaProcedencia();
    // A quarter label read: its slaughter date must be the order's where the
    // destination asks for it, and the order that takes the quarter's lot and
    // product becomes the station's (v_erro tells a refusal).
    void VerificaQuarteio(const QVariant& sequencialProduto, const QVariant& idRegistroAbate);
    // The slaughter date of the record; invalid without one.
    QDate DataAbateRegistro(const QVariant& idRegistroAbate);
    bool CaixaSemQuarteio(const QString& numeroCaixa);
    // False, after showing it, when the box's slaughter date is not the
    // order's where that counts.
    bool VerificaDataAbateCaixa();
    // False, after showing it, when the receptions tied to the order line did
    // not receive the product.
    bool VerificaProdutoRecepcao(const QString& codigoProduto, const QVariant& idOrdemProducao,
                                 const QVariant& idTabelaPcp);

    // The box read (Q_LoteEntrada) is of the order's SIF, or none is set;
    // otherwise the refusal is shown and v_erro set.
    bool sifDaCaixaPermitido();
    // Validates the box whose code is in CodBarra; v_erro tells a refusal.
    // Accepted, its product, weight and carcass are on screen and its keys
    // in the state.
    void validarEtiqueta();
    // The same checks when a box label is read, with those of the reading
    // (hook rack, tracking, expiry, blocking, physical reception); accepted,
    // the weighing is started ("Leitor e Balança") or confirmed at once.
    void LerEtiquetaCaixa();

    // --- What the parts provide ------------------------------------------------
    void confirmarPalletTendal(const QString& etiqueta, double peso);
    void consumirLoteAgrupado(const QString& etiqueta, double peso);
    void leituraEtiqueta(const QString& codigo);
    // The container label in CodBarra read by the part that reads containers;
    // false when the station has none.
    bool leituraContainer(Container container);
    void imprimirEtiquetaDestino();
    void imprimirEtiquetaLinha();
    db::Dataset* etiquetasDaGancheira() const;
    bool leituraEtiquetasAberta() const;
    int etiquetasLidas() const;
    int pecasAnunciadas() const;
    void anunciaPecas(int pecas);
    void escondeLeituraEtiquetas();
    void fechaLeituraEtiquetas();
    // The parts' actions, in the order the parts were registered.
    const std::vector<Acao>& acoes() const { return m_acoes; }
    // The part's action of a station button; nullptr when no part has one.
    const Acao* acao(const QString& botao) const;
    // What the station says of an operation whose part it does not have.
    void naoDisponivel(const QString& operacao);

    // Datasets of the station.
    db::Dataset Q_OrdemProducao;
    db::Dataset Q_Parametros;
    db::Dataset Q_ParametrosVendas;
    db::Dataset Q_ParametroNumeroEtiqueta;
    db::Dataset Q_Enderecamento;
    db::Dataset Q_Funcionario;
    db::Dataset Q_Especie;
    db::Dataset Q_SiglaTipificacao;
    db::Dataset Q_QualidadeCarcaca;
    db::Dataset Q_Principal;
    db::Dataset Q_Total;
    db::Dataset Q_VerificaDestino;
    db::Dataset Q_RecipienteIndustrial;
    // The raw-material box of the last label read (closed when none).
    db::Dataset Q_LoteEntrada;
    // The slaughter record of the carcass last checked against the
    // destinations (its LOTE_ETIQUETA and DIA go on labels).
    db::Dataset Q_RegistroAbate;

signals:
    void acoesMudaram();
    void parteRegistrada(desossa::production::station::Parte* parte);
    // A confirmation started while stops are controlled: operator activity.
    void atividade();

private:
    void muda(bool& campo, bool valor);
    void vinculaPrincipal();
    // Tells whether the weighing whose COMMIT went unanswered was kept.
    void conferePesagemIncerta();

    ProductionEntryContext& m_context;
    db::Database& m_db;
    StationState m_state;
    std::unique_ptr<devices::TBalanca> m_parser;
    devices::ScaleConnections* m_balancas;
    bool m_pesagemAberta = false;
    bool m_aberturaHabilitada = false;
    bool m_confirmaHabilitado = false;
    bool m_bloqueada = false;
    bool m_controlaParadas = false;
    bool m_confirmando = false;
    int m_pesagensGravadas = 0;
    std::optional<qlonglong> m_pesagemIncerta;
    int m_codigosEmLeitura = 0;
    NaBalanca m_naBalanca;
    double m_pesoNaCaixa = 0; // the weight box's figure last told
    VistaEstacao* m_vista;
    std::vector<std::unique_ptr<Parte>> m_partes;
    std::vector<Acao> m_acoes;
};

} // namespace desossa::production::station

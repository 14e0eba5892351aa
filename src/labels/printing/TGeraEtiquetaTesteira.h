#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <atomic>
#include <functional>

namespace desossa::labels {

class TParametrosEtiquetaList;

// What a label job prints: filled by the screen that starts it, copied by the
// job, so the screen may reuse it at once.
struct TEtiqueta {
    int qtdEtiquetas = 1; // 0 or less counts as 1
    QString numeroCaixa;  // empty: a new number; "ISENTO" (any case): never one
    bool imprimeTesteira = true;
    bool seta2ViaImpressa = false; // a second copy: recorded before it is printed
    QVariant idMotivoSegundaVia;
    QVariant idLoteEntrada;
    QString nomeTerminal;
    bool usaSpoolImpressora = false; // false: one port job at a time in the process
    QString portaImpressora;
    double idLayoutImpressao = 0;
    double idLayoutImpressaoSecundaria = 0; // integer part 0 or less: none
    QString sqlFixaImpressao;               // blank: the layout's own data query
    double idLinhaProducao = 0;
    QVariant codigoEmpresa;
    QString codigoFabricaCodBar;
    QString dataBaseName; // blank: the module's main connection

    // The label's data, bound to the parameters of that name.
    QVariant idIdioma;
    QDateTime dataImpressa;
    QDateTime dataProducao;
    QDateTime dataValidade;
    double pesoLiquido = 0;
    double pesoBruto = 0;
    double taraCaixa = 0;
    double taraEmbalagem = 0;
    double numeroLote = 0;
    double sequencialProduto = 0;
    int qtdPC = 0;
    int banda = 0;
    QString codigoProduto;
    QString cracha;
    QString rastreabilidade;
    QVariant dataAbate;
    QVariant codigoCliente;
    QVariant codigoProdutoSimilar;
    QVariant sequencialProdutoSimilar;
    QVariant idCarcacaPesagem;
    QVariant idPallet;
    QVariant idGancheira;
    QVariant idTabelaPcp;
    QVariant idItemTabelaPcp;
};

// A label job: prints the labels of one box on a thread of its own and frees
// itself. Its statements go through the module's shared connection, each in
// the connection's turn, inside whatever transaction the connection has open.
// Its messages are shown on the screen thread, and it waits for the operator.
class TGeraEtiquetaTesteira {
public:
    // Starts a job with a copy of `etq`; the caller does not use the result
    // again (the job frees itself).
    static TGeraEtiquetaTesteira* CriarEtq(const TEtiqueta& etq, bool etqInterna = false);

    // Shows a job's message (text, font size, error sound) on the screen
    // thread and calls `fechada` once the operator closed it. Called on the
    // job's thread; the module installs the standard message window.
    using Mostrador = std::function<void(const QString& texto, int tamanhoFonte, bool somErro,
                                         std::function<void()> fechada)>;
    static void defineMostrador(Mostrador mostrador);

    // Waits until every job has ended, handling the screen thread's events
    // meanwhile (a job may be waiting for a message to be closed).
    static void aguardaTodos();
    // Module exit: jobs stop before their next label, stop waiting for
    // messages, and are waited for.
    static void encerraTodos();

    // A new box number for the job's line (the factory code is kept in the
    // job's record); empty when numbering fails.
    QString gerarNumeroCaixa();
    // Renders and prints the label with the primary or the secondary layout;
    // true when printed, or when there is no secondary layout.
    bool imprimirEtiqueta(bool secundaria);

    ~TGeraEtiquetaTesteira();
    TGeraEtiquetaTesteira(const TGeraEtiquetaTesteira&) = delete;
    TGeraEtiquetaTesteira& operator=(const TGeraEtiquetaTesteira&) = delete;

    // Asks the job to stop before its next label.
    void requestInterruption() { m_interromper = true; }
    bool isInterruptionRequested() const { return m_interromper; }

private:
    explicit TGeraEtiquetaTesteira(const TEtiqueta& etq);
    void run();
    void executa();
    // Shows mensagemSincronizada on the screen thread and waits for it.
    void mostrarMensagem();
    void mostra(const QString& texto, int tamanhoFonte = 20, bool som = true);
    // Record layouts: the labels' parameter values by name.
    QVariant valorDoParametro(const QString& nome, bool modelo);
    TParametrosEtiquetaList parametrosDeclarados(const QString& sql, bool modelo);
    bool imprimeModelo(double id, const QString& sql);
    bool imprimeRegistro(double id, const QString& descricao, const QString& sql, bool ativo);
    void marcaSegundaVia(int valor);
    bool pausa(int ms);

    TEtiqueta etiqueta;
    QString dataBaseNameThread;
    QString mensagemSincronizada;
    int tamanhoFonteMsg = 20;
    bool disparaSomErro = true;
    bool etiquetaImpressa = false;
    bool Impressaodll = false;
    bool m_encerra = false; // a missing layout ends the job
    std::atomic<bool> m_interromper{false};
    // Looked up once per job when a layout asks for them.
    QVariant m_maquina;
    bool m_maquinaLida = false;
    QVariant m_empresaDaLinha;
    bool m_empresaLida = false;
};

} // namespace desossa::labels

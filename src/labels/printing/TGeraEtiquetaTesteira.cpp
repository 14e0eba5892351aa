/*
 * Prints box labels on background threads. CriarEtq copies the request, registers a thread in a
 * shared list and starts run, which waits for the port turn if needed and hands over to executa.
 * For each label, executa settles the box number, records a second copy if asked, and prints the
 * primary and then the secondary layout, each rendered as a template or as a record. One mutex
 * guards the thread list, another the port turn, and a flag tells waiting jobs that the module is
 * closing. The message function is read without a lock, so it has to be installed before the first
 * job starts.
 */
#include "TGeraEtiquetaTesteira.h"

#include "LayoutEtiqueta.h"
#include "SaidaImpressora.h"

#include "db/Database.h"
#include "db/Error.h"
#include "db/NumeroCaixa.h"
#include "db/Placeholders.h"
#include "db/Query.h"
#include "db/SessionHelpers.h"
#include "db/Statement.h"
#include "db/TextHelpers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSemaphore>
#include <QTemporaryFile>

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <list>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace desossa::labels {

namespace {

// A null NOVO_LAYOUT is read as 0, which leads to imprimeRegistro; only the value 1 selects
// imprimeModelo.
const db::Statement Q_Layout{
    "TGeraEtiquetaTesteira.Layout",
    "SELECT L.ID_LAYOUT_EXP, L.DESCRICAO, L.PREFIXO, L.EXTENSAO, L.TIPO, L.ID_IDIOMA, L.SQL,\n"
    "       L.ATIVO, COALESCE(L.NOVO_LAYOUT, 0) NOVO_LAYOUT\n"
    "  FROM KALDO_VEN.LAYOUT_EXP L\n"
    " WHERE L.ID_LAYOUT_EXP = :ID_LAYOUT"};

const db::Statement Q_SegundaVia{"TGeraEtiquetaTesteira.SegundaVia",
                                 " update /*PRG #8214*/ kaldo_pcp.lote_entrada \n"
                                 "    set segunda_via = :segunda_via \n"
                                 "  where numero_caixa = :numero_caixa "};

const db::Statement Q_InsereSegundaVia{
    "TGeraEtiquetaTesteira.InsereSegundaVia",
    "INSERT INTO KALDO_PCP.SEGUNDA_VIA (ID_LOTE_ENTRADA, ID_MOTIVO_SEGUNDA_VIA, ESTACAO)\n"
    "VALUES (:ID_LOTE_ENTRADA, :ID_MOTIVO_SEGUNDA_VIA, :ESTACAO)"};

const db::Statement Q_Maquina{"TGeraEtiquetaTesteira.Maquina",
                              "SELECT ID_PARAMETRO_BALANCA FROM KALDO_PCP.PARAMETRO_BALANCA\n"
                              " WHERE UPPER(ESTACAO) = UPPER(CAST(:ESTACAO AS varchar))"};

// Jobs that print through ports take turns for their whole run, so their
// labels never interleave on a port.
std::timed_mutex g_vezDaPorta;

// The jobs' threads; the module joins them before it lets the connection (and
// its code) go. `job` is cleared, under the lock, before the job is freed.
struct Linha {
    TGeraEtiquetaTesteira* job = nullptr;
    std::thread thread;
    // Set as the thread's last step, so joining a thread with this flag takes next to no time.
    bool fim = false;
};
// Guards the list and the fields of its entries.
std::mutex g_trabalhosMutex;
std::condition_variable g_trabalhoTerminou;
// A std::list keeps its nodes in place, which matters because each thread holds a reference to its
// own entry. The list is never destroyed, so process exit cannot run the destructor of a thread
// that is still joinable.
std::list<Linha>& trabalhos() {
    static auto* todos = new std::list<Linha>;
    return *todos;
}
// Joins the threads that have ended; called with the lock held.
void colheTerminados(std::unique_lock<std::mutex>& lock) {
    // Ended entries move to a local list so the joins can run unlocked, leaving other jobs free to
    // register their end. The iterator advances before the splice, since the moved node then
    // belongs to the other list. The shared list may change while unlocked, so callers must not
    // keep iterators across this call.
    std::list<Linha> terminados;
    auto& todos = trabalhos();
    for (auto it = todos.begin(); it != todos.end();) {
        auto atual = it++;
        if (atual->fim)
            terminados.splice(terminados.end(), todos, atual);
    }
    lock.unlock();
    for (Linha& l : terminados)
        l.thread.join();
    lock.lock();
}
// True only while encerraTodos runs: messages then go to the log and jobs stop waiting for the
// operator.
std::atomic<bool> g_encerrando{false};

TGeraEtiquetaTesteira::Mostrador& mostrador() {
    static auto* m = new TGeraEtiquetaTesteira::Mostrador;
    return *m;
}

// The platform's text for an aborted operation.
const QString kOperacaoAbortada = QStringLiteral("Operação cancelada");

// Up to 15 significant digits without trailing zeros: 12.0 gives "12" and 12.5 gives "12.5".
QString numeroGeral(double v) {
    return QString::number(v, 'g', 15);
}

// A box number as a piece of a file name: nothing of it can leave the folder.
QString paraNomeDeArquivo(const QString& numeroCaixa) {
    // Other characters become underscores, so "12/34.5" gives "12_34_5"; the result is cut at 60
    // characters.
    static const QRegularExpression outros(QStringLiteral("[^A-Za-z0-9_-]"));
    return QString(numeroCaixa).replace(outros, QStringLiteral("_")).left(60);
}

// The label files' folder: the temporary folder's "KALDO"; one of this user's
// own when that one belongs to someone else.
QString pastaDasEtiquetas() {
    // mkpath also succeeds for a folder that already exists, hence the separate write check. If
    // the user's own folder cannot be created either, the failure surfaces when imprimeRegistro
    // opens its file there.
    const QString comum = QDir::tempPath() + QStringLiteral("/KALDO/");
    if (QDir().mkpath(comum) && QFileInfo(comum).isWritable())
        return comum;
    const QString propria =
        QDir::tempPath() + QStringLiteral("/KALDO-%1/").arg(qEnvironmentVariable("USER"));
    QDir().mkpath(propria);
    return propria;
}

struct ParametroListado {
    const char* nome;
    TipoDados tipo;
    // True: the parameter is offered to template layouts only, and parametrosDeclarados skips it
    // for record layouts.
    bool soModelo;
};

// The parameters a label job knows, with the type it binds them with.
constexpr ParametroListado kParametros[] = {
    {"ID_LOTE_ENTRADA", TipoDados::Float, false},
    {"NUMERO_CAIXA", TipoDados::String, false},
    {"ID_IDIOMA", TipoDados::Float, false},
    {"MAQUINA", TipoDados::String, false},
    {"DATA_IMPRESSA", TipoDados::DateTime, false},
    {"DATA_PRODUCAO", TipoDados::DateTime, false},
    {"DATA", TipoDados::DateTime, true},
    {"PESO", TipoDados::Float, false},
    {"NUMERO_LOTE", TipoDados::Float, false},
    {"DATA_VALIDADE", TipoDados::DateTime, false},
    {"QUANTIDADE", TipoDados::Float, false},
    {"CODIGO_PRODUTO", TipoDados::String, false},
    {"TARA_CAIXA", TipoDados::Float, false},
    {"TARA_EMBALAGEM", TipoDados::Float, false},
    {"PESO_BRUTO", TipoDados::Float, false},
    {"PESO_LIQUIDO", TipoDados::Float, false},
    {"SEQUENCIAL_PRODUTO", TipoDados::Float, false},
    {"CODIGO_EMPRESA", TipoDados::Float, false},
    {"EMPRESA", TipoDados::Float, false},
    {"CLIENTE", TipoDados::Float, false},
    {"CODIGO_FABRICA", TipoDados::String, false},
    {"PRODUTO_SIMILAR", TipoDados::String, false},
    {"SEQUENCIAL_PRODUTO_SIMILAR", TipoDados::Float, false},
    {"ID_CARCACA_PESAGEM", TipoDados::Float, false},
    {"CRACHA", TipoDados::String, false},
    {"DATA_ABATE", TipoDados::DateTime, false},
    {"EMPRESA_CONECTADA", TipoDados::Float, false},
    {"ID_PALLET", TipoDados::Float, false},
    {"ID_GANCHEIRA", TipoDados::Float, false},
    {"BANDA", TipoDados::Integer, false},
    {"RASTREABILIDADE", TipoDados::String, true},
    {"ID_TABELA_PCP", TipoDados::Float, true},
    {"ID_ITEM_TABELA_PCP", TipoDados::Float, true},
};

// Ignores case and returns a pointer into the constant table, or nullptr for a name that is not
// listed.
const ParametroListado* listado(const QString& nome) {
    for (const ParametroListado& p : kParametros) {
        if (nome.compare(QLatin1String(p.nome), Qt::CaseInsensitive) == 0)
            return &p;
    }
    return nullptr;
}

// Blank text becomes a null QVariant, so callers need only isNull; a numeric 0 reads as "0" and is
// kept.
QVariant nuloSeVazio(const QVariant& v) {
    return v.isNull() || v.toString().trimmed().isEmpty() ? QVariant() : v;
}

} // namespace

TGeraEtiquetaTesteira::TGeraEtiquetaTesteira(const TEtiqueta& etq)
    : etiqueta(etq)
    , dataBaseNameThread(etq.dataBaseName.trimmed().isEmpty() ? QStringLiteral("data_base")
                                                              : etq.dataBaseName.trimmed()) {}

TGeraEtiquetaTesteira::~TGeraEtiquetaTesteira() = default;

TGeraEtiquetaTesteira* TGeraEtiquetaTesteira::CriarEtq(const TEtiqueta& etq, bool etqInterna) {
    Q_UNUSED(etqInterna)
    auto* job = new TGeraEtiquetaTesteira(etq);
    // Held until the thread object is stored in the entry. A very short job blocks on this lock
    // when it tries to clear `job`, so it cannot be marked as ended, and then joined, before
    // `thread` is assigned.
    std::unique_lock lock(g_trabalhosMutex);
    colheTerminados(lock);
    Linha& linha = trabalhos().emplace_back();
    linha.job = job;
    try {
        // The copy is complete: the job starts at once and frees itself.
        linha.thread = std::thread([job, &linha] {
            job->run();
            {
                // encerraTodos calls requestInterruption on `job` under this lock. Clearing the
                // pointer first means the delete below cannot happen in the middle of such a call.
                const std::lock_guard fim(g_trabalhosMutex);
                linha.job = nullptr;
            }
            delete job;
            // Taken again only after the delete, so whoever sees `fim` also knows the job object
            // is gone.
            const std::lock_guard fim(g_trabalhosMutex);
            linha.fim = true;
            g_trabalhoTerminou.notify_all();
        });
    } catch (...) {
        // The thread could not be started, so nothing else owns the job. The lock is still held,
        // which makes the last entry the one just added.
        trabalhos().pop_back();
        delete job;
        throw;
    }
    return job;
}

void TGeraEtiquetaTesteira::defineMostrador(Mostrador m) {
    mostrador() = std::move(m);
}

void TGeraEtiquetaTesteira::aguardaTodos() {
    const auto todosTerminaram = [] {
        for (const Linha& l : trabalhos()) {
            if (!l.fim)
                return false;
        }
        return true;
    };
    // Alternates a wait of up to 10 ms with a round of screen events. The inner block releases the
    // lock before events are handled; otherwise a handler that starts a job through CriarEtq would
    // block on it forever. With no jobs listed it returns at once.
    for (;;) {
        {
            std::unique_lock lock(g_trabalhosMutex);
            if (g_trabalhoTerminou.wait_for(lock, std::chrono::milliseconds(10), todosTerminaram)) {
                colheTerminados(lock);
                return;
            }
        }
        // A job may be waiting for its message to be shown and closed.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

void TGeraEtiquetaTesteira::encerraTodos() {
    // Raised before the wait because this thread handles no events here: a job waiting for its
    // message to be closed would otherwise never end.
    g_encerrando = true;
    std::unique_lock lock(g_trabalhosMutex);
    for (Linha& l : trabalhos()) {
        // A null `job` means the thread is already past run and freeing its job, so there is
        // nothing to interrupt.
        if (l.job)
            l.job->requestInterruption();
    }
    // The wait gives up the lock while sleeping, which the jobs need in order to clear `job` and
    // set `fim`.
    g_trabalhoTerminou.wait(lock, [] {
        for (const Linha& l : trabalhos()) {
            if (!l.fim)
                return false;
        }
        return true;
    });
    colheTerminados(lock);
    // Lowered again so that jobs started later can show their messages.
    g_encerrando = false;
}

// Sleeps in steps of 20 ms so an interruption is noticed quickly; false means the pause was cut
// short and the job should stop.
bool TGeraEtiquetaTesteira::pausa(int ms) {
    const auto fim = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < fim) {
        if (isInterruptionRequested())
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

void TGeraEtiquetaTesteira::run() {
    // Starts unlocked: spooler jobs never take the turn and may run alongside a port job.
    std::unique_lock<std::timed_mutex> vez(g_vezDaPorta, std::defer_lock);
    if (!etiqueta.usaSpoolImpressora) {
        // The timed attempts let a queued job notice an interruption within about 50 ms instead of
        // blocking until the port is free.
        while (!vez.try_lock_for(std::chrono::milliseconds(50))) {
            if (isInterruptionRequested())
                return;
        }
    }
    // An exception that leaves a thread's function terminates the process, so errors are turned
    // into messages here. The port turn is still held while the operator reads them.
    try {
        executa();
    } catch (const Error& e) {
        mostra(e.text());
    } catch (const std::exception& e) {
        mostra(QString::fromLocal8Bit(e.what()));
    }
    // The turn goes with the lock's owner, however the job ends.
}

void TGeraEtiquetaTesteira::executa() {
    const int quantas = etiqueta.qtdEtiquetas <= 0 ? 1 : etiqueta.qtdEtiquetas;
    for (int contador = 1; contador <= quantas; ++contador) {
        if (isInterruptionRequested() || m_encerra)
            return;
        // A given number serves the first label only. With three labels and number "123", the
        // first prints 123 and the other two get new numbers; an empty number is replaced from the
        // first label on, and "ISENTO" stays for all of them.
        if (etiqueta.numeroCaixa.toUpper() != QLatin1String("ISENTO")
            && (etiqueta.numeroCaixa.isEmpty() || contador > 1))
            etiqueta.numeroCaixa = gerarNumeroCaixa();
        if (etiqueta.imprimeTesteira) {
            if (etiqueta.seta2ViaImpressa) {
                marcaSegundaVia(1);
                db::Database& db = db::Database::require(dataBaseNameThread);
                db.isolado([&] {
                    db::Query q(db, Q_InsereSegundaVia);
                    q.bind(QStringLiteral("ID_LOTE_ENTRADA"), etiqueta.idLoteEntrada)
                        .bind(QStringLiteral("ID_MOTIVO_SEGUNDA_VIA"), etiqueta.idMotivoSegundaVia)
                        .bind(QStringLiteral("ESTACAO"), etiqueta.nomeTerminal)
                        .exec();
                });
            }
            // A missing layout ends the job, after the mark is taken back.
            const bool primaria = imprimirEtiqueta(false);
            // Tried only after the primary label was printed. A job without a secondary layout
            // gets true here, so its second-copy mark stays.
            const bool secundaria = primaria && !m_encerra && imprimirEtiqueta(true);
            if ((!primaria || !secundaria) && etiqueta.seta2ViaImpressa)
                marcaSegundaVia(0);
            if (m_encerra)
                return;
        }
        // The pause follows a printed label, or each number when no printing was asked for; after
        // a failed label the loop goes straight to the next one. etiquetaImpressa holds the
        // outcome of the last layout actually tried.
        if ((etiquetaImpressa || !etiqueta.imprimeTesteira) && !pausa(800))
            return;
    }
}

// 1 marks the box before printing and 0 takes the mark back after a failure. The row is found by
// box number, so executa must have settled that number first.
void TGeraEtiquetaTesteira::marcaSegundaVia(int valor) {
    db::Database& db = db::Database::require(dataBaseNameThread);
    db.isolado([&] {
        db::Query q(db, Q_SegundaVia);
        q.bind(QStringLiteral("segunda_via"), valor)
            .bind(QStringLiteral("numero_caixa"), etiqueta.numeroCaixa)
            .exec();
    });
}

QString TGeraEtiquetaTesteira::gerarNumeroCaixa() {
    QString fabrica;
    const QString numero = db::gerarNumeroCaixa(db::Database::require(dataBaseNameThread),
                                                etiqueta.idLinhaProducao, fabrica);
    // A returned factory code replaces the one from the screen and is what CODIGO_FABRICA prints
    // from then on; an empty one leaves the screen's code in place.
    if (!fabrica.isEmpty())
        etiqueta.codigoFabricaCodBar = fabrica;
    return numero;
}

void TGeraEtiquetaTesteira::mostra(const QString& texto, int tamanhoFonte, bool som) {
    mensagemSincronizada = texto;
    tamanhoFonteMsg = tamanhoFonte;
    disparaSomErro = som;
    mostrarMensagem();
}

void TGeraEtiquetaTesteira::mostrarMensagem() {
    const Mostrador m = mostrador();
    // With nobody to show the message, or while closing, it goes to the log and the job carries on
    // without waiting.
    if (!m || g_encerrando) {
        qWarning("desossa: %s", qUtf8Printable(mensagemSincronizada));
        return;
    }
    // The job waits for the operator; the screen thread never waits for a
    // job, so it shows the message whatever it is doing.
    auto fechada = std::make_shared<QSemaphore>();
    // The callback shares ownership of the semaphore, so it can still release it after a job has
    // stopped waiting and gone away.
    m(mensagemSincronizada, tamanhoFonteMsg, disparaSomErro, [fechada] { fechada->release(); });
    // Wakes every 50 ms to look at the closing flag. There is no overall time limit, and
    // requestInterruption alone does not end this wait.
    while (!fechada->tryAcquire(1, 50)) {
        if (g_encerrando)
            return;
    }
}

// Takes the value from the job's record, except for the machine, the line's company and the
// connected company, which are looked up through the database. Both paths to this method already
// run inside db.isolado, so the lookups share the caller's turn on the connection. `modelo`
// changes the result for DATA_VALIDADE and the company parameters only.
QVariant TGeraEtiquetaTesteira::valorDoParametro(const QString& nome, bool modelo) {
    const TEtiqueta& e = etiqueta;
    db::Database& db = db::Database::require(dataBaseNameThread);
    const QString n = nome.toUpper();
    if (n == u"ID_LOTE_ENTRADA")
        return e.idLoteEntrada;
    if (n == u"NUMERO_CAIXA")
        return e.numeroCaixa;
    if (n == u"ID_IDIOMA")
        return e.idIdioma;
    if (n == u"MAQUINA") {
        // A separate flag is needed because null is a valid answer: a station without a row is not
        // queried again for the next label.
        if (!m_maquinaLida) {
            db::Query q(db, Q_Maquina);
            q.bind(QStringLiteral("ESTACAO"), db::NomeEstacao()).exec();
            m_maquina = q.next() ? q.value(0) : QVariant();
            m_maquinaLida = true;
        }
        return m_maquina.isNull() ? QVariant() : QVariant(m_maquina.toString());
    }
    if (n == u"DATA_IMPRESSA")
        return e.dataImpressa;
    if (n == u"DATA_PRODUCAO" || n == u"DATA")
        return e.dataProducao;
    if (n == u"PESO" || n == u"PESO_LIQUIDO")
        return e.pesoLiquido;
    if (n == u"NUMERO_LOTE")
        return e.numeroLote;
    // A template gets date and time, a record layout the date alone: 10 May 14:30 is bound as 10
    // May.
    if (n == u"DATA_VALIDADE")
        return modelo || e.dataValidade.isNull() ? QVariant(e.dataValidade)
                                                 : QVariant(e.dataValidade.date());
    if (n == u"QUANTIDADE")
        return e.qtdPC;
    if (n == u"CODIGO_PRODUTO")
        return e.codigoProduto;
    if (n == u"TARA_CAIXA")
        return e.taraCaixa;
    if (n == u"TARA_EMBALAGEM")
        return e.taraEmbalagem;
    if (n == u"PESO_BRUTO")
        return e.pesoBruto;
    if (n == u"SEQUENCIAL_PRODUTO")
        return e.sequencialProduto;
    if (n == u"CODIGO_EMPRESA" || n == u"EMPRESA") {
        if (e.idLinhaProducao != 0 && !m_empresaLida) {
            m_empresaDaLinha = nuloSeVazio(db::BuscaValor(
                db, QStringLiteral("KALDO_PCP.LINHA_PRODUCAO"), QStringLiteral("CODIGO_EMPRESA"),
                QStringLiteral("ID_LINHA_PRODUCAO"), numeroGeral(e.idLinhaProducao)));
            m_empresaLida = true;
        }
        if (modelo)
            return e.idLinhaProducao == 0 ? e.codigoEmpresa : m_empresaDaLinha;
        return m_empresaDaLinha.isNull() ? e.codigoEmpresa : m_empresaDaLinha;
    }
    if (n == u"CLIENTE")
        return e.codigoCliente;
    if (n == u"CODIGO_FABRICA")
        return e.codigoFabricaCodBar;
    if (n == u"PRODUTO_SIMILAR")
        return e.codigoProdutoSimilar.isNull() ? QVariant()
                                               : QVariant(e.codigoProdutoSimilar.toString());
    if (n == u"SEQUENCIAL_PRODUTO_SIMILAR")
        return e.sequencialProdutoSimilar;
    if (n == u"ID_CARCACA_PESAGEM")
        return e.idCarcacaPesagem;
    if (n == u"CRACHA")
        return e.cracha;
    if (n == u"DATA_ABATE")
        return e.dataAbate;
    if (n == u"EMPRESA_CONECTADA")
        return db::EmpresaAtual(db);
    if (n == u"ID_PALLET")
        return e.idPallet;
    if (n == u"ID_GANCHEIRA")
        return e.idGancheira;
    if (n == u"BANDA")
        return e.banda;
    if (n == u"RASTREABILIDADE")
        return e.rastreabilidade;
    if (n == u"ID_TABELA_PCP")
        return e.idTabelaPcp;
    if (n == u"ID_ITEM_TABELA_PCP")
        return e.idItemTabelaPcp;
    return {};
}

// One entry per listed parameter the statement declares; a record layout
// leaves the others unbound, a template layout refuses them when it binds.
TParametrosEtiquetaList TGeraEtiquetaTesteira::parametrosDeclarados(const QString& sql,
                                                                    bool modelo) {
    TParametrosEtiquetaList lista;
    for (const QString& nome : db::toPositional(sql).names) {
        // Skips names outside the table, template-only names in a record layout, and names already
        // added, so a parameter used twice in the SQL is looked up once. The entry takes the
        // table's spelling of the name, not the statement's.
        const ParametroListado* p = listado(nome);
        if (!p || (p->soModelo && !modelo) || lista.GetParam(nome))
            continue;
        lista.Add({QLatin1String(p->nome), valorDoParametro(nome, modelo), p->tipo});
    }
    return lista;
}

bool TGeraEtiquetaTesteira::imprimirEtiqueta(bool secundaria) {
    // Only the integer part counts, so 0.7 and -1 both mean that there is no secondary layout.
    const bool temSecundaria = std::trunc(etiqueta.idLayoutImpressaoSecundaria) > 0;
    if (secundaria && !temSecundaria)
        return true;
    const double id =
        secundaria ? etiqueta.idLayoutImpressaoSecundaria : etiqueta.idLayoutImpressao;
    db::Database& db = db::Database::require(dataBaseNameThread);
    db::Query layout(db, Q_Layout);
    layout.bind(QStringLiteral("ID_LAYOUT"), id);
    db.isolado([&] { layout.exec(); });
    if (!layout.next()) {
        mostra(
            QStringLiteral("Verifique a existência do Layout Informado(%1)!").arg(numeroGeral(id)));
        // Unlike an ordinary print failure, which lets executa go on to the next label, this stops
        // the whole job, since each further label would need the same layout.
        m_encerra = true;
        return false;
    }
    // The job's own SQL, when not blank, takes precedence over the query stored with the layout.
    const QString sql = etiqueta.sqlFixaImpressao.trimmed().isEmpty()
                            ? layout.value(u"SQL").toString()
                            : etiqueta.sqlFixaImpressao;
    bool resultado = false;
    if (layout.value(u"NOVO_LAYOUT").toInt() == 1)
        resultado = imprimeModelo(id, sql);
    else
        resultado = imprimeRegistro(id, layout.value(u"DESCRICAO").toString(), sql,
                                    layout.value(u"ATIVO").toInt() != 0);
    Impressaodll = false;
    etiquetaImpressa = resultado;
    return resultado;
}

bool TGeraEtiquetaTesteira::imprimeModelo(double id, const QString& sql) {
    db::Database& db = db::Database::require(dataBaseNameThread);
    // An Error fails just this label; any other standard exception travels up to run and ends the
    // job.
    try {
        // The whole set is rendered in one turn before anything is sent, so a rendering error
        // prints nothing.
        const std::vector<EtiquetaZPL> etiquetas = db.isolado([&] {
            return renderizaEtiquetaZPL(db, parametrosDeclarados(sql, true),
                                        etiqueta.sqlFixaImpressao.trimmed(), QString(), id,
                                        db::NomeEstacao());
        });
        // The printer is written outside the connection's turn.
        for (const EtiquetaZPL& e : etiquetas) {
            // Use is counted per label, after it was sent. If the third of five fails, two have
            // been printed and counted, and the method returns false.
            enviarImpressora(e.texto, etiqueta.portaImpressora, e.unicode);
            db.isolado([&] { db::MarcaUsoLayout(dataBaseNameThread, id); });
        }
        return true;
    } catch (const Error& e) {
        mostra(e.text());
        return false;
    }
}

bool TGeraEtiquetaTesteira::imprimeRegistro(double id, const QString& descricao, const QString& sql,
                                            bool ativo) {
    db::Database& db = db::Database::require(dataBaseNameThread);
    const QString erroPadrao = QStringLiteral("Erro ao Imprimir Etiqueta. Verifique Lay-Out de "
                                              "Impressão !\r%1 - %2!\r\r")
                                   .arg(numeroGeral(id), descricao);
    // The label file: a fresh name nobody else can know beforehand, created
    // by this job alone; an existing file is never opened.
    QTemporaryFile arquivo(pastaDasEtiquetas() + QStringLiteral("etiqueta_")
                           + paraNomeDeArquivo(etiqueta.numeroCaixa) + QStringLiteral("_XXXXXX"));
    TextoLayout texto;
    try {
        // Opened before the query runs, so a folder that cannot be written to is reported without
        // rendering anything.
        if (!arquivo.open())
            throw Error(QStringLiteral("Não foi possível criar o arquivo de impressão da "
                                       "etiqueta: %1")
                            .arg(arquivo.errorString()));
        if (!ativo) {
            mostra(QStringLiteral("O Layout Informado(%1) encontra-se inativo! Por favor, "
                                  "verifique!")
                       .arg(numeroGeral(id)));
            // Caught at the end of this block, so after the specific message the operator also
            // sees the general one with the layout's number and description.
            throw Error(kOperacaoAbortada);
        }
        // Declared outside the turn because the message for an empty result lists these values.
        std::vector<std::pair<QString, QVariant>> parametros;
        texto = db.isolado([&] {
            const TParametrosEtiquetaList lista = parametrosDeclarados(sql, false);
            for (int i = 0; i < lista.count(); ++i) {
                const TParametrosEtiqueta& p = lista.Get(i);
                parametros.emplace_back(p.nome, p.valor);
            }
            return renderizaLayoutRegistro(db, id, sql, parametros, Variante::Trabalho);
        });
        // Nothing rendered usually means the query found no data, so the message lists what was
        // bound, one "PESO = 12.5" per line. It returns rather than throws, which keeps the
        // general error text from being shown as well.
        if (texto.linhas.isEmpty() && texto.texto.isEmpty()) {
            QString lidos;
            for (const auto& [nome, valor] : parametros)
                lidos += nome + QStringLiteral(" = ") + valor.toString() + u'\r';
            mostra(QStringLiteral("Etiqueta não impressa, faça a pesagem novamente.Layout (%1) ! "
                                  "Parametros: %2Total parametros: %3")
                       .arg(numeroGeral(id), lidos)
                       .arg(parametros.size()));
            return false;
        }
        Impressaodll = texto.unicode;
        if (!texto.unicode) {
            // The file holds Latin-1 text with CR LF line ends; characters outside Latin-1 do not
            // survive the conversion.
            for (const QString& linha : std::as_const(texto.linhas))
                arquivo.write(linha.toLatin1() + "\r\n");
            // Pushes buffered data out now, so a write error such as a full disk is reported
            // before the file is printed.
            if (!arquivo.flush())
                throw Error(arquivo.errorString());
        }
    } catch (const Error& e) {
        mostra(erroPadrao + e.text(), 9, true);
        return false;
    }
    // Unicode text goes straight to the printer and never touches the file, which stays empty and
    // is removed on return.
    if (texto.unicode) {
        try {
            enviarImpressora(texto.texto, etiqueta.portaImpressora, true);
        } catch (const Error&) {
            return false;
        }
    }
    // Unicode text has already been sent at this point, while a file is counted before it is
    // printed. Layout 0 is not counted.
    if (id != 0)
        db.isolado([&] { db::MarcaUsoLayout(dataBaseNameThread, id); });
    if (texto.unicode)
        return true;
    // Closed before it is printed by name. `arquivo` itself must live until the printing call
    // returns, because its destructor deletes the file.
    arquivo.close();
    // Returns true on failure, hence the negation below. Its messages go through mostra, so
    // printing may wait here for the operator.
    const bool falhou = imprimirArquivoPorta(arquivo.fileName(), etiqueta.portaImpressora,
                                             [this](const QString& m) { mostra(m); });
    return !falhou; // the file goes with `arquivo`
}

} // namespace desossa::labels

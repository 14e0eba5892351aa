#include "ModuleRuntime.h"

#include "ClockCheck.h"
#include "db/DataModuleLibrary.h"
#include "db/Error.h"
#include "db/Formats.h"
#include "db/SessionHelpers.h"
#include "labels/printing/MensagensDosTrabalhos.h"
#include "labels/printing/TGeraEtiquetaTesteira.h"
#include "production/TF_PesagemDesossa.h"
#include "reports/TF_ProcessarContabilizacaoInconsistencia.h"
#include "ui/common/DialogService.h"
#include "ui/common/ExceptionRouter.h"
#include "ui/common/SearchScreens.h"
#include "ui/common/Sounds.h"
#include "ui/common/TF_Erro.h"
#include "ui/common/TF_PesquisaGlobal5.h"

#include <QApplication>

namespace desossa::host {

namespace {

// Destroyed at process exit or when the library is unloaded, should the host
// not call LibExit: made on the first load(), so it goes before the statics the
// library's units made earlier.
std::unique_ptr<ModuleRuntime>& slot() {
    static std::unique_ptr<ModuleRuntime> runtime;
    return runtime;
}

// Clears the reference before destroying the object, so nothing can reach a
// half-destroyed one.
template <typename T>
void destroy(std::unique_ptr<T>& object) {
    std::unique_ptr<T> doomed = std::move(object);
    doomed.reset();
}

} // namespace

ModuleRuntime& ModuleRuntime::load() {
    if (!slot())
        slot().reset(new ModuleRuntime);
    return *slot();
}

ModuleRuntime* ModuleRuntime::instance() {
    return slot().get();
}

int ModuleRuntime::finish() {
    std::unique_ptr<ModuleRuntime> runtime = std::move(slot());
    runtime.reset();
    return 0;
}

ModuleRuntime::ModuleRuntime()
    : m_localClock([] { return QDateTime::currentDateTime(); }) {
    // The host's application object is the module's; a host without one gets
    // one of the module's own.
    if (!QApplication::instance()) {
        static int argc = 1;
        static char name[] = "desossa";
        static char* argv[] = {name, nullptr};
        m_ownApplication = std::make_unique<QApplication>(argc, argv);
    }
    m_pesquisaGlobal = std::make_unique<ui::TF_PesquisaGlobal>();
    m_pesquisaGlobal2 = std::make_unique<ui::TF_PesquisaGlobal2>();
    m_pesquisaGlobal5 = std::make_unique<ui::TF_PesquisaGlobal5>();
    m_pesquisaGlobal5Report = std::make_unique<ui::TF_PesquisaGlobal5Report>();
    m_erro = std::make_unique<ui::TF_Erro>();
    m_erro->setInconsistencyList(&reports::TF_ProcessarContabilizacaoInconsistencia::mostra);
    m_dataModule = std::make_unique<db::TDataModule_Library>();
    db::setShortDateFormat(QStringLiteral("dd/MM/yyyy"));
    m_sounds = std::make_unique<ui::SoundPlayer>();
    ui::setSoundPlayer(m_sounds.get());
    labels::instalaMensagensDosTrabalhos();
}

ModuleRuntime::~ModuleRuntime() {
    // Label jobs still printing use the connection: they stop first.
    labels::TGeraEtiquetaTesteira::encerraTodos();
    labels::retiraMensagensDosTrabalhos();
    m_pesagemDesossa = nullptr;
    ui::setExceptionHandler({});
    ui::setSoundPlayer(nullptr);
    if (!m_ownApplication && !QCoreApplication::instance()) {
        // The host's application is gone (it ended without LibExit): windows
        // cannot be destroyed without it. They go with the process.
        abandon();
        return;
    }
    m_nonModalScreens.clear();
    destroy(m_sounds);
    destroy(m_pesquisaGlobal);
    destroy(m_pesquisaGlobal2);
    destroy(m_pesquisaGlobal5);
    destroy(m_pesquisaGlobal5Report);
    destroy(m_erro);
    destroy(m_dataModule);
    destroy(m_ownApplication);
}

void ModuleRuntime::abandon() {
    for (auto& screen : m_nonModalScreens)
        (void)screen.release();
    (void)m_sounds.release();
    (void)m_pesquisaGlobal.release();
    (void)m_pesquisaGlobal2.release();
    (void)m_pesquisaGlobal5.release();
    (void)m_pesquisaGlobal5Report.release();
    (void)m_erro.release();
    (void)m_dataModule.release();
}

void ModuleRuntime::DBSync(const QSqlDatabase* hostConnection) {
    if (!hostConnection)
        throw Error(QStringLiteral("DBSync recebeu uma conexão nula."));
    ui::TF_Erro* errorWindow = m_erro.get();
    ui::setExceptionHandler([errorWindow](std::exception_ptr e) { errorWindow->Translate(e); });

    db::Database& database = m_dataModule->Database1();
    // Label jobs still printing use the connection being replaced.
    labels::TGeraEtiquetaTesteira::aguardaTodos();
    m_synchronised = false;
    database.closeDatasets();
    database.detach();
    database.attach(*hostConnection);

    const QString params = db::LeParametrosSessao(database);

    database.detach();
    database.setParams(params);
    database.attach(*hostConnection);
    m_synchronised = true;

    bool ok = false;
    int language = database.params().value(QStringLiteral("LANGUAGE")).toInt(&ok);
    if (!ok)
        language = 1;
    m_dataModule->siLangDispatcher_Main().setActiveLanguage(language);
}

void ModuleRuntime::Ex_F_PesagemDesossa(bool modal) {
    if (!m_synchronised) {
        throw Error(QStringLiteral("O módulo ainda não recebeu a conexão do sistema: chame DBSync "
                                   "antes de abrir a tela."));
    }
    auto screen = std::make_unique<production::TF_PesagemDesossa>();
    m_pesagemDesossa = screen.get();
    struct ClearReference {
        production::TF_PesagemDesossa*& ref;
        ~ClearReference() { ref = nullptr; }
    };

    QDateTime server;
    QDateTime local;
    try {
        server = db::DataHoraServidor(m_dataModule->Database1());
        local = m_localClock();
    } catch (...) {
        m_pesagemDesossa = nullptr;
        throw;
    }

    if (!modal) {
        screen->show();
        m_nonModalScreens.push_back(std::move(screen));
        return;
    }

    ClearReference clear{m_pesagemDesossa};
    if (!clocksAgree(server, local)) {
        ui::showWarning(
            QStringLiteral("Data/hora do servidor é muito diferente do computador local."),
            QStringLiteral("Aviso"));
        return;
    }
    screen->exec();
}

} // namespace desossa::host

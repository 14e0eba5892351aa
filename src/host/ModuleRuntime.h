#pragma once

#include <QDateTime>
#include <QPointer>
#include <QSqlDatabase>
#include <functional>
#include <memory>
#include <vector>

class QApplication;

namespace desossa::db {
class TDataModule_Library;
}
namespace desossa::ui {
class SoundPlayer;
class TF_Erro;
class TF_PesquisaGlobal;
class TF_PesquisaGlobal2;
class TF_PesquisaGlobal5;
class TF_PesquisaGlobal5Report;
} // namespace desossa::ui
namespace desossa::production {
class TF_PesagemDesossa;
}

namespace desossa::host {

// The module inside the host's process: the objects that live from library
// load to LibExit, and what the three exported entry points do.
class ModuleRuntime {
public:
    // Creates the module-wide objects in their fixed order, once: on the
    // host's first call, when every unit of the library is initialised.
    static ModuleRuntime& load();
    // nullptr before load() and after finish().
    static ModuleRuntime* instance();
    // LibExit: destroys the module-wide objects in the order they were made.
    static int finish();

    ~ModuleRuntime();
    ModuleRuntime(const ModuleRuntime&) = delete;
    ModuleRuntime& operator=(const ModuleRuntime&) = delete;

    void DBSync(const QSqlDatabase* hostConnection);
    void Ex_F_PesagemDesossa(bool modal);

    bool isSynchronised() const { return m_synchronised; }
    // Local clock used for the server time check; tests move it.
    void setLocalClock(std::function<QDateTime()> clock) { m_localClock = std::move(clock); }

    ui::TF_PesquisaGlobal* F_PesquisaGlobal() const { return m_pesquisaGlobal.get(); }
    ui::TF_PesquisaGlobal2* F_PesquisaGlobal2() const { return m_pesquisaGlobal2.get(); }
    ui::TF_PesquisaGlobal5* F_PesquisaGlobal5() const { return m_pesquisaGlobal5.get(); }
    ui::TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report() const {
        return m_pesquisaGlobal5Report.get();
    }
    ui::TF_Erro* F_Erro() const { return m_erro.get(); }
    db::TDataModule_Library* DataModule_Library() const { return m_dataModule.get(); }
    // The production-entry screen of the latest call, while it exists.
    production::TF_PesagemDesossa* F_PesagemDesossa() const { return m_pesagemDesossa; }

private:
    ModuleRuntime();
    // Lets go of every object without destroying it.
    void abandon();

    std::unique_ptr<QApplication> m_ownApplication;
    std::unique_ptr<ui::SoundPlayer> m_sounds;
    std::unique_ptr<ui::TF_PesquisaGlobal> m_pesquisaGlobal;
    std::unique_ptr<ui::TF_PesquisaGlobal2> m_pesquisaGlobal2;
    std::unique_ptr<ui::TF_PesquisaGlobal5> m_pesquisaGlobal5;
    std::unique_ptr<ui::TF_PesquisaGlobal5Report> m_pesquisaGlobal5Report;
    std::unique_ptr<ui::TF_Erro> m_erro;
    std::unique_ptr<db::TDataModule_Library> m_dataModule;

    production::TF_PesagemDesossa* m_pesagemDesossa = nullptr;
    // Screens opened without waiting stay until LibExit: their code leaves
    // the process with the library.
    std::vector<std::unique_ptr<production::TF_PesagemDesossa>> m_nonModalScreens;
    std::function<QDateTime()> m_localClock;
    bool m_synchronised = false;
};

} // namespace desossa::host

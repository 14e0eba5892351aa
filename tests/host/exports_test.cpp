// The library as the host sees it: loaded with dlopen, three C entry points.
#include "support/PgTestServer.h"

#include <QApplication>
#include <QProcess>
#include <QSet>
#include <QSqlQuery>
#include <QWidget>
#include <dlfcn.h>
#include <gtest/gtest.h>

using desossa::test::PgTestServer;
using desossa::test::TestDatabase;

// Compares whole sets, so an entry point that is missing and a symbol exported by accident both
// fail.
TEST(Exports, OnlyTheThreeEntryPointsAreVisible) {
    QProcess nm;
    nm.start(QStringLiteral("nm"), {QStringLiteral("-D"), QStringLiteral("--defined-only"),
                                    QStringLiteral(DESOSSA_MODULE_PATH)});
    ASSERT_TRUE(nm.waitForFinished());
    QSet<QString> symbols;
    const QStringList lines = QString::fromUtf8(nm.readAllStandardOutput()).split('\n');
    for (const QString& line : lines) {
        const QStringList parts = line.split(' ', Qt::SkipEmptyParts);
        // A defined symbol is printed as address, type and name, so a line like "0000000000001139
        // T DBSync" splits into three parts. Type A marks absolute symbols, such as version nodes,
        // which are no entry points.
        if (parts.size() == 3 && parts[1] != QLatin1String("A"))
            symbols.insert(parts[2]);
    }
    EXPECT_EQ(symbols, (QSet<QString>{"DBSync", "Ex_F_PesagemDesossa", "LibExit"}));
}

TEST(Exports, HostPathThroughDlopen) {
    TestDatabase database(PgTestServer::kDemoTemplate);
    QSqlQuery q(database.connection());
    ASSERT_TRUE(q.exec("SELECT kaldo.pkg_kaldo_set_empresa(1)"));
    // Parameters reach the module as rows of this table. Language 2 is what makes the window title
    // below Spanish.
    ASSERT_TRUE(q.exec("INSERT INTO kaldo.kaldo_session (name, c_value, n_value) VALUES "
                       "('*BDE*LANGUAGE', '2', 1), ('*BDE*DEFAULT COMPANY', '1', 2)"));

    // RTLD_NOW resolves undefined functions here, so an unresolved one fails the load instead of a
    // later call. RTLD_LOCAL keeps the module's symbols out of global lookup; they are reached
    // through the handle.
    void* module = dlopen(DESOSSA_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    // dlsym returns a bare address, so the compiler cannot check these signatures; they have to be
    // kept equal to the exported functions by hand.
    auto dbSync = reinterpret_cast<void (*)(void*, void*, void*)>(dlsym(module, "DBSync"));
    auto open = reinterpret_cast<void (*)(void*, bool)>(dlsym(module, "Ex_F_PesagemDesossa"));
    auto libExit = reinterpret_cast<int (*)()>(dlsym(module, "LibExit"));
    ASSERT_TRUE(dbSync && open && libExit);

    dbSync(nullptr, &database.connection(), nullptr);
    // DBSync takes the parameter rows out of the table as it reads them: two were inserted, none
    // may be left.
    ASSERT_TRUE(q.exec("SELECT count(*) FROM kaldo.kaldo_session"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);

    // With false the call returns while the window stays open, so the test can look for it.
    open(nullptr, false);
    bool shown = false;
    for (QWidget* w : QApplication::topLevelWidgets())
        shown = shown
                || (w->isVisible() && w->windowTitle() == QStringLiteral("Entrada de Producción"));
    EXPECT_TRUE(shown);

    // LibExit has to come before dlclose: the code of the module's windows lives in the library,
    // so none may still be on screen when it is unloaded.
    EXPECT_EQ(libExit(), 0);
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->isVisible()) << w->windowTitle().toStdString();
    EXPECT_EQ(dlclose(module), 0);
}

TEST(Exports, HostProgramReportsWhatStopsIt) {
    struct Case {
        QStringList args;
        QString expected;
    };
    TestDatabase database(PgTestServer::kDemoTemplate);
    // Each row gets one step further or fails differently: no library at all, a real library
    // without the entry points, a connection that cannot be made, and a password on the command
    // line, which is refused with a pointer to PGPASSWORD.
    const Case cases[] = {
        {{"--db", database.conninfo(), "--library", "/nonexistent/libdesossa.so"},
         "cannot load the module"},
        {{"--db", database.conninfo(), "--library", "/usr/lib/x86_64-linux-gnu/libpq.so.5"},
         "does not export"},
        {{"--db", database.conninfo() + "_missing"}, "cannot connect"},
        {{"--db", "dbname=x password=secret"}, "PGPASSWORD"},
    };
    for (const Case& c : cases) {
        QProcess host;
        // With both streams merged, the check that the password is not echoed covers standard
        // error as well as standard output.
        host.setProcessChannelMode(QProcess::MergedChannels);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        host.setProcessEnvironment(env);
        host.start(QStringLiteral(DESOSSA_HOST_PATH), c.args);
        // A host that started successfully would sit in its event loop; the time limit turns that
        // into a failure instead of a hang.
        ASSERT_TRUE(host.waitForFinished(30000));
        const QString output = QString::fromUtf8(host.readAll());
        EXPECT_NE(host.exitCode(), 0) << output.toStdString();
        EXPECT_TRUE(output.contains(c.expected)) << output.toStdString();
        EXPECT_FALSE(output.contains("secret")) << output.toStdString();
    }
}

// The shipped library in a process of its own: the module-wide screens are
// built from the library's data once every unit is initialised, and the
// process ends cleanly whatever the host does at the end.
TEST(Exports, ShippedLibraryBuildsItsScreensAndEndsCleanlyInEveryOrder) {
    TestDatabase database(PgTestServer::kDemoTemplate);
    // Each order gets a fresh process, because an application or library already torn down would
    // spoil the next run.
    for (const char* order :
         {"libexit", "app-then-unload", "app-then-exit", "unload-then-app", "exit"}) {
        QProcess probe;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        probe.setProcessEnvironment(env);
        probe.start(QStringLiteral(DESOSSA_PROBE_PATH),
                    {QStringLiteral(DESOSSA_MODULE_PATH), database.conninfo(), order});
        ASSERT_TRUE(probe.waitForFinished(60000)) << order;
        const QString out = QString::fromUtf8(probe.readAllStandardOutput());
        const QString err = QString::fromUtf8(probe.readAllStandardError());
        // The exit code means nothing after a crash, so the exit status is checked first.
        EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit) << order << ": " << err.toStdString();
        EXPECT_EQ(probe.exitCode(), 0) << order << ": " << err.toStdString();
        // The probe prints the item count and first item of a combo box on F_PesquisaGlobal5, or
        // -1 when the box is not found.
        EXPECT_TRUE(out.contains(QStringLiteral("operators=9 first=Iniciado")))
            << order << ": " << out.toStdString();
        // The probe prints this just before main returns. A crash in the destructors that run
        // afterwards therefore shows only in the exit status above.
        EXPECT_TRUE(out.contains(QStringLiteral("ended"))) << order;
    }
}

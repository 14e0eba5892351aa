/*
 * Runs the module's runtime inside the test process, with the fixture playing the host. A test
 * moves through the order a host follows: load creates the shared objects, DBSync adopts the
 * host's connection and reads its parameters, Ex_F_PesagemDesossa opens the screen, and finish
 * tears everything down. The fixture's statements and the module share one database session, so
 * rows and temporary tables written by one are seen by the other. Dialogs are scripted where a
 * test expects messages.
 */
#include "db/DataModuleLibrary.h"
#include "db/Error.h"
#include "db/Formats.h"
#include "db/Query.h"
#include "host/ModuleRuntime.h"
#include "production/TF_PesagemDesossa.h"
#include "support/DbFixture.h"
#include "support/ScriptedDialogs.h"
#include "ui/common/ExceptionRouter.h"
#include "ui/common/SearchScreens.h"
#include "ui/common/TF_Erro.h"
#include "ui/common/TF_PesquisaGlobal5.h"

#include <QApplication>
#include <QTimer>

using namespace desossa;
using host::ModuleRuntime;

// Loads the runtime for each test and finishes it afterwards. A test may call finish itself, so
// the second call from the destructor has to be harmless.
class ModuleRuntimeTest : public test::DemoDbFixture {
protected:
    ModuleRuntimeTest() {
        // The host has chosen the session's company before it calls the module.
        sql("SELECT kaldo.pkg_kaldo_set_empresa(1)");
        ModuleRuntime::load();
    }
    ~ModuleRuntimeTest() override { ModuleRuntime::finish(); }

    // Valid only between load and finish; after finish the instance is null and must not be
    // dereferenced here.
    ModuleRuntime& runtime() { return *ModuleRuntime::instance(); }
    // Takes ready-made VALUES tuples of name, text value and number, as SQL text.
    void handOver(const QString& rows) {
        sql(QStringLiteral("INSERT INTO kaldo.kaldo_session (name, c_value, n_value) VALUES ")
            + rows);
    }
    void sync() { runtime().DBSync(&testDb().connection()); }
    // Closes the next modal screen as soon as it is shown.
    static void closeModalSoon(QString* caption = nullptr) {
        // The timer fires only once an event loop runs, so this is called before the blocking open
        // and takes effect inside the modal window's own loop. The caption pointer must stay valid
        // until then.
        QTimer::singleShot(0, [caption] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                if (caption)
                    *caption = w->windowTitle();
                w->close();
            }
        });
    }
};

TEST_F(ModuleRuntimeTest, LoadCreatesTheModuleObjectsAndLibExitDestroysThem) {
    EXPECT_EQ(runtime().F_PesquisaGlobal()->objectName(), QStringLiteral("F_PesquisaGlobal"));
    EXPECT_EQ(runtime().F_PesquisaGlobal2()->objectName(), QStringLiteral("F_PesquisaGlobal2"));
    EXPECT_EQ(runtime().F_PesquisaGlobal5()->objectName(), QStringLiteral("F_PesquisaGlobal5"));
    EXPECT_EQ(runtime().F_PesquisaGlobal5Report()->objectName(),
              QStringLiteral("F_PesquisaGlobal5Report"));
    EXPECT_EQ(runtime().F_Erro()->windowTitle(), QStringLiteral("Mensagem"));
    ASSERT_NE(runtime().DataModule_Library(), nullptr);
    EXPECT_EQ(runtime().DataModule_Library()->Database1().name(), QStringLiteral("Data_Base"));
    EXPECT_EQ(db::shortDateFormat(), QStringLiteral("dd/MM/yyyy"));
    EXPECT_FALSE(runtime().isSynchronised());

    EXPECT_EQ(ModuleRuntime::finish(), 0);
    EXPECT_EQ(ModuleRuntime::instance(), nullptr);
    EXPECT_EQ(db::Database::find(QStringLiteral("Data_Base")), nullptr);
}

TEST_F(ModuleRuntimeTest, DBSyncAdoptsTheHostConnectionAndItsParameters) {
    // The rows go in with LANGUAGE first but come out by their numbers, DEFAULT COMPANY (1) before
    // LANGUAGE (2). HOST lacks the *BDE* prefix, so it is not taken and remains as the one row
    // counted below.
    handOver("('*BDE*LANGUAGE', '1', 2), ('*BDE*DEFAULT COMPANY', '1', 1), ('HOST', 'x', 0)");
    sync();
    EXPECT_TRUE(runtime().isSynchronised());
    db::Database& database = runtime().DataModule_Library()->Database1();
    EXPECT_EQ(database.params().toText(), QStringLiteral("DEFAULT COMPANY=1\nLANGUAGE=1"));
    EXPECT_EQ(sql("SELECT count(*) FROM kaldo.kaldo_session").toInt(), 1);

    // Same session as the host: what the host does, the module sees.
    sql("CREATE TEMP TABLE host_only (x integer)");
    // PostgreSQL shows a temporary table only to the session that created it, so this would throw
    // if the module had opened a connection of its own.
    EXPECT_NO_THROW(db::selectValue(database, QStringLiteral("SELECT count(*) FROM host_only")));

    // A second DBSync without new rows leaves an empty list and language 1.
    sync();
    EXPECT_TRUE(database.params().isEmpty());
    EXPECT_EQ(runtime().DataModule_Library()->siLangDispatcher_Main().activeLanguage(), 1);
}

TEST_F(ModuleRuntimeTest, LanguageComesFromTheFirstLanguageRow) {
    struct Case {
        QString rows;
        int language;
    };
    // "First" means the lowest number, not the insertion order: with '2' at 9 and '3' at 4 the
    // language is 3. Text that is no number, NULL, an empty value and the out-of-range 7 fall back
    // to 1, as does a name without the prefix.
    const Case cases[] = {
        {"('*BDE*LANGUAGE', '2', 1)", 2},
        {"('*BDE*LANGUAGE', '3', 1), ('*BDE*LANGUAGE', '2', 2)", 3},
        {"('*BDE*LANGUAGE', '2', 9), ('*BDE*LANGUAGE', '3', 4)", 3},
        {"('*BDE*LANGUAGE', 'dois', 1)", 1},
        {"('*BDE*LANGUAGE', NULL, 1)", 1},
        {"('*BDE*LANGUAGE', '', 1)", 1},
        {"('*BDE*LANGUAGE', '7', 1)", 1},
        {"('LANGUAGE', '2', 1)", 1},
    };
    for (const Case& c : cases) {
        handOver(c.rows);
        sync();
        EXPECT_EQ(runtime().DataModule_Library()->siLangDispatcher_Main().activeLanguage(),
                  c.language)
            << c.rows.toStdString();
        // The row without the prefix is not consumed by DBSync, so the table is emptied by hand
        // between cases.
        sql("DELETE FROM kaldo.kaldo_session");
    }
}

TEST_F(ModuleRuntimeTest, SwitchingLanguageRetranslatesOpenScreens) {
    handOver("('*BDE*LANGUAGE', '1', 1)");
    sync();
    runtime().Ex_F_PesagemDesossa(false);
    production::TF_PesagemDesossa* screen = runtime().F_PesagemDesossa();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(screen->windowTitle(), QStringLiteral("Entrada Produção"));

    // The last case returns to language 1, which shows that the original texts can be restored
    // after two translations.
    const struct {
        const char* language;
        QString caption;
    } cases[] = {{"2", QStringLiteral("Entrada de Producción")},
                 {"3", QStringLiteral("Production Entry")},
                 {"1", QStringLiteral("Entrada Produção")}};
    for (const auto& c : cases) {
        handOver(QStringLiteral("('*BDE*LANGUAGE', '%1', 1)").arg(c.language));
        sync();
        QCoreApplication::processEvents();
        EXPECT_EQ(screen->windowTitle(), c.caption) << c.language;
    }
}

TEST_F(ModuleRuntimeTest, OpeningBeforeDBSyncIsAClearError) {
    try {
        runtime().Ex_F_PesagemDesossa(true);
        FAIL() << "opened without a connection";
    } catch (const Error& e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("DBSync")));
    }
    // The refused opening must not leave a half-made screen behind.
    EXPECT_EQ(runtime().F_PesagemDesossa(), nullptr);
    EXPECT_THROW(runtime().DBSync(nullptr), Error);
}

TEST_F(ModuleRuntimeTest, ModalOpeningChecksTheClocks) {
    sync();
    struct Case {
        qint64 offsetSeconds;
        bool opens;
    };
    // The offsets stay a minute away from the three-hour limit, because the clocks are read at
    // different moments and a case at exactly 10800 seconds could tip over. The local clock is
    // also assumed to be close to the server's.
    const Case cases[] = {
        {2 * 3600 + 59 * 60, true},
        {-(2 * 3600 + 59 * 60), true},
        {3 * 3600 + 60, false},
        {-(3 * 3600 + 60), false},
    };
    for (const Case& c : cases) {
        test::ScriptedDialogs dialogs;
        runtime().setLocalClock(
            [&] { return QDateTime::currentDateTime().addSecs(c.offsetSeconds); });
        QString shownCaption;
        // Only an accepted opening blocks in a modal window that needs closing; a refused one just
        // shows the scripted warning.
        if (c.opens)
            closeModalSoon(&shownCaption);
        runtime().Ex_F_PesagemDesossa(true);
        // Holds in both cases: a modal screen is gone once its call returns, and a refused one
        // never remains.
        EXPECT_EQ(runtime().F_PesagemDesossa(), nullptr);
        if (c.opens) {
            EXPECT_EQ(shownCaption, QStringLiteral("Entrada Produção")) << c.offsetSeconds;
            EXPECT_TRUE(dialogs.shown().isEmpty());
        } else {
            ASSERT_EQ(dialogs.shown().size(), 1) << c.offsetSeconds;
            EXPECT_EQ(
                dialogs.shown().first().text,
                QStringLiteral("Data/hora do servidor é muito diferente do computador local."));
            EXPECT_EQ(dialogs.shown().first().kind, ui::DialogKind::Warning);
            EXPECT_EQ(dialogs.shown().first().buttons, ui::Ok);
        }
    }
}

TEST_F(ModuleRuntimeTest, NonModalOpeningSkipsTheClockCheckAndOnlyHidesOnClose) {
    sync();
    test::ScriptedDialogs dialogs;
    // Two days is far past the limit, so a modal opening would be refused; the non-modal one must
    // show no warning.
    runtime().setLocalClock([] { return QDateTime::currentDateTime().addDays(2); });
    runtime().Ex_F_PesagemDesossa(false);
    // A QPointer turns null when its object is destroyed, which separates a screen that is merely
    // hidden after close from one deleted by finish.
    QPointer<production::TF_PesagemDesossa> screen = runtime().F_PesagemDesossa();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->isVisible());
    EXPECT_TRUE(dialogs.shown().isEmpty());
    screen->close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(screen);
    EXPECT_FALSE(screen->isVisible());
    ModuleRuntime::finish();
    EXPECT_FALSE(screen);
}

TEST_F(ModuleRuntimeTest, ExceptionsOfScreensReachTheErrorWindow) {
    test::ScriptedDialogs dialogs;
    ui::guard([] { throw Error(QStringLiteral("antes do DBSync")); });
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().first().text, QStringLiteral("antes do DBSync"));

    // Once synchronised, errors go to the TF_Erro window, which keeps the exception's text as its
    // technical message.
    sync();
    ui::guard([] { throw Error(QStringLiteral("falhou a leitura")); });
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown().last().window, QStringLiteral("TF_Erro"));
    EXPECT_EQ(runtime().F_Erro()->sMensagemTecnica(), QStringLiteral("falhou a leitura"));
}

TEST_F(ModuleRuntimeTest, ServerTimeFailureLeavesNoScreenBehind) {
    sync();
    // Renaming the function makes the server time query of the modal opening fail; the error must
    // reach the caller.
    sql("ALTER FUNCTION kaldo.sysdate() RENAME TO sysdate_off");
    EXPECT_THROW(runtime().Ex_F_PesagemDesossa(true), Error);
    EXPECT_EQ(runtime().F_PesagemDesossa(), nullptr);
}

/*
 * Sends failing statements and thrown errors through the module's error handling and checks what
 * the operator gets to see. The fixture connects the runtime to the test database, fail() raises a
 * server error inside ui::guard, and ScriptedDialogs records the windows that follow. Ordinary
 * errors appear in the server's translation, with the raw text kept aside, or in the raw text when
 * no translation can be had. Errors marked CTB_ONLINE take another path: they lead to a list of
 * recorded inconsistencies, or to the plain error when these cannot be recorded.
 */
#include "db/Error.h"
#include "db/Query.h"
#include "host/ModuleRuntime.h"
#include "support/DbFixture.h"
#include "support/ScriptedDialogs.h"
#include "ui/common/ExceptionRouter.h"
#include "ui/common/TF_Erro.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QTableView>

using namespace desossa;

// The error window as the running module has it: installed by DBSync.
class ErrorWindowTest : public test::DemoDbFixture {
protected:
    // DBSync comes first because window() reaches the error window through the runtime's instance.
    // The 1 passed to the server matches the codigo_empresa of the rows inserted by the accounting
    // test.
    ErrorWindowTest() {
        host::ModuleRuntime::load().DBSync(&testDb().connection());
        sql("SELECT kaldo.pkg_kaldo_set_empresa(1)");
    }
    // Runs before the base class destructor, so the runtime is finished while the fixture's
    // database still exists.
    ~ErrorWindowTest() override { host::ModuleRuntime::finish(); }
    ui::TF_Erro& window() { return *host::ModuleRuntime::instance()->F_Erro(); }
    // The exception ends inside ui::guard, so the test goes on after the call and looks at the
    // recorded dialogs instead of catching anything.
    void fail(const QString& statement) {
        ui::guard([&] { db::execute(db(), statement); });
    }
};

TEST_F(ErrorWindowTest, ShowsTheServersWordsAndKeepsTheRawText) {
    sql("CREATE TABLE t (id integer PRIMARY KEY)");
    sql("INSERT INTO t VALUES (1)");
    test::ScriptedDialogs dialogs;
    fail(QStringLiteral("INSERT INTO t VALUES (1)"));
    ASSERT_EQ(dialogs.shown().size(), 1);
    const ui::DialogRequest& shown = dialogs.shown().first();
    EXPECT_EQ(shown.window, QStringLiteral("TF_Erro"));
    EXPECT_EQ(shown.caption, QStringLiteral("Mensagem"));
    // The expected text is asked of the server itself, so a change of wording there does not break
    // the test. The EXPECT_NE below then makes sure that the function did translate and did not
    // just hand back its input.
    const QString expected = sql("SELECT kaldo.pkg_erro_mensagem_erro('duplicate key value "
                                 "violates unique constraint \"t_pkey\"')")
                                 .toString();
    EXPECT_EQ(shown.text, expected);
    EXPECT_NE(shown.text,
              QStringLiteral("duplicate key value violates unique constraint \"t_pkey\""));
    EXPECT_TRUE(window().sMensagemTecnica().contains(QStringLiteral("t_pkey")));
    // 23505 is PostgreSQL's SQLSTATE for a unique violation; the technical text has to keep it
    // along with the name of the constraint.
    EXPECT_TRUE(window().sMensagemTecnica().contains(QStringLiteral("23505")));

    window().copiaInformacoesTecnicas();
    const QStringList copied = QApplication::clipboard()->text().split('\n');
    ASSERT_GE(copied.size(), 5);
    EXPECT_EQ(copied.at(0), QStringLiteral("****** Mensagem Exibida ******"));
    EXPECT_EQ(copied.at(1), shown.text);
    EXPECT_EQ(copied.at(2), QString());
    EXPECT_EQ(copied.at(3), QStringLiteral("****** Mensagem Técnica ******"));
    EXPECT_TRUE(copied.mid(4).join('\n').contains(QStringLiteral("t_pkey")));
}

TEST_F(ErrorWindowTest, FailingMessageQueryFallsBackToTheRawText) {
    // With the function renamed, asking for a translation fails in its turn. The window must then
    // show the original error first, followed by a blank line and a note about the database
    // message.
    sql("ALTER FUNCTION kaldo.pkg_erro_mensagem_erro(text) RENAME TO mensagem_erro_fora");
    test::ScriptedDialogs dialogs;
    ui::guard([] { throw Error(QStringLiteral("Leitor desconectado")); });
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_TRUE(dialogs.shown().first().text.startsWith(QStringLiteral("Leitor desconectado\n\n")));
    EXPECT_TRUE(
        dialogs.shown().first().text.contains(QStringLiteral("mensagem do banco de dados")));
}

TEST_F(ErrorWindowTest, LostConnectionStillShowsSomethingUseful) {
    QSqlDatabase other = testDb().openConnection(QStringLiteral("killer"));
    db::Database killer(QStringLiteral("killer"));
    killer.attach(other);
    // The process id has to be read on the connection that is to be lost. A second session ends
    // it, so the terminating call itself can still return normally.
    const int pid = db::selectValue(db(), QStringLiteral("SELECT pg_backend_pid()")).toInt();
    db::selectValue(killer, QStringLiteral("SELECT pg_terminate_backend(:PID)"), {{"PID", pid}});
    test::ScriptedDialogs dialogs;
    // The statement is valid; it fails because its session is gone. A translation would need the
    // same lost connection, so the text has to come from the client side.
    fail(QStringLiteral("SELECT 1"));
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_FALSE(dialogs.shown().first().text.trimmed().isEmpty());
    EXPECT_TRUE(
        dialogs.shown().first().text.contains(QStringLiteral("mensagem do banco de dados")));
}

TEST_F(ErrorWindowTest, AccountingErrorsShowTheInconsistenciesAndClearThem) {
    // The server records the inconsistencies of the failed posting; here a
    // trigger stands for the accounting integration refusing a movement.
    sql("CREATE TABLE movimento (id integer)");
    // The trigger refuses every insert into movimento with the CTB_ONLINE mark, so one simple
    // statement can set off the accounting path again and again.
    sql("CREATE FUNCTION recusa() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
        "RAISE EXCEPTION 'CTB_ONLINE: conta contábil não encontrada'; END $$");
    sql("CREATE TRIGGER recusa BEFORE INSERT ON movimento FOR EACH ROW EXECUTE FUNCTION recusa()");

    // Another station listing its own problems at the same moment.
    QSqlDatabase stationConnection = testDb().openConnection(QStringLiteral("station2"));
    db::Database station(QStringLiteral("Station2"));
    station.attach(stationConnection);
    db::execute(
        station,
        QStringLiteral("INSERT INTO kaldo_fis.inconsistencia_contabilizacao "
                       "(codigo_empresa, data, chave, especie, documento, descricao_erro) "
                       "VALUES (1, kaldo.sysdate(), 'NF 99', 'SAI', '99', 'da outra estação')"));
    // Counts the whole table with no filter on the session. A result of 1 therefore says two
    // things: the other station's row is still there, and no row of the tested session is left
    // beside it.
    const auto othersLeft = [&] {
        return db::selectValue(station, QStringLiteral("SELECT count(*) FROM "
                                                       "kaldo_fis.inconsistencia_contabilizacao"))
            .toInt();
    };

    struct Case {
        bool withRows;
        int windowsShown;
    };
    // In the first case the server function records nothing, so there is nothing to list and no
    // window is expected, not even the error. In the second it records one row, which gives one
    // window listing one row.
    for (const Case c : {Case{false, 0}, Case{true, 1}}) {
        // What the server finds wrong in the posting, as it records it.
        sql(QStringLiteral("CREATE OR REPLACE FUNCTION "
                           "kaldo_fis.pkg_inconsistencia_contabil_grava_inconsistencia() "
                           "RETURNS void LANGUAGE sql AS $$ %1 $$")
                .arg(c.withRows
                         ? "INSERT INTO kaldo_fis.inconsistencia_contabilizacao "
                           "(codigo_empresa, data, chave, especie, documento, descricao_erro) "
                           "VALUES (1, kaldo.sysdate(), 'NF 12', 'ENT', '12', "
                           "'Conta 3.1.1 não cadastrada')"
                         : "SELECT"));
        // New for each case, so shown() starts empty and the window answer left unused by the
        // first case cannot reach the second.
        test::ScriptedDialogs dialogs;
        int rowsListed = -1;
        dialogs.answerWindow([&](QDialog& w) {
            // Counted while the window is up, since the recorded rows are expected to be gone once
            // the error has been handled.
            rowsListed = w.findChild<QTableView*>("cxGrid1")->model()->rowCount();
            return int(QDialog::Accepted);
        });
        fail(QStringLiteral("INSERT INTO movimento VALUES (1)"));
        EXPECT_EQ(dialogs.shown().size(), c.windowsShown);
        if (c.withRows) {
            EXPECT_EQ(dialogs.shown().first().window,
                      QStringLiteral("TF_ProcessarContabilizacaoInconsistencia"));
            EXPECT_EQ(rowsListed, 1);
        }
        // Clearing has to be limited to the session's own rows: none may remain for this backend,
        // while the row written by the other station survives.
        EXPECT_EQ(sql("SELECT count(*) FROM kaldo_fis.inconsistencia_contabilizacao "
                      "WHERE sessao = pg_backend_pid()")
                      .toInt(),
                  0);
        EXPECT_EQ(othersLeft(), 1);
    }

    // Inside a transaction the refusal aborts it and nothing can be recorded:
    // the operator sees the error itself.
    {
        test::ScriptedDialogs dialogs;
        db().startTransaction();
        fail(QStringLiteral("INSERT INTO movimento VALUES (1)"));
        // PostgreSQL rejects further statements in an aborted transaction until it is rolled back,
        // so this must come before the connection is used again.
        db().rollback();
        ASSERT_EQ(dialogs.shown().size(), 1);
        EXPECT_EQ(dialogs.shown().first().window, QStringLiteral("TF_Erro"));
        EXPECT_TRUE(dialogs.shown().first().text.contains(
            QStringLiteral("CTB_ONLINE: conta contábil não encontrada")));
        EXPECT_TRUE(window().sMensagemTecnica().contains(QStringLiteral("CTB_ONLINE")));
    }
    // Without a database to record them in, the same.
    {
        test::ScriptedDialogs dialogs;
        // This window is separate from the one the runtime set up. Its text is compared exactly,
        // so no note about the database message may be added here, unlike in the two fallback
        // tests.
        ui::TF_Erro alone(nullptr, QStringLiteral("Sem_Banco"));
        alone.Translate(
            std::make_exception_ptr(Error(QStringLiteral("CTB_ONLINE: lançamento recusado"))));
        ASSERT_EQ(dialogs.shown().size(), 1);
        EXPECT_EQ(dialogs.shown().first().text, QStringLiteral("CTB_ONLINE: lançamento recusado"));
    }
    // Neither the aborted transaction nor the window without a database may have added or removed
    // a row.
    EXPECT_EQ(othersLeft(), 1);
}

/*
 * Exercises the connection layer against a live PostgreSQL database: transactions, lookup by name,
 * session setup by the data module, plan settings, prepared statements and batches. The helper
 * sql() and the component db() work in the same session, so a setting, a temporary table or a
 * DISCARD made through one is seen through the other. Most checks rely on this: db() or a Query
 * acts, then sql() looks at what is left behind. Where the cost matters, the tests read
 * roundTrips() before and after and compare the difference.
 */
#include "db/DataModuleLibrary.h"
#include "db/Error.h"
#include "db/Query.h"
#include "db/SessionHelpers.h"
#include "support/DbFixture.h"

#include <QSqlQuery>
#include <libpq-fe.h>

using namespace desossa;
using namespace desossa::db;

using DatabaseTest = test::DbFixture;

TEST_F(DatabaseTest, TransactionsCommitAndRollBack) {
    sql("CREATE TABLE t (id integer)");
    EXPECT_FALSE(db().inTransaction());
    db().startTransaction();
    EXPECT_TRUE(db().inTransaction());
    // A second start is refused but does no harm to the open transaction: the insert below still
    // runs in it and is undone with it.
    EXPECT_THROW(db().startTransaction(), Error);
    execute(db(), QStringLiteral("INSERT INTO t VALUES (1)"));
    db().rollback();
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(sql("SELECT count(*) FROM t").toInt(), 0);

    db().startTransaction();
    execute(db(), QStringLiteral("INSERT INTO t VALUES (2)"));
    db().commit();
    EXPECT_EQ(sql("SELECT count(*) FROM t").toInt(), 1);
}

// PostgreSQL answers COMMIT of an aborted transaction with a rollback and no error, so commit()
// itself has to notice and throw. The transaction is over all the same, and the first, valid row
// is gone with the duplicate: the count is 0, not 1.
TEST_F(DatabaseTest, CommitOfAFailedTransactionIsNotReportedAsSuccess) {
    sql("CREATE TABLE t (id integer PRIMARY KEY)");
    db().startTransaction();
    execute(db(), QStringLiteral("INSERT INTO t VALUES (1)"));
    EXPECT_THROW(execute(db(), QStringLiteral("INSERT INTO t VALUES (1)")), DatabaseError);
    EXPECT_THROW(db().commit(), DatabaseError);
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(sql("SELECT count(*) FROM t").toInt(), 0);
}

TEST_F(DatabaseTest, UnattachedConnectionRefusesWork) {
    Database loose(QStringLiteral("Loose"));
    EXPECT_FALSE(loose.isAttached());
    EXPECT_THROW(loose.inTransaction(), Error);
    EXPECT_THROW(selectValue(loose, QStringLiteral("SELECT 1")), Error);
    // A default-constructed QSqlDatabase is not a valid connection, and attach() refuses it at
    // once instead of leaving the failure to the first statement.
    EXPECT_THROW(loose.attach(QSqlDatabase()), Error);
}

TEST_F(DatabaseTest, FoundByNameIgnoringCase) {
    EXPECT_EQ(Database::find(QStringLiteral("test_base")), &db());
    EXPECT_EQ(Database::find(QStringLiteral("nothing")), nullptr);
}

using DataModuleTest = test::DemoDbFixture;

TEST_F(DataModuleTest, OwnConnectionEnablesRoleNlsAndDefaultCompany) {
    sql("INSERT INTO kaldo_fis.empresa (codigo_empresa, razao_social) VALUES (7, 'Filial')");
    struct Case {
        QString params;
        int company;
    };
    // A company that is not a number and a missing parameter both fall back to company 1; neither
    // makes open() fail.
    const Case cases[] = {
        {QStringLiteral("DEFAULT COMPANY=7"), 7},
        {QStringLiteral("DEFAULT COMPANY=abc"), 1},
        {QString(), 1},
    };
    int n = 0;
    for (const Case& c : cases) {
        TDataModule_Library module;
        Database& own = module.Database1();
        own.setParams(c.params);
        // Each pass needs a connection name of its own; the counter gives _own1, _own2 and _own3.
        own.open(testDb().name() + QStringLiteral("_own%1").arg(++n), testDb().conninfo());
        EXPECT_EQ(EmpresaAtual(own), c.company) << c.params.toStdString();
        EXPECT_EQ(selectValue(own, QStringLiteral("SELECT current_user")).toString(),
                  QStringLiteral("kaldo_user"));
        EXPECT_EQ(selectValue(
                      own, QStringLiteral("SELECT current_setting('kaldo.nls_numeric_characters')"))
                      .toString(),
                  QStringLiteral(",."));
    }
}

// The suffix changes the end of the connection string, so no connection can be made. The component
// must then stay unattached, not half open.
TEST_F(DataModuleTest, OpenFailureIsAClearError) {
    TDataModule_Library module;
    EXPECT_THROW(module.Database1().open(testDb().name() + QStringLiteral("_bad"),
                                         testDb().conninfo() + QStringLiteral("_missing")),
                 DatabaseError);
    EXPECT_FALSE(module.Database1().isAttached());
}

TEST_F(DataModuleTest, SetEmpresaChangesTheSessionCompany) {
    sql("INSERT INTO kaldo_fis.empresa (codigo_empresa, razao_social) VALUES (3, 'Outra')");
    TDataModule_Library module;
    module.Database1().attach(testDb().connection());
    module.SetEmpresa(3);
    EXPECT_EQ(EmpresaAtual(module.Database1()), 3);
    // A company the database does not accept comes back as a DatabaseError from the server call,
    // not as a silent change.
    EXPECT_THROW(module.SetEmpresa(99), DatabaseError);
}

TEST_F(DatabaseTest, GenericPlanLeavesTheSessionSettingAsItWas) {
    // A value other than the server's default, so that a reset to the default could not pass for a
    // restored setting.
    sql("SET plan_cache_mode = force_custom_plan");
    // The query reads the setting while it runs itself, which shows the value in force during its
    // own execution; the sql() call after it shows the value left behind.
    Query q(db(), QStringLiteral("SELECT current_setting('plan_cache_mode') WHERE 1 = :UM"));
    q.bind(QStringLiteral("UM"), 1).preferGenericPlan().exec();
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("force_generic_plan"));
    EXPECT_EQ(sql("SELECT current_setting('plan_cache_mode')").toString(),
              QStringLiteral("force_custom_plan"));

    // A statement that fails inside a transaction: the rollback restores it.
    db().startTransaction();
    // The division by zero comes from the bound value, so the statement fails with the generic
    // plan already asked for.
    Query failing(db(), QStringLiteral("SELECT 1 / :ZERO"));
    failing.bind(QStringLiteral("ZERO"), 0).preferGenericPlan();
    EXPECT_THROW(failing.exec(), DatabaseError);
    db().rollback();
    // An aborted transaction accepts no further statement but its end, so the setting can only be
    // checked after the rollback.
    EXPECT_EQ(sql("SELECT current_setting('plan_cache_mode')").toString(),
              QStringLiteral("force_custom_plan"));

    // Failing outside a transaction: the setting is back and the connection
    // answers ordinary statements again.
    EXPECT_THROW(failing.exec(), DatabaseError);
    // A failure must not leave behind a transaction the caller never started.
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(sql("SELECT current_setting('plan_cache_mode')").toString(),
              QStringLiteral("force_custom_plan"));
    // The first query object is still usable after another one failed on the same connection.
    q.exec();
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("force_generic_plan"));

    // Inside a transaction that goes on, the statement's effects stay.
    db().startTransaction();
    // A statement with a lasting effect: if putting the setting back also undid the statement, the
    // table would be missing after the commit.
    Query insert(db(), QStringLiteral("CREATE TEMP TABLE t AS SELECT :UM AS um"));
    insert.bind(QStringLiteral("UM"), 1).preferGenericPlan().exec();
    db().commit();
    EXPECT_EQ(sql("SELECT um FROM t").toInt(), 1);

    // Someone drops every prepared statement of the session: all are
    // prepared again, the switches too.
    sql("DISCARD ALL");
    q.exec();
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("force_generic_plan"));
    // DISCARD ALL also resets the session's settings, so the value to return to is now the
    // default, auto, and no longer force_custom_plan.
    EXPECT_EQ(sql("SELECT current_setting('plan_cache_mode')").toString(), QStringLiteral("auto"));
}

// The module's prepared statements live in the host's session: attaching the
// same session again (every DBSync does) keeps them, moving to another session
// or letting go of the connection takes them out.
TEST_F(DatabaseTest, PreparedStatementsFollowTheSessionTheyWerePreparedIn) {
    // Counts the statements with the module's prefix in one session. The backslash makes the
    // underscore literal, as LIKE would otherwise take it for any character. A failed read gives
    // -1, which matches no expected count.
    const auto ours = [](QSqlDatabase& session) {
        QSqlQuery q(session);
        q.exec(QStringLiteral(
            "SELECT count(*) FROM pg_prepared_statements WHERE name LIKE 'desossa\\_%'"));
        return q.next() ? q.value(0).toInt() : -1;
    };
    // Three different texts, hence three prepared statements. The Query objects end with each
    // pass, so what stays in the session is kept by the Database.
    const auto runThree = [](Database& d) {
        for (const char* text :
             {"SELECT 1 WHERE 1 = :A", "SELECT 2 WHERE 2 = :A", "SELECT 3 WHERE 3 = :A"}) {
            Query q(d, QString::fromLatin1(text));
            q.bind(QStringLiteral("A"), 1).exec();
        }
    };
    QSqlDatabase& first = testDb().connection();
    runThree(db());
    EXPECT_EQ(ours(first), 3);
    for (int sync = 0; sync < 3; ++sync) {
        db().detach();
        db().attach(first);
        // One exchange for each of the three runs is the whole cost; preparing again would push
        // the difference above 3.
        const quint64 before = db().roundTrips();
        runThree(db());
        EXPECT_EQ(db().roundTrips() - before, 3u) << "prepared again after re-attaching";
    }
    EXPECT_EQ(ours(first), 3);

    QSqlDatabase second = testDb().openConnection(QStringLiteral("second"));
    // Attached without a detach() first: the move itself must clear the session it leaves.
    db().attach(second);
    runThree(db());
    EXPECT_EQ(ours(first), 0) << "left behind in the first session";
    EXPECT_EQ(ours(second), 3);
    {
        // The inner block ends the component's life while the session stays open, so the cleanup
        // has to come from its destruction.
        Database other(QStringLiteral("Other"));
        other.attach(first);
        runThree(other);
        EXPECT_EQ(ours(first), 3);
    }
    EXPECT_EQ(ours(first), 0) << "left behind by a component that is gone";
    db().attach(first);
    EXPECT_EQ(ours(second), 0);
}

// A transaction whose BEGIN goes with the next statement: no exchange of its
// own, and whatever statement comes next (one, or a batch) runs inside it.
TEST_F(DatabaseTest, BeginTravelsWithTheNextStatement) {
    sql("CREATE TABLE t (id integer PRIMARY KEY)");
    Query ins(db(), QStringLiteral("INSERT INTO t VALUES (:ID)"));
    Query count(db(), QStringLiteral("SELECT count(*) FROM t WHERE id > :MIN"));
    // Prepared once, so that the exchanges counted below are the runs.
    db().startTransaction();
    ins.bind(QStringLiteral("ID"), 0).exec();
    count.bind(QStringLiteral("MIN"), -1).exec();
    db().rollback();
    // The deferred start is run once here too, so that nothing it needs only the first time falls
    // into the counts below.
    db().startTransactionWithNextStatement();
    count.exec();
    db().rollback();

    // Nothing sent: commit and rollback cost nothing.
    quint64 before = db().roundTrips();
    db().startTransactionWithNextStatement();
    // The transaction counts as open although the server has not heard of it yet, so a second
    // start is refused here as well.
    EXPECT_TRUE(db().inTransaction());
    EXPECT_THROW(db().startTransaction(), Error);
    db().commit();
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(db().roundTrips(), before);

    // One statement: BEGIN and the insert in one exchange, inside it.
    for (const bool commitIt : {false, true}) {
        // The order of the passes matters: the first rolls id 1 back, so the second can insert the
        // same key and keep it.
        db().startTransactionWithNextStatement();
        before = db().roundTrips();
        ins.bind(QStringLiteral("ID"), 1).exec();
        EXPECT_EQ(db().roundTrips() - before, 1u);
        // Asks libpq for the state the server reported, not the component for its own view.
        EXPECT_EQ(PQtransactionStatus(db().handle()), PQTRANS_INTRANS);
        if (commitIt)
            db().commit();
        else
            db().rollback();
        EXPECT_EQ(sql("SELECT count(*) FROM t").toInt(), commitIt ? 1 : 0);
    }

    // A batch that fails: its transaction is there to roll back.
    db().startTransactionWithNextStatement();
    ins.bind(QStringLiteral("ID"), 2);
    Query dup(db(), QStringLiteral("INSERT INTO t VALUES (:ID)"));
    // Id 1 was committed by the loop above, so this insert breaks the primary key.
    dup.bind(QStringLiteral("ID"), 1);
    count.bind(QStringLiteral("MIN"), 0);
    Batch batch(db());
    batch.add(ins).add(dup).add(count);
    EXPECT_THROW(batch.exec(), DatabaseError);
    // Positions count from 0: the insert of id 2 is 0, the duplicate is 1. The rollback then takes
    // id 2 out too, which leaves only id 1.
    EXPECT_EQ(batch.failedAt(), 1);
    EXPECT_TRUE(db().inTransaction());
    db().rollback();
    EXPECT_EQ(sql("SELECT count(*) FROM t").toInt(), 1);
}

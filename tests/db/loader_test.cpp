// The loader of the reference database, run as a plant technician runs it.
#include "support/PgTestServer.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSqlQuery>
#include <gtest/gtest.h>

using desossa::test::PgTestServer;

namespace {

struct LoaderRun {
    int exitCode;
    QString output;
};

LoaderRun loader(const QStringList& args) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(DESOSSA_SOURCE_DIR "/apps/desossa-db/desossa-db"),
            QStringList{"--db", PgTestServer::instance().conninfo()} + args);
    p.waitForFinished(300000);
    return {p.exitCode(), QString::fromUtf8(p.readAll())};
}

// What the schema is made of, in one text: tables, columns, constraints,
// indexes, functions and their bodies, sequences.
QString schemaPrint(const QString& dbname) {
    QSqlDatabase db = QSqlDatabase::addDatabase("QPSQL", "print_" + dbname);
    db.setConnectOptions(PgTestServer::instance().conninfo(dbname));
    EXPECT_TRUE(db.open());
    QSqlQuery q(db);
    EXPECT_TRUE(q.exec(R"(
        SELECT md5(string_agg(x, E'\n' ORDER BY x)) FROM (
          SELECT table_schema || '.' || table_name || '.' || column_name || ':' || data_type
                 || coalesce(column_default, '') || is_nullable AS x
            FROM information_schema.columns WHERE table_schema LIKE 'kaldo%'
          UNION ALL SELECT conrelid::regclass || conname || pg_get_constraintdef(oid)
            FROM pg_constraint WHERE connamespace::regnamespace::text LIKE 'kaldo%'
          UNION ALL SELECT indexdef FROM pg_indexes WHERE schemaname LIKE 'kaldo%'
          UNION ALL SELECT p.oid::regprocedure || md5(p.prosrc) FROM pg_proc p
            WHERE p.pronamespace::regnamespace::text LIKE 'kaldo%'
          UNION ALL SELECT sequence_schema || '.' || sequence_name FROM information_schema.sequences
            WHERE sequence_schema LIKE 'kaldo%') s)"));
    q.next();
    const QString print = q.value(0).toString();
    q = QSqlQuery();
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase("print_" + dbname);
    return print;
}

} // namespace

TEST(Loader, LoadsAnEmptyDatabaseAndAgainWithoutChange) {
    const QString name = QStringLiteral("loader_%1").arg(QCoreApplication::applicationPid());
    LoaderRun first = loader({"reset", name});
    ASSERT_EQ(first.exitCode, 0) << first.output.toStdString();
    const QString before = schemaPrint(name);
    LoaderRun again = loader({"upgrade", name});
    ASSERT_EQ(again.exitCode, 0) << again.output.toStdString();
    EXPECT_EQ(schemaPrint(name), before);
    LoaderRun demo = loader({"demo", name});
    ASSERT_EQ(demo.exitCode, 0) << demo.output.toStdString();
    LoaderRun demoAgain = loader({"demo", name});
    EXPECT_EQ(demoAgain.exitCode, 0) << demoAgain.output.toStdString();
    PgTestServer::instance().admin(QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(name));
}

TEST(Loader, GeneratorAddsTheProductionItSays) {
    const QString name = QStringLiteral("volume_%1").arg(QCoreApplication::applicationPid());
    PgTestServer::instance().admin(
        QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(name, PgTestServer::kDemoTemplate));
    QSqlDatabase db = QSqlDatabase::addDatabase("QPSQL", "volume");
    db.setConnectOptions(PgTestServer::instance().conninfo(name));
    ASSERT_TRUE(db.open());
    auto count = [&db](const char* sql) {
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(QString::fromLatin1(sql)));
        q.next();
        return q.value(0).toLongLong();
    };
    const qlonglong weighings = count("SELECT count(*) FROM kaldo_pec.pesagem_desossa");
    const qlonglong orders = count("SELECT count(*) FROM kaldo_pcp.ordem_producao");
    const qlonglong lines =
        count("SELECT count(*) FROM kaldo_pcp.linha_producao WHERE codigo_empresa = 1");

    LoaderRun run = loader({"generate", name, "500", "2"});
    ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_EQ(count("SELECT count(*) FROM kaldo_pec.pesagem_desossa") - weighings, 500);
    EXPECT_EQ(count("SELECT count(*) FROM kaldo_pcp.ordem_producao") - orders, 2 * lines * 4 * 5);
    // Every generated weighing belongs to a generated, closed order of the past.
    EXPECT_EQ(
        count("SELECT count(*) FROM kaldo_pec.pesagem_desossa p JOIN kaldo_pcp.ordem_producao o "
              "USING (id_ordem_producao) WHERE p.nome_terminal LIKE 'ESTACAO-%' "
              "AND o.situacao = 'A' AND o.data < current_date"),
        500);

    // New boxes after the generated ones do not collide with them.
    EXPECT_GT(count("SELECT nextval('kaldo_pcp.sq_lote_entrada')"),
              count("SELECT max(id_lote_entrada) FROM kaldo_pcp.lote_entrada"));

    for (const QStringList& bad :
         {QStringList{"generate", name, "0"}, QStringList{"generate", name, "x"},
          QStringList{"demo", name, "5"}})
        EXPECT_NE(loader(bad).exitCode, 0) << bad.join(' ').toStdString();

    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase("volume");
    PgTestServer::instance().admin(QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(name));
}

TEST(Loader, RefusesSchemasItDidNotCreate) {
    const QString name = QStringLiteral("foreign_%1").arg(QCoreApplication::applicationPid());
    PgTestServer::instance().admin(QStringLiteral("CREATE DATABASE %1").arg(name));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QPSQL", "foreign");
        db.setConnectOptions(PgTestServer::instance().conninfo(name));
        ASSERT_TRUE(db.open());
        QSqlQuery(db).exec("CREATE SCHEMA kaldo_pcp");
        QSqlQuery(db).exec("CREATE TABLE kaldo_pcp.lote_entrada (x text)");
        db.close();
    }
    QSqlDatabase::removeDatabase("foreign");
    LoaderRun run = loader({"create", name});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.output.contains(QStringLiteral("O esquema kaldo_pcp já existe")))
        << run.output.toStdString();
    PgTestServer::instance().admin(QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(name));

    EXPECT_NE(loader({"create", "Bad-Name"}).exitCode, 0);
}

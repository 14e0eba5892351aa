// The loader of the reference database, run as a plant technician runs it.
#include "support/PgTestServer.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSqlQuery>
#include <gtest/gtest.h>

using desossa::test::PgTestServer;

namespace {

// What one run of a command line tool left behind; standard output and error are merged in output.
struct LoaderRun {
    int exitCode;
    QString output;
};

// Runs the real program to its end, waiting up to 300 seconds. The server's connection string goes
// first, then args, whose first entry is the command, such as reset or upgrade.
LoaderRun loader(const QStringList& args) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Tells the script which upgrade program to use; the rest of the environment is passed on as
    // it is.
    env.insert(QStringLiteral("DESOSSA_UPGRADE"), QStringLiteral(DESOSSA_UPGRADE_PATH));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(DESOSSA_SOURCE_DIR "/apps/desossa-db/desossa-db"),
            QStringList{"--db", PgTestServer::instance().conninfo()} + args);
    p.waitForFinished(300000);
    return {p.exitCode(), QString::fromUtf8(p.readAll())};
}

// One value from a database of the test server.
QString valor(const QString& dbname, const QString& sql) {
    // The connection name depends only on the database and is removed at the end of each call, so
    // the next call can use it again.
    const QString conexao = "valor_" + dbname;
    QString v;
    {
        // The inner block destroys the query and the handle before removeDatabase(), which Qt
        // requires. It also means no session stays open, and PostgreSQL refuses to copy a database
        // that others are connected to.
        QSqlDatabase db = QSqlDatabase::addDatabase("QPSQL", conexao);
        db.setConnectOptions(PgTestServer::instance().conninfo(dbname));
        EXPECT_TRUE(db.open());
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        // A statement without rows, such as a DROP or CREATE INDEX, leaves the result null; the
        // tests use this helper for those too.
        if (q.next())
            v = q.value(0).toString();
    }
    QSqlDatabase::removeDatabase(conexao);
    return v;
}

// What the schema is made of, in one text: tables, columns, constraints,
// indexes, functions and their bodies, sequences.
QString schemaPrint(const QString& dbname) {
    // The lines are sorted before they are hashed, so the order in which the catalog returns them
    // does not matter. Two digests can only say whether two schemas are equal, not where they
    // differ.
    return valor(dbname, QStringLiteral(R"(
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
}

} // namespace

TEST(Loader, LoadsAnEmptyDatabaseAndAgainWithoutChange) {
    // The process id keeps test programs that run at the same time on one server out of each
    // other's databases.
    const QString name = QStringLiteral("loader_%1").arg(QCoreApplication::applicationPid());
    LoaderRun first = loader({"reset", name});
    ASSERT_EQ(first.exitCode, 0) << first.output.toStdString();
    const QString before = schemaPrint(name);
    // Loading over an existing database must succeed and leave the schema's digest as it was.
    LoaderRun again = loader({"reload", name});
    ASSERT_EQ(again.exitCode, 0) << again.output.toStdString();
    EXPECT_EQ(schemaPrint(name), before);
    LoaderRun demo = loader({"demo", name});
    ASSERT_EQ(demo.exitCode, 0) << demo.output.toStdString();
    // The demo data can be loaded a second time over itself without an error.
    LoaderRun demoAgain = loader({"demo", name});
    EXPECT_EQ(demoAgain.exitCode, 0) << demoAgain.output.toStdString();
    // FORCE ends sessions that are still connected, which would otherwise make the drop fail.
    PgTestServer::instance().admin(QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(name));
}

TEST(Loader, GeneratorAddsTheProductionItSays) {
    const QString name = QStringLiteral("volume_%1").arg(QCoreApplication::applicationPid());
    // Works on a copy, so the demo template stays unchanged for other tests.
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
    // The demo data already has weighings and orders, so the checks below compare the growth, not
    // the totals.
    const qlonglong weighings = count("SELECT count(*) FROM kaldo_pec.pesagem_desossa");
    const qlonglong orders = count("SELECT count(*) FROM kaldo_pcp.ordem_producao");
    const qlonglong lines =
        count("SELECT count(*) FROM kaldo_pcp.linha_producao WHERE codigo_empresa = 1");

    LoaderRun run = loader({"generate", name, "500", "2"});
    ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_EQ(count("SELECT count(*) FROM kaldo_pec.pesagem_desossa") - weighings, 500);
    // The number of orders follows from the lines of company 1 and the last argument, 2. With
    // three lines it would be 2 * 3 * 4 * 5 = 120.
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

    // A volume of zero, a volume that is no number, and an argument the demo command does not
    // take.
    for (const QStringList& bad :
         {QStringList{"generate", name, "0"}, QStringList{"generate", name, "x"},
          QStringList{"demo", name, "5"}})
        EXPECT_NE(loader(bad).exitCode, 0) << bad.join(' ').toStdString();

    db.close();
    // The handle still refers to the connection after close(); assigning an empty one lets go of
    // it, so that removeDatabase() finds it unused.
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
        // A schema under one of the loader's names, made by hand with a table of another shape:
        // create has to refuse it and not build on it.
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

    // A name with capitals and a hyphen is refused. Nothing is dropped afterwards, since no
    // database should have been made.
    EXPECT_NE(loader({"create", "Bad-Name"}).exitCode, 0);
}

// ---------------------------------------------------------------------------
// The upgrade of a plant's own database: the plant's schema and data as the
// reference holds them, without what the module adds.

namespace {

// The plant's rows the module's scripts come near: weighings, boxes, layouts.
QString dadosDaPlanta(const QString& dbname) {
    // One digest for each table, joined by commas, so a failed comparison shows by position which
    // table changed. Rows are sorted by their text, and coalesce gives an empty table a digest
    // too, because string_agg over no rows is NULL.
    QStringList partes;
    for (const char* tabela :
         {"kaldo_pec.pesagem_desossa", "kaldo_pcp.lote_entrada", "kaldo_ven.layout_exp",
          "kaldo_ven.layout_exp_campo", "kaldo_fis.inconsistencia_contabilizacao"})
        partes << valor(dbname, QStringLiteral("SELECT md5(coalesce(string_agg(t::text, '|' "
                                               "ORDER BY t::text), '')) FROM %1 t")
                                    .arg(QLatin1String(tabela)));
    return partes.join(u',');
}

// A plant database with demo data, for the length of one test. The destructor drops it even when
// an ASSERT leaves the test early, so the next test can use the same name again.
struct BaseDaPlanta {
    QString nome = QStringLiteral("planta_%1").arg(QCoreApplication::applicationPid());
    // The plant's schema has to be there before the demo data goes in. The checks are EXPECT
    // because googletest's ASSERT macros cannot be used in a constructor.
    BaseDaPlanta() {
        LoaderRun p = loader({"plant", nome});
        EXPECT_EQ(p.exitCode, 0) << p.output.toStdString();
        LoaderRun d = loader({"demo", nome});
        EXPECT_EQ(d.exitCode, 0) << d.output.toStdString();
    }
    ~BaseDaPlanta() {
        PgTestServer::instance().admin(QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(nome));
    }
    // A copy to spoil.
    QString copia(int n) const {
        // The number is appended to the plant's name, _1 for the first copy. The caller drops the
        // copy; the destructor knows only the original.
        const QString c = nome + QStringLiteral("_%1").arg(n);
        PgTestServer::instance().admin(
            QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(c, nome));
        return c;
    }
};

} // namespace

TEST(Upgrade, BringsAPlantDatabaseToTheReferenceAndAgainChangesNothing) {
    BaseDaPlanta planta;
    const QString& nome = planta.nome;
    // Data and schema are recorded before the first run: the schema must survive the dry run, the
    // data the real upgrade as well.
    const QString dados = dadosDaPlanta(nome);
    const QString antes = schemaPrint(nome);

    LoaderRun ensaio = loader({"upgrade", nome, "--dry-run"});
    ASSERT_EQ(ensaio.exitCode, 0) << ensaio.output.toStdString();
    // The dry run has to announce each kind of addition by name: table, trigger, function, index
    // and the totals it would fill in.
    for (const char* linha :
         {"+ tabela kaldo_pec.pesagem_desossa_total",
          "+ gatilho kaldo_pec.pesagem_desossa.pesagem_desossa_total_insere",
          "+ função kaldo_pec.pkg_pesagem_desossa_trava_numeracao(numeric)",
          "+ índice kaldo_pec.pesagem_desossa_ordem_numero",
          "+ totais pesados de 3 ordens e locais", "Nada foi gravado (--dry-run)."})
        EXPECT_TRUE(ensaio.output.contains(QString::fromUtf8(linha)))
            << linha << "\n"
            << ensaio.output.toStdString();
    // The proof that the dry run only reported: the schema's digest is still the one from before.
    EXPECT_EQ(schemaPrint(nome), antes);

    LoaderRun upgrade = loader({"upgrade", nome});
    ASSERT_EQ(upgrade.exitCode, 0) << upgrade.output.toStdString();
    EXPECT_TRUE(upgrade.output.endsWith(u"Base atualizada.\n")) << upgrade.output.toStdString();
    EXPECT_EQ(dadosDaPlanta(nome), dados);
    // The new totals table has to account for the weighings already there: its quantities add up
    // to their number and its weights to their weight.
    EXPECT_EQ(valor(nome, "SELECT sum(quantidade) || '/' || sum(peso) "
                          "FROM kaldo_pec.pesagem_desossa_total"),
              valor(nome, "SELECT count(*) || '/' || sum(peso) FROM kaldo_pec.pesagem_desossa"));

    // The same schema as a database the loader makes whole.
    const QString referencia = nome + QStringLiteral("_ref");
    // A database made from scratch is the yardstick: upgrading a plant must end at the same
    // schema, not merely at one that works.
    ASSERT_EQ(loader({"reset", referencia}).exitCode, 0);
    const QString depois = schemaPrint(nome);
    EXPECT_EQ(depois, schemaPrint(referencia));
    PgTestServer::instance().admin(QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(referencia));

    // Once upgraded, the plant gives the dry run and the real run nothing to do, and both still
    // end with status 0.
    for (const QStringList& denovo :
         {QStringList{"upgrade", nome, "--dry-run"}, QStringList{"upgrade", nome}}) {
        LoaderRun r = loader(denovo);
        EXPECT_EQ(r.exitCode, 0) << r.output.toStdString();
        EXPECT_TRUE(r.output.startsWith(u"Nada a mudar")) << r.output.toStdString();
    }
    EXPECT_EQ(schemaPrint(nome), depois);
    EXPECT_EQ(dadosDaPlanta(nome), dados);
}

TEST(Upgrade, RefusesAPlantWhoseTablesDoNotFitTheModuleAndChangesNothing) {
    BaseDaPlanta planta;
    // Each case has a name for the trace, the SQL that spoils the copy, and the word the refusal
    // must contain so that a technician can see what is in the way.
    const struct {
        const char* caso;
        const char* estrago;
        const char* mensagem;
    } casos[] = {
        {"a column the stop statements read",
         "ALTER TABLE kaldo_pcp.controle_parada_producao "
         "DROP COLUMN origem_parada",
         "origem_parada"},
        {"a table under another name",
         "ALTER TABLE kaldo_pcp.categoria_parada RENAME TO categoria_parada_antiga",
         "categoria_parada"},
        {"a plant routine the station calls", "DROP FUNCTION kaldo_pcp.pkg_pallet_desmontar_pallet",
         "pkg_pallet_desmontar_pallet"},
        {"a table the layout edit counts watch", "DROP TABLE kaldo_ven.layout_exp_campo CASCADE",
         "layout_exp_campo"},
    };
    int n = 0;
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.caso);
        // Each case gets its own copy, so the damage of one cannot hide or cause the refusal of
        // the next.
        const QString copia = planta.copia(++n);
        valor(copia, QString::fromUtf8(caso.estrago));
        // Taken after the damage, so the comparison below sees only what the upgrade itself does.
        const QString antes = schemaPrint(copia);
        // The first pass is a dry run, the second a real upgrade without the option. Both must
        // refuse, so a technician learns of the problem before trying for real.
        for (const char* ensaio : {"--dry-run", ""}) {
            QStringList args{"upgrade", copia};
            if (*ensaio)
                args << QString::fromLatin1(ensaio);
            LoaderRun r = loader(args);
            EXPECT_EQ(r.exitCode, 1) << r.output.toStdString();
            EXPECT_TRUE(r.output.contains(QString::fromUtf8(caso.mensagem)))
                << r.output.toStdString();
            // Case is ignored so that the phrase may stand at the start of a sentence or within
            // one.
            EXPECT_TRUE(r.output.contains(u"nada foi mudado", Qt::CaseInsensitive))
                << r.output.toStdString();
        }
        EXPECT_EQ(schemaPrint(copia), antes);
        PgTestServer::instance().admin(QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(copia));
    }
}

TEST(Upgrade, KeepsThePlantsOwnIndexAndMakesNoCopyOfIt) {
    BaseDaPlanta planta;
    // The same column as the module's own index, under a name the plant chose. The upgrade has to
    // recognise it by what it covers, not by its name.
    valor(planta.nome, "CREATE INDEX caixas_por_pallet ON kaldo_pcp.lote_entrada (id_pallet)");
    LoaderRun r = loader({"upgrade", planta.nome});
    ASSERT_EQ(r.exitCode, 0) << r.output.toStdString();
    EXPECT_TRUE(r.output.contains(u"índice kaldo_pcp.lote_entrada_id_pallet não criado"))
        << r.output.toStdString();
    // Lists every index on just this column. A copy made by the upgrade would add a second name
    // after a comma and fail the comparison.
    EXPECT_EQ(valor(planta.nome, "SELECT string_agg(indexname, ',') FROM pg_indexes "
                                 "WHERE indexdef LIKE '%lote_entrada USING btree (id_pallet)'"),
              "caixas_por_pallet");
}

// The plant's scripts for a new station and a new operator, as the guide has a
// technician run them: a copy of a model, refused when the model is missing
// or the new one exists, and then nothing changes.
TEST(PlantTools, NewStationAndOperatorAsTheirModelsHaveThem) {
    const QString nome = QStringLiteral("ferramentas_%1").arg(QCoreApplication::applicationPid());
    PgTestServer::instance().admin(
        QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(nome, PgTestServer::kDemoTemplate));
    // Runs one of the tool scripts through psql. Each entry of vars becomes a -v name=value, which
    // the script reads as a variable.
    const auto psql = [&](const char* script, const QStringList& vars) {
        // -X skips the user's own psqlrc, so the result does not depend on the machine; -d accepts
        // a whole connection string as well as a name.
        QStringList args{QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-d"),
                         PgTestServer::instance().conninfo(nome)};
        for (const QString& v : vars)
            args << QStringLiteral("-v") << v;
        args << QStringLiteral("-f")
             << QStringLiteral(DESOSSA_SOURCE_DIR "/db/tools/") + QLatin1String(script);
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral("psql"), args);
        p.waitForFinished(60000);
        return LoaderRun{p.exitCode(), QString::fromUtf8(p.readAll())};
    };
    // Sums up a station as items/orders/company. The two joins multiply each other, 3 items and 2
    // orders giving 6 rows, so both counts are DISTINCT. The left joins keep a station without
    // items or orders. For a station that does not exist, min() is NULL and so is the whole text.
    const QString estacao = QStringLiteral(
        "SELECT count(DISTINCT i.id_parametro_balanca_item) || '/' || count(DISTINCT "
        "t.id_ordem_producao) || '/' || min(b.codigo_empresa) FROM kaldo_pcp.parametro_balanca b "
        "LEFT JOIN kaldo_pcp.parametro_balanca_item i USING (id_parametro_balanca) "
        "LEFT JOIN kaldo_pcp.ordem_producao_terminal t USING (id_parametro_balanca) "
        "WHERE b.estacao = '%1'");
    // Sums up an operator as five row counts and the two weighing flags. arg() replaces every %1
    // with the same user name. Without an employee row the last part is NULL, which makes the
    // whole text NULL.
    const QString operador = QStringLiteral(
        "SELECT (SELECT count(*) FROM kaldo.usuario_permissao WHERE usuario = '%1') || '/' || "
        "(SELECT count(*) FROM kaldo.usuario_empresa WHERE usuario = '%1') || '/' || "
        "(SELECT count(*) FROM kaldo_pcp.usuario_linha_producao WHERE usuario = '%1') || '/' || "
        "(SELECT count(*) FROM kaldo_pcp.parametro_lote_usuario WHERE usuario = '%1') || '/' || "
        "(SELECT count(*) FROM kaldo_pcp.local_producao_usuario WHERE usuario = '%1') || '/' || "
        "(SELECT pesagem_desossa_manual::text || pesagem_desossa_leitor::text FROM "
        "kaldo_rh.funcionario "
        "WHERE username = '%1')");

    LoaderRun r = psql("nova_estacao.sql", {"modelo=DEMO-ESTACAO", "nova=DESOSSA-01"});
    ASSERT_EQ(r.exitCode, 0) << r.output.toStdString();
    const QString doModelo = valor(nome, estacao.arg("DEMO-ESTACAO"));
    EXPECT_EQ(valor(nome, estacao.arg("DESOSSA-01")), doModelo);
    // Guards the comparison above: a model without items would match a copy that received none.
    EXPECT_NE(doModelo.section(u'/', 0, 0), "0");
    r = psql("novo_operador.sql", {"modelo=operador", "novo=op01", "nome=Maria Souza"});
    ASSERT_EQ(r.exitCode, 0) << r.output.toStdString();
    EXPECT_EQ(valor(nome, operador.arg("op01")), valor(nome, operador.arg("operador")));
    // The same guard for the operator: equal texts prove little unless the model has rows to copy.
    EXPECT_TRUE(valor(nome, operador.arg("operador")).startsWith(u"1/1/"))
        << "the model has a permission row and a company";
    EXPECT_EQ(valor(nome, "SELECT nome FROM kaldo_rh.funcionario WHERE username = 'op01'"),
              "Maria Souza");

    // The state of the station and the operator just created, in one text, taken before and after
    // the refusals.
    const auto agora = [&] {
        return valor(nome, estacao.arg("DESOSSA-01")) + u' ' + valor(nome, operador.arg("op01"));
    };
    const QString antes = agora();
    // Each script is tried with a name already taken and with a model that does not exist. The
    // first case writes the station in small letters, so the check for an existing one must ignore
    // case.
    const struct {
        const char* script;
        QStringList vars;
        const char* recusa;
    } recusas[] = {
        {"nova_estacao.sql", {"modelo=DEMO-ESTACAO", "nova=desossa-01"}, "já existe"},
        {"nova_estacao.sql", {"modelo=NENHUMA", "nova=DESOSSA-02"}, "não existe"},
        {"novo_operador.sql", {"modelo=operador", "novo=op01", "nome=X"}, "já tem registro"},
        {"novo_operador.sql", {"modelo=ninguem", "novo=op02", "nome=X"}, "não tem registro"},
    };
    for (const auto& c : recusas) {
        r = psql(c.script, c.vars);
        EXPECT_NE(r.exitCode, 0) << c.script;
        EXPECT_TRUE(r.output.contains(QString::fromUtf8(c.recusa))) << r.output.toStdString();
    }
    // A refused script must not have touched the existing copies, even where it was given their
    // names.
    EXPECT_EQ(agora(), antes);
    // Nor may a refusal for want of a model leave a half-made station or, below, an employee row
    // for the new operator.
    EXPECT_EQ(valor(nome, "SELECT count(*) FROM kaldo_pcp.parametro_balanca WHERE estacao = "
                          "'DESOSSA-02'"),
              "0");
    EXPECT_EQ(valor(nome, "SELECT count(*) FROM kaldo_rh.funcionario WHERE username = 'op02'"),
              "0");
    PgTestServer::instance().admin(QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(nome));
}

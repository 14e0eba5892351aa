/*
 * Checks the session and lookup helpers against a demo PostgreSQL database reached through the
 * fixture. Helpers are called on db(), while sql() prepares rows and reads the tables back, so a
 * result is judged by what the database holds as well as by what the helper returned. Company
 * choice, hand-over rows and IN lists are state of a database session, so several tests depend on
 * the order of their calls. Two tests open further connections to show that this state stays
 * apart.
 */
#include "db/Error.h"
#include "db/Query.h"
#include "db/SessionHelpers.h"
#include "support/DbFixture.h"
#include "ui/common/CompanyLogo.h"

#include <QBuffer>
#include <QImage>
#include <QSqlDatabase>
#include <QSqlError>
#include <QTest>

using namespace desossa;
using namespace desossa::db;

using SessionHelpersTest = test::DemoDbFixture;

TEST_F(SessionHelpersTest, ServerClockUserAndCompany) {
    const QDateTime server = DataHoraServidor(db());
    // secsTo is signed, so qAbs allows a difference of up to four seconds either way. The test
    // needs the server and the test machine to agree on local time.
    EXPECT_LT(qAbs(server.secsTo(QDateTime::currentDateTime())), 5);
    EXPECT_EQ(server.time().msec(), 0);
    EXPECT_EQ(UsuarioAtual(db()), QStringLiteral("postgres"));

    // Must run before the company is set below: without a choice the helper throws and does not
    // return a default such as 0.
    EXPECT_THROW(EmpresaAtual(db()), DatabaseError); // the host has not chosen one yet
    execute(db(), QStringLiteral("SELECT kaldo.pkg_kaldo_set_empresa(1)"));
    EXPECT_EQ(EmpresaAtual(db()), 1);
}

TEST_F(SessionHelpersTest, NomeEmpresa) {
    // Never attached to a connection, so the label for codes 0 and -3 has to come back without a
    // query.
    Database unattached(QStringLiteral("Unattached"));
    EXPECT_EQ(NomeEmpresa(unattached, 0), QStringLiteral("<Todas>"));
    EXPECT_EQ(NomeEmpresa(unattached, -3), QStringLiteral("<Todas>"));
    // The stored name is in mixed case, as the BuscaValor test reads it; this helper returns it in
    // upper case, including the accented letter.
    EXPECT_EQ(NomeEmpresa(db(), 1), QStringLiteral("FRIGORÍFICO VALE VERDE LTDA"));
    // An unknown company gives an empty name and no exception.
    EXPECT_EQ(NomeEmpresa(db(), 42), QString());
}

TEST_F(SessionHelpersTest, LogotipoEmpresa) {
    using ui::LogotipoEmpresa;
    EXPECT_FALSE(LogotipoEmpresa(db())); // no company chosen: the error gives nothing
    execute(db(), QStringLiteral("SELECT kaldo.pkg_kaldo_set_empresa(1)"));
    EXPECT_FALSE(LogotipoEmpresa(db())); // no logo

    // Width and height differ, so the size check at the end would also notice swapped dimensions.
    QImage logo(4, 3, QImage::Format_RGB32);
    logo.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "PNG");
    // Stores the PNG bytes in the row of company 1, the one chosen above; another row would leave
    // the result empty.
    execute(db(),
            QStringLiteral("UPDATE kaldo_fis.empresa SET logotipo = :L WHERE codigo_empresa = 1"),
            {{QStringLiteral("L"), png}});
    const auto loaded = LogotipoEmpresa(db());
    // Stops the test here when nothing was loaded, because the next line dereferences the result.
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->size(), QSize(4, 3));
}

TEST_F(SessionHelpersTest, BuscaValor) {
    EXPECT_EQ(
        buscaValorSql("KALDO_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", QString()),
        QStringLiteral("SELECT RAZAO_SOCIAL FROM KALDO_FIS.EMPRESA WHERE CODIGO_EMPRESA = :1"));
    // The extra condition is put in parentheses so that an OR inside it cannot widen the match
    // beyond the key.
    EXPECT_EQ(buscaValorSql("T", "C", "K", "x > 1"),
              QStringLiteral("SELECT C FROM T WHERE K = :1\nAND (x > 1)"));

    EXPECT_EQ(BuscaValor(db(), "KALDO_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", 1).toString(),
              QStringLiteral("Frigorífico Vale Verde Ltda"));
    // A key held as double finds the same row as the integer 1.
    EXPECT_EQ(
        BuscaValor(db(), "KALDO_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", 1.0).toString(),
        QStringLiteral("Frigorífico Vale Verde Ltda"));
    // Company 1 exists, but 1 > 5 is false, so the combined condition matches no row and the value
    // is null.
    EXPECT_TRUE(BuscaValor(db(), "KALDO_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", 1,
                           "codigo_empresa > 5")
                    .isNull());
    EXPECT_TRUE(
        BuscaValor(db(), "KALDO_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", 99).isNull());
    // The key is bound as :1, so its quotes are compared as plain text. Pasted into the statement,
    // the OR would be true for every row and a name would come back.
    EXPECT_TRUE(BuscaValor(db(), "KALDO_FIS.EMPRESA", "RAZAO_SOCIAL", "RAZAO_SOCIAL",
                           QStringLiteral("x' OR '1'='1"))
                    .isNull());
}

TEST_F(SessionHelpersTest, BuscaConfig) {
    EXPECT_EQ(BuscaConfig(db(), "VERSAO_CONTROLE_ESTOQUE").toInt(), 1);
    // The name is used as an SQL expression, not just as a column name. The fallback text shows
    // that the column itself is null here.
    EXPECT_EQ(BuscaConfig(db(), "coalesce(arquivo_balanca_desossa, 'nenhum')").toString(),
              QStringLiteral("nenhum"));
    EXPECT_THROW(BuscaConfig(db(), "no_such_column"), DatabaseError);
    // With no configuration row left the answer is a null value, while an unknown column above is
    // an error.
    execute(db(), QStringLiteral("DELETE FROM kaldo.config_kaldo"));
    EXPECT_TRUE(BuscaConfig(db(), "utiliza_rendimento").isNull());
}

TEST_F(SessionHelpersTest, ProximoSequencial) {
    sql("CREATE SEQUENCE kaldo_pcp.sq_teste START 41");
    EXPECT_DOUBLE_EQ(ProximoSequencial(db(), QStringLiteral("KALDO_PCP.SQ_TESTE")), 41);
    // Outer blanks and letter case don't matter: this call reaches the same sequence and gets 42
    // after 41.
    EXPECT_DOUBLE_EQ(ProximoSequencial(db(), QStringLiteral("  kaldo_pcp.sq_teste ")), 42);
    try {
        ProximoSequencial(db(), QStringLiteral(" KALDO_PCP.SQ_NADA  "));
        FAIL() << "missing sequence accepted";
    } catch (const Error& e) {
        // The message names the sequence without the outer blanks but in the caller's letter case.
        EXPECT_EQ(e.text(), QStringLiteral("Sequence KALDO_PCP.SQ_NADA não existe!"));
    }
}

TEST_F(SessionHelpersTest, ClausulaInTakesTheColumnOfTheValueType) {
    LimpaClausulaIn(db(), 5);
    InsereClausulaIn(db(), 5, 10);
    InsereClausulaIn(db(), 5, 2.5);
    InsereClausulaIn(db(), 5, 300000.0); // an id held as double
    InsereClausulaIn(db(), 5, QVariant::fromValue<short>(3));
    InsereClausulaIn(db(), 5, QVariant::fromValue<uchar>(4));
    InsereClausulaIn(db(), 5, QDate(2026, 12, 15));
    InsereClausulaIn(db(), 5, QDateTime(QDate(2026, 12, 14), QTime(6, 0)));
    InsereClausulaIn(db(), 5, QStringLiteral("caixa"));
    // Sorted as numbers, not text, so 10 comes after 4. The int, both doubles, the short and the
    // uchar all land in numero.
    EXPECT_EQ(sql("SELECT string_agg(numero::text, ',' ORDER BY numero) FROM kaldo.clausula_in "
                  "WHERE chave = 5")
                  .toString(),
              QStringLiteral("2.5,3,4,10,300000"));
    // The QDate and the QDateTime share the column data, hence two rows.
    EXPECT_EQ(
        sql("SELECT count(*) FROM kaldo.clausula_in WHERE chave = 5 AND data IS NOT NULL").toInt(),
        2);
    EXPECT_EQ(sql("SELECT caracter FROM kaldo.clausula_in WHERE chave = 5 AND caracter IS NOT NULL")
                  .toString(),
              QStringLiteral("caixa"));

    // The type decides, not the value: a 5 is accepted as int but refused as qlonglong, ushort,
    // unsigned int or signed char. The last entry has the string type but is null, and is refused
    // too.
    const QVariant refused[] = {QVariant(),
                                QVariant(true),
                                QVariant(qlonglong(5)),
                                QVariant::fromValue<ushort>(5),
                                QVariant(5u),
                                QVariant::fromValue<signed char>(5),
                                QVariant(QMetaType(QMetaType::QString))};
    for (const QVariant& v : refused) {
        try {
            InsereClausulaIn(db(), 6, v);
            // Records the failure and goes on, so one run reports every type that was wrongly
            // accepted.
            ADD_FAILURE() << "accepted " << v.typeName();
        } catch (const Error& e) {
            EXPECT_EQ(e.text(), QStringLiteral("Tipo de dado inválido!"));
        }
    }
    // A refused value must leave no row behind.
    EXPECT_EQ(sql("SELECT count(*) FROM kaldo.clausula_in WHERE chave = 6").toInt(), 0);

    LimpaClausulaIn(db(), 5);
    EXPECT_EQ(sql("SELECT count(*) FROM kaldo.clausula_in").toInt(), 0);
}

TEST_F(SessionHelpersTest, ClausulaInRowsBelongToTheirConnection) {
    QSqlDatabase otherConnection = testDb().openConnection(QStringLiteral("station2"));
    Database other(QStringLiteral("Station2"));
    other.attach(otherConnection);
    InsereClausulaIn(db(), 1, 100);
    // Both connections use key 1. Clearing it on the second one must leave the 100 of the first in
    // place.
    LimpaClausulaIn(other, 1);
    InsereClausulaIn(other, 1, 200);
    EXPECT_EQ(sql("SELECT numero FROM kaldo.clausula_in WHERE chave = 1").toInt(), 100);
    EXPECT_EQ(
        selectValue(other, QStringLiteral("SELECT numero FROM kaldo.clausula_in WHERE chave = 1"))
            .toInt(),
        200);
}

// Hand-over rows and IN lists belong to one session for good: a later session
// that gets the same backend pid sees none of an earlier one's rows, rows of
// ended sessions go at the next hand-over, and an operator reaches only the
// rows of their own session.
TEST_F(SessionHelpersTest, SessionRowsAreNeverSeenByAnotherSession) {
    sql("INSERT INTO kaldo.kaldo_session (name, c_value, n_value) VALUES ('*BDE*LANGUAGE', '2', "
        "1)");
    InsereClausulaIn(db(), 7, 70);
    // What a session with this pid left before (it started an hour earlier),
    // and what an ended session with another pid left.
    for (const char* table : {"kaldo.kaldo_session_dados", "kaldo.clausula_in_dados"}) {
        const QString columns = QString::fromLatin1(table).contains(QLatin1String("session"))
                                    ? QStringLiteral("name, c_value")
                                    : QStringLiteral("chave, numero");
        const QString values = columns.startsWith(QLatin1String("name"))
                                   ? QStringLiteral("'*BDE*LANGUAGE', '3'")
                                   : QStringLiteral("7, 71");
        // Adds two rows to each base table: one with this backend's pid but an earlier start, one
        // with a foreign pid. Their values, '3' and 71, differ from this session's '2' and 70, so
        // a leak would show in the results below.
        sql(QStringLiteral("INSERT INTO %1 (sessao, inicio_sessao, %2) VALUES "
                           "(pg_backend_pid(), kaldo.inicio_sessao() - interval '1 hour', %3),"
                           "(2147483000, now() - interval '1 day', %3)")
                .arg(QString::fromLatin1(table), columns, values));
    }
    // The pid alone would also match the older 71; the start time of the session tells the two
    // apart.
    EXPECT_EQ(sql("SELECT string_agg(numero::text, ',') FROM kaldo.clausula_in WHERE chave = 7")
                  .toString(),
              QStringLiteral("70"));

    // A station running at the same time keeps its rows through the clean-up.
    QSqlDatabase stationConnection = testDb().openConnection(QStringLiteral("station2"));
    Database station(QStringLiteral("Station2"));
    station.attach(stationConnection);
    InsereClausulaIn(station, 7, 99);

    // Reading the parameters consumes this session's own row and also clears the rows of ended
    // sessions, so the next count is 0.
    EXPECT_EQ(LeParametrosSessao(db()), QStringLiteral("LANGUAGE=2"));
    EXPECT_EQ(sql("SELECT count(*) FROM kaldo.kaldo_session_dados").toInt(), 0);
    // The same call cleans the IN lists: both 71 rows go, while 70 and 99 stay because their
    // sessions are still open.
    EXPECT_EQ(
        sql("SELECT string_agg(numero::text, ',' ORDER BY numero) FROM kaldo.clausula_in_dados")
            .toString(),
        QStringLiteral("70,99"));

    // An operator: the base tables are closed, the views show their own rows.
    QSqlDatabase operador = QSqlDatabase::addDatabase(
        QStringLiteral("QPSQL"), testDb().name() + QStringLiteral("_operador"));
    operador.setConnectOptions(testDb().conninfo()
                               + QStringLiteral(" user=operador password=operador"));
    ASSERT_TRUE(operador.open()) << operador.lastError().text().toStdString();
    {
        // The inner scope ends the Database object before the connection under it is closed.
        Database op(QStringLiteral("Operador"));
        op.attach(operador);
        EXPECT_THROW(
            selectValue(op, QStringLiteral("SELECT count(*) FROM kaldo.clausula_in_dados")),
            DatabaseError);
        EXPECT_THROW(execute(op, QStringLiteral("DELETE FROM kaldo.kaldo_session_dados")),
                     DatabaseError);
        InsereClausulaIn(op, 7, 5);
        // The count of 1 shows that the delete through the view reached only the operator's row,
        // although 70 and 99 are stored under the same key.
        EXPECT_EQ(execute(op, QStringLiteral("DELETE FROM kaldo.clausula_in")), 1);
        EXPECT_EQ(selectValue(op, QStringLiteral("SELECT count(*) FROM kaldo.clausula_in")).toInt(),
                  0);
        // Operators may SET ROLE to the application role and still find their rows.
        execute(op, QStringLiteral("SET ROLE kaldo_user"));
        // This row is left in place on purpose: it is the one the clean-up loop at the end waits
        // to see removed.
        InsereClausulaIn(op, 8, 1);
        EXPECT_EQ(selectValue(
                      op, QStringLiteral("SELECT count(*) FROM kaldo.clausula_in WHERE chave = 8"))
                      .toInt(),
                  1);
        execute(op, QStringLiteral("SELECT kaldo.limpa_sessoes_encerradas()"));
    }
    operador.close();
    // The operator's session has ended: its row goes at the next clean-up
    // (the server lists the session a moment after it closed).
    QString left;
    // Tries up to 50 times at 100 ms, about five seconds. While the server still lists the closed
    // session the list reads "1,70,99".
    for (int i = 0; i < 50 && left != QLatin1String("70,99"); ++i) {
        QTest::qWait(100);
        sql("SELECT kaldo.limpa_sessoes_encerradas()");
        left = sql("SELECT string_agg(numero::text, ',' ORDER BY numero) FROM "
                   "kaldo.clausula_in_dados")
                   .toString();
    }
    EXPECT_EQ(left, QStringLiteral("70,99"));
}

TEST_F(SessionHelpersTest, MarcaUsoLayoutStampsTheLayout) {
    EXPECT_TRUE(
        sql("SELECT data_utilizacao FROM kaldo_ven.layout_exp WHERE id_layout_exp = 1").isNull());
    // Takes the name of the base instead of a Database object. The calls below show that letter
    // case is ignored, since "Test_Base" gets as far as the missing layout 999.
    MarcaUsoLayout(QStringLiteral("TEST_BASE"), 1);
    EXPECT_FALSE(
        sql("SELECT data_utilizacao FROM kaldo_ven.layout_exp WHERE id_layout_exp = 1").isNull());
    EXPECT_THROW(MarcaUsoLayout(QStringLiteral("Other_Base"), 1), Error);
    EXPECT_THROW(MarcaUsoLayout(QStringLiteral("Test_Base"), 999), DatabaseError);
}

TEST_F(SessionHelpersTest, LeParametrosSessaoConsumesTheHandOverRows) {
    // Rows are inserted out of n_value order, with a repeated name, a marker in the middle of a
    // name and a NULL value, to cover each rule of the resulting text.
    sql("INSERT INTO kaldo.kaldo_session (name, c_value, n_value) VALUES "
        "('*BDE*LANGUAGE', '3', 5), ('*BDE*DEFAULT COMPANY', '1', 2), ('*BDE*LANGUAGE', '2', 1),"
        " ('*BDE*A*BDE*B', 'x', 9), ('*BDE*VAZIO', NULL, 10), ('HOST PARAM', 'keep', 0),"
        " ('x*BDE*', 'keep too', 3)");
    // Lines follow n_value: 1, 2, 5, 9, 10. Both LANGUAGE rows are kept, every "*BDE*" is cut from
    // the name, so "*BDE*A*BDE*B" becomes AB, and NULL becomes an empty value.
    EXPECT_EQ(LeParametrosSessao(db()),
              QStringLiteral("LANGUAGE=2\nDEFAULT COMPANY=1\nLANGUAGE=3\nAB=x\nVAZIO="));
    // Only names that begin with the marker are consumed; "x*BDE*" merely contains it and stays.
    EXPECT_EQ(sql("SELECT string_agg(name, ',' ORDER BY name) FROM kaldo.kaldo_session").toString(),
              QStringLiteral("HOST PARAM,x*BDE*"));
    // A second call finds no marked rows and returns an empty text, even though two other rows
    // remain.
    EXPECT_EQ(LeParametrosSessao(db()), QString());
}

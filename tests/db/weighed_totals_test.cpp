// The weighed totals per order follow the weighings whatever writes them.
#include "db/Error.h"
#include "db/Query.h"
#include "support/DbFixture.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

using namespace desossa;

namespace {

// A second session on the test database (another station).
class OtherSession {
public:
    // The connection is registered under its own name, which keeps it apart from the fixture's
    // session. A fatal assertion cannot be used in a constructor, so a failed open is only
    // recorded here and the first run() in the test fails after it.
    explicit OtherSession(const QString& conninfo) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), kName);
        db.setConnectOptions(conninfo);
        EXPECT_TRUE(db.open()) << db.lastError().text().toStdString();
    }
    // The temporary handle is gone by the end of the first statement, so no QSqlDatabase copy from
    // here is alive when the name is removed. A transaction still open is rolled back by the
    // server when the connection closes.
    ~OtherSession() {
        QSqlDatabase::database(kName).close();
        QSqlDatabase::removeDatabase(kName);
    }
    // Overwrites the stored error on each call, so error() describes the latest statement only and
    // must be read before the next one.
    bool run(const QString& statement) {
        QSqlQuery q(QSqlDatabase::database(kName));
        const bool ok = q.exec(statement);
        m_error = q.lastError().databaseText();
        return ok;
    }
    const QString& error() const { return m_error; }

private:
    // One fixed name means one OtherSession at a time: Qt replaces a connection that is added
    // again under the same name.
    static constexpr const char* kName = "other_station";
    QString m_error;
};

} // namespace

class WeighedTotals : public test::DemoDbFixture {
protected:
    // Orders and places where the kept totals differ from the weighings.
    qlonglong mismatches() {
        // The full join also finds groups present on one side only. Totals are summed per order
        // and place first, and groups where both sums are zero are left out, since they stand for
        // no weighings. IS NOT DISTINCT FROM pairs a missing place with a missing place, which a
        // plain equals would not.
        return sql("SELECT count(*) FROM"
                   " (SELECT id_ordem_producao, id_local_producao, count(*) q, sum(peso) p"
                   "    FROM kaldo_pec.pesagem_desossa GROUP BY 1, 2) w"
                   " FULL JOIN (SELECT id_ordem_producao, id_local_producao,"
                   "                   sum(quantidade) q, sum(peso) p"
                   "              FROM kaldo_pec.pesagem_desossa_total GROUP BY 1, 2"
                   "            HAVING sum(quantidade) <> 0 OR sum(peso) <> 0) t"
                   "   ON t.id_ordem_producao = w.id_ordem_producao"
                   "  AND t.id_local_producao IS NOT DISTINCT FROM w.id_local_producao"
                   " WHERE w.q IS DISTINCT FROM t.q OR w.p IS DISTINCT FROM t.p")
            .toLongLong();
    }
    // Only builds the text, so either session can run it. The values go in unquoted, which makes
    // the default place an SQL NULL.
    QString weighing(const char* order, const char* weight, const char* place = "NULL") {
        return QStringLiteral("INSERT INTO kaldo_pec.pesagem_desossa"
                              " (id_ordem_producao, peso, id_local_producao) VALUES (%1, %2, %3)")
            .arg(QLatin1String(order), QLatin1String(weight), QLatin1String(place));
    }
};

TEST_F(WeighedTotals, FollowEveryKindOfChange) {
    ASSERT_EQ(mismatches(), 0) << "demo weighings";
    sql("INSERT INTO kaldo_pcp.local_producao (id_local_producao, descricao)"
        " VALUES (7, 'Mesa 7') ON CONFLICT DO NOTHING");
    // The changes build on each other, so their order matters. Of the rows inserted first, 10.5
    // and 3 become 11.5 and 4 in the update, and only 11.5 is then above the limit of the DELETE.
    // TRUNCATE comes last because the next check expects nothing left.
    const char* changes[] = {
        "INSERT INTO kaldo_pec.pesagem_desossa (id_ordem_producao, peso, id_local_producao)"
        " VALUES (1011, 10.5, NULL), (1011, 2.25, 7), (1012, 1, NULL), (1011, 3, NULL)",
        "UPDATE kaldo_pec.pesagem_desossa SET peso = peso + 1 WHERE id_ordem_producao = 1011",
        "UPDATE kaldo_pec.pesagem_desossa SET id_local_producao = 7"
        " WHERE id_ordem_producao = 1012",
        "UPDATE kaldo_pec.pesagem_desossa SET id_ordem_producao = 1021"
        " WHERE id_ordem_producao = 1012",
        "UPDATE kaldo_pec.pesagem_desossa SET numero = numero + 1000 WHERE id_ordem_producao = "
        "1011",
        "DELETE FROM kaldo_pec.pesagem_desossa WHERE usuario = 'teste' AND peso > 4",
        "SELECT kaldo_pec.pesagem_desossa_total_refaz()",
        "DELETE FROM kaldo_pec.pesagem_desossa_total WHERE quantidade = 0 AND peso = 0",
        "TRUNCATE kaldo_pec.pesagem_desossa CASCADE",
    };
    for (const char* change : changes) {
        SCOPED_TRACE(change);
        sql(QString::fromUtf8(change));
        EXPECT_EQ(mismatches(), 0);
    }
    // mismatches() accepts leftover zero rows, so the table itself is counted to show that
    // TRUNCATE emptied it.
    EXPECT_EQ(sql("SELECT count(*) FROM kaldo_pec.pesagem_desossa_total").toInt(), 0);

    // A rolled-back weighing leaves no trace; a replicated one counts.
    db().startTransaction();
    sql(weighing("1011", "5"));
    db().rollback();
    // In this mode PostgreSQL skips ordinary triggers and fires only those enabled for replica or
    // always. The weight of 6 must still reach the totals.
    sql("SET session_replication_role = replica");
    sql(weighing("1011", "6"));
    sql("SET session_replication_role = DEFAULT");
    EXPECT_EQ(mismatches(), 0);
    // Only the 6 remains: the table was emptied above and the 5 was rolled back.
    EXPECT_EQ(sql("SELECT sum(peso) FROM kaldo_pec.pesagem_desossa_total").toDouble(), 6.0);
}

TEST_F(WeighedTotals, StationsOnTheSameOrderDoNotWaitForEachOther) {
    // This station keeps its transaction open (a hook rack being read).
    db().startTransaction();
    sql(weighing("1011", "10"));

    OtherSession other(testDb().conninfo());
    // Both sessions are driven from this one thread, so an unlimited wait for the first
    // transaction would never end. The timeout turns such a wait into a failed statement.
    ASSERT_TRUE(other.run(QStringLiteral("SET lock_timeout = '2s'")));
    ASSERT_TRUE(other.run(QStringLiteral("BEGIN")));
    EXPECT_TRUE(other.run(weighing("1011", "20"))) << other.error().toStdString();
    EXPECT_TRUE(other.run(QStringLiteral("DELETE FROM kaldo_pec.pesagem_desossa"
                                         " WHERE id_ordem_producao = 1011 AND peso = 20")))
        << other.error().toStdString();
    EXPECT_TRUE(other.run(weighing("1011", "30"))) << other.error().toStdString();
    // The other station commits first, while this one is still open; the totals are compared once
    // both weighings, 10 and 30, are visible.
    ASSERT_TRUE(other.run(QStringLiteral("COMMIT")));
    db().commit();
    EXPECT_EQ(mismatches(), 0);
}

TEST_F(WeighedTotals, OperatorsCannotWriteThemDirectly) {
    sql("SET ROLE kaldo_user");
    sql(weighing("1011", "4")); // through the trigger: allowed
    for (const char* statement :
         {"UPDATE kaldo_pec.pesagem_desossa_total SET peso = 0",
          "INSERT INTO kaldo_pec.pesagem_desossa_total (id_ordem_producao, sessao) VALUES (1, 1)",
          "SELECT kaldo_pec.pesagem_desossa_total_refaz()"}) {
        SCOPED_TRACE(statement);
        EXPECT_THROW(db::selectValue(db(), QString::fromUtf8(statement)), DatabaseError);
    }
    // The comparison runs under the original role again. It also shows that the refused statements
    // changed nothing: a weight set to 0 would differ from the weighing of 4.
    sql("RESET ROLE");
    EXPECT_EQ(mismatches(), 0);
}

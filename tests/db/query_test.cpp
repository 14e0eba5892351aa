/*
 * Runs SQL on the fixture's PostgreSQL connection through Query, Batch and the helpers execute and
 * selectValue, and checks value types, binding, refusals and batching. A Query takes text with
 * named parameters, is bound, executed and then read, either after next or straight from its
 * result. The same Query can be bound and run again, alone or as a member of a Batch. Refusals and
 * a lost connection have to surface as DatabaseError.
 */
#include "db/Error.h"
#include "db/Query.h"
#include "support/DbFixture.h"

#include <QDate>
#include <QDateTime>

using namespace desossa;
using namespace desossa::db;

using QueryTest = test::DbFixture;

TEST_F(QueryTest, ServerTypesArriveAsQtTypes) {
    Query q(db(), QStringLiteral(
                      "SELECT 7::integer i, 9000000000::bigint b, 2.5::numeric n, 'ção'::varchar t,"
                      " DATE '2026-12-15' d, TIMESTAMP '2026-12-15 08:30:05' ts, true f,"
                      " '\\x0001ff'::bytea raw, NULL::numeric nn, NULL::varchar nt"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(u"I").metaType().id(), QMetaType::Int);
    EXPECT_EQ(q.value(u"i").toInt(), 7);
    EXPECT_EQ(q.value(u"b").toLongLong(), 9000000000LL);
    // A numeric is read as double, so a test that needs the stored digits has to cast to text in
    // SQL.
    EXPECT_EQ(q.value(u"n").metaType().id(), QMetaType::Double);
    EXPECT_DOUBLE_EQ(q.value(u"n").toDouble(), 2.5);
    EXPECT_EQ(q.value(u"t").toString(), QStringLiteral("ção"));
    EXPECT_EQ(q.value(u"d").toDate(), QDate(2026, 12, 15));
    EXPECT_EQ(q.value(u"ts").toDateTime(), QDateTime(QDate(2026, 12, 15), QTime(8, 30, 5)));
    EXPECT_TRUE(q.value(u"f").toBool());
    // The length is needed because the first byte is zero: without it the QByteArray would end
    // there and be empty.
    EXPECT_EQ(q.value(u"raw").toByteArray(), QByteArray("\x00\x01\xff", 3));
    EXPECT_TRUE(q.value(u"nn").isNull());
    EXPECT_EQ(q.value(u"nn").metaType().id(), QMetaType::Double);
    EXPECT_TRUE(q.value(u"nt").isNull());
    EXPECT_FALSE(q.next());
}

TEST_F(QueryTest, BindsNamedValuesOncePerName) {
    sql("CREATE TABLE t (id integer, nome varchar(40), valor numeric, quando timestamp(0), foto "
        "bytea)");
    // The fifth of the six bytes is zero, so a value cut at a zero byte would come back shorter.
    const QByteArray photo("\x89PNG\x00\x01", 6);
    Query ins(db(), QStringLiteral("INSERT INTO t VALUES (:ID, :NOME, :VALOR, :QUANDO, :FOTO)"));
    // The name may be given in lower case or with its leading colon; id and :NOME both find their
    // placeholders.
    ins.bind(QStringLiteral("id"), 1)
        .bind(QStringLiteral(":NOME"), QStringLiteral("O'Brien; DROP TABLE t"))
        .bind(QStringLiteral("VALOR"), 0.1)
        .bind(QStringLiteral("QUANDO"), QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)))
        .bind(QStringLiteral("FOTO"), photo)
        .exec();
    EXPECT_EQ(ins.rowsAffected(), 1);

    // :ID stands twice in the text and is bound once.
    Query q(db(), QStringLiteral("SELECT * FROM t WHERE id = :ID AND :ID = 1 AND nome = :NOME"));
    q.bind(QStringLiteral("ID"), 1)
        .bind(QStringLiteral("NOME"), QStringLiteral("O'Brien; DROP TABLE t"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_DOUBLE_EQ(q.value(u"valor").toDouble(), 0.1);
    EXPECT_EQ(q.value(u"quando").toDateTime(), QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
    EXPECT_EQ(q.value(u"foto").toByteArray(), photo);

    Query nulls(db(), QStringLiteral("INSERT INTO t (id, nome) VALUES (:ID, :NOME)"));
    // An empty QVariant is stored as SQL NULL, which the count below confirms.
    nulls.bind(QStringLiteral("ID"), 2).bind(QStringLiteral("NOME"), QVariant()).exec();
    EXPECT_EQ(sql("SELECT count(*) FROM t WHERE nome IS NULL").toInt(), 1);
}

// Ids and quantities often arrive as double: a plant's ids pass 100000 and
// must reach integer and bigint parameters whole, fractions digit for digit.
TEST_F(QueryTest, DoublesReachIntegerBigintAndNumericParameters) {
    sql("CREATE TABLE n (i integer, b bigint, x numeric)");
    Query ins(db(), QStringLiteral("INSERT INTO n VALUES (CAST(:I AS integer), "
                                   "CAST(:B AS bigint), CAST(:X AS numeric))"));
    // x::text shows the stored digits: a value sent as 100000.0 would keep its trailing zero and
    // not equal 100000.
    Query back(db(), QStringLiteral("SELECT i, b, x::text FROM n WHERE b = :B AND x = :X"));
    // Round doubles are easily printed with an exponent, such as 2e+06, which PostgreSQL does not
    // take as an integer text. Both queries are bound anew on each pass.
    for (const double v : {100000.0, 300000.0, 2e6, 1.2e7, -42.0}) {
        ins.bind(QStringLiteral("I"), v).bind(QStringLiteral("B"), v).bind(QStringLiteral("X"), v);
        ASSERT_NO_THROW(ins.exec()) << v;
        back.bind(QStringLiteral("B"), v).bind(QStringLiteral("X"), v).exec();
        ASSERT_EQ(back.result().rowCount(), 1) << v;
        EXPECT_EQ(back.value(0).toLongLong(), static_cast<qlonglong>(v));
        EXPECT_EQ(back.value(2).toString(), QString::number(static_cast<qlonglong>(v)));
    }
    for (const auto& [v, text] : {std::pair{0.1, "0.1"},
                                  {-3.25, "-3.25"},
                                  {1234.5678, "1234.5678"},
                                  {1e-7, "0.0000001"},
                                  {123456789.125, "123456789.125"}}) {
        // The comparison is made on the server's text, so 0.1 has to arrive as 0.1 and not as the
        // long expansion of the double.
        execute(db(), QStringLiteral("INSERT INTO n (x) VALUES (:X)"), {{QStringLiteral("X"), v}});
        EXPECT_EQ(selectValue(db(), QStringLiteral("SELECT count(*) FROM n WHERE x::text = :T"),
                              {{QStringLiteral("T"), QString::fromLatin1(text)}})
                      .toInt(),
                  1)
            << text;
    }
    // A fraction is not an integer: the server says so instead of rounding.
    EXPECT_THROW(execute(db(), QStringLiteral("INSERT INTO n (i) VALUES (CAST(:I AS integer))"),
                         {{QStringLiteral("I"), -3.25}}),
                 DatabaseError);
}

TEST_F(QueryTest, ServerRefusalBecomesDatabaseError) {
    sql("CREATE TABLE u (id integer PRIMARY KEY)");
    sql("INSERT INTO u VALUES (1)");
    try {
        execute(db(), QStringLiteral("INSERT INTO u VALUES (:ID)"), {{QStringLiteral("ID"), 1}});
        FAIL() << "duplicate key accepted";
    } catch (const DatabaseError& e) {
        // 23505 is PostgreSQL's unique_violation, and u_pkey the name it gives the primary key of
        // u.
        EXPECT_EQ(e.sqlState(), QStringLiteral("23505"));
        EXPECT_TRUE(e.text().contains(QStringLiteral("u_pkey")));
    }
    EXPECT_THROW(execute(db(), QStringLiteral("SELECT :MISSING")), DatabaseError);
}

TEST_F(QueryTest, LostConnectionGivesAnError) {
    // The connection under test has to be ended from outside, hence a second one.
    QSqlDatabase other = testDb().openConnection(QStringLiteral("killer"));
    Database killer(QStringLiteral("killer"));
    killer.attach(other);
    Query one(db(), QStringLiteral("SELECT 1"));
    Query two(db(), QStringLiteral("SELECT 2"));
    // Each call builds a new Batch over the same two queries, so the later calls meet statements
    // prepared earlier.
    const auto batch = [&] {
        Batch(db()).add(one).add(two).exec();
    };
    batch(); // prepared while the connection lives
    // Asked through db(), so the id is that of the connection to be ended, not of killer.
    const int pid = selectValue(db(), QStringLiteral("SELECT pg_backend_pid()")).toInt();
    selectValue(killer, QStringLiteral("SELECT pg_terminate_backend(:PID)"),
                {{QStringLiteral("PID"), pid}});
    // Each way is tried twice: the first call may meet the break itself, the second runs on a
    // connection already broken. Both have to throw.
    EXPECT_THROW(selectValue(db(), QStringLiteral("SELECT 1")), DatabaseError);
    EXPECT_THROW(selectValue(db(), QStringLiteral("SELECT 1")), DatabaseError);
    EXPECT_THROW(batch(), DatabaseError);
    EXPECT_THROW(batch(), DatabaseError);
}

// Several statements in one exchange: answered in order, the generic plan
// switched for its statement only; after a refusal the rest does not run.
TEST_F(QueryTest, BatchRunsStatementsInOneExchange) {
    sql("CREATE TABLE t (id integer PRIMARY KEY)");
    // The opposite of what the batch asks for, so that both the switch and the return to this
    // value can be seen.
    sql("SET plan_cache_mode = force_custom_plan");
    Query ins(db(), QStringLiteral("INSERT INTO t VALUES (:ID)"));
    Query mode(db(), QStringLiteral("SELECT current_setting('plan_cache_mode') WHERE 1 = :UM"));
    Query count(db(), QStringLiteral("SELECT count(*) FROM t WHERE id >= :MIN"));
    // Returns the index of the refused statement, or -1 when all three ran. The queries live
    // outside, so their results can be read after the call.
    const auto run = [&](int id) {
        ins.bind(QStringLiteral("ID"), id);
        // mode reports the setting in force while it runs itself, so its own result shows whether
        // the switch took place.
        mode.bind(QStringLiteral("UM"), 1).preferGenericPlan();
        count.bind(QStringLiteral("MIN"), 0);
        Batch batch(db());
        batch.add(ins).add(mode).add(count);
        const quint64 before = db().roundTrips();
        try {
            batch.exec();
        } catch (...) {
            // The statements were prepared by earlier runs, so even a refused batch costs a single
            // exchange.
            EXPECT_EQ(db().roundTrips() - before, 1u);
            return batch.failedAt();
        }
        EXPECT_EQ(batch.failedAt(), -1);
        return -1;
    };
    EXPECT_EQ(run(1), -1); // prepares on first use
    EXPECT_EQ(count.value(0).toInt(), 1);
    EXPECT_EQ(run(2), -1);
    EXPECT_EQ(mode.value(0).toString(), QStringLiteral("force_generic_plan"));
    EXPECT_EQ(count.value(0).toInt(), 2);
    EXPECT_EQ(sql("SELECT current_setting('plan_cache_mode')").toString(),
              QStringLiteral("force_custom_plan"));

    // Outside a transaction the batch is one: nothing of it stays.
    EXPECT_EQ(run(2), 0);
    // Id 2 was there already, so the insert at index 0 was refused; the two rows are those of the
    // earlier runs.
    EXPECT_EQ(sql("SELECT count(*) FROM t").toInt(), 2);
    EXPECT_FALSE(db().inTransaction());

    // Inside one, the refusal fails the transaction as a statement would.
    Query bad(db(), QStringLiteral("SELECT 1 / :ZERO"));
    // Valid SQL that fails only through its value, unlike SELEC 1 further down.
    bad.bind(QStringLiteral("ZERO"), 0);
    db().startTransaction();
    ins.bind(QStringLiteral("ID"), 3);
    count.bind(QStringLiteral("MIN"), 0);
    Batch batch(db());
    batch.add(ins).add(bad).add(count);
    EXPECT_THROW(batch.exec(), DatabaseError);
    // The insert of id 3 had run before the refusal; the rollback takes it away and the count
    // stays at 2.
    EXPECT_EQ(batch.failedAt(), 1);
    db().rollback();
    EXPECT_EQ(sql("SELECT count(*) FROM t").toInt(), 2);
    EXPECT_EQ(sql("SELECT current_setting('plan_cache_mode')").toString(),
              QStringLiteral("force_custom_plan"));

    // Someone dropped the prepared statements: prepared again.
    sql("DISCARD ALL");
    EXPECT_EQ(run(4), -1);
    // Rows 1, 2 and 4.
    EXPECT_EQ(count.value(0).toInt(), 3);

    // A statement the server will not take: nothing runs, and the refusal
    // is its own.
    Query typo(db(), QStringLiteral("SELEC 1"));
    ins.bind(QStringLiteral("ID"), 5);
    Batch refused(db());
    refused.add(ins).add(typo);
    try {
        refused.exec();
        ADD_FAILURE() << "the batch ran";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(refused.failedAt(), 1);
        // 42601 is PostgreSQL's syntax_error. The insert stands before the faulty statement and
        // still leaves no row.
        EXPECT_EQ(e.sqlState(), QStringLiteral("42601")) << e.text().toStdString();
    }
    EXPECT_EQ(sql("SELECT count(*) FROM t").toInt(), 3);
}

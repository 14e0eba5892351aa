/*
 * Checks the in-memory dataset over a small table: its edit states, its change test
 * RegistroAlterado and its handling of rows that are read late. Every test starts with the dataset
 * open on two rows, ordered by id. Edits go through edit() or insert(), setValue(), then post() or
 * cancel().
 */
#include "db/Dataset.h"
#include "support/DbFixture.h"

using namespace desossa::db;

class DatasetTest : public desossa::test::DbFixture {
protected:
    void SetUp() override {
        sql("CREATE TABLE p (id integer, nome varchar(20), foto bytea)");
        sql("INSERT INTO p VALUES (1, 'Paleta', NULL), (2, 'Acem', NULL)");
        ds.setSql(QStringLiteral("SELECT * FROM p WHERE id >= :MIN ORDER BY id"));
        ds.bind(QStringLiteral("MIN"), 1);
        ds.open();
    }
    Dataset ds{db()};
};

TEST_F(DatasetTest, RegistroAlteradoFollowsTheEditState) {
    EXPECT_FALSE(RegistroAlterado(nullptr));
    EXPECT_FALSE(RegistroAlterado(&ds)); // browsing

    ds.edit();
    EXPECT_FALSE(RegistroAlterado(&ds));
    // Writing the value the field already holds is not a change; the comparison is with the
    // record's old value.
    ds.setValue(u"nome", QStringLiteral("Paleta")); // same text: no change
    EXPECT_FALSE(RegistroAlterado(&ds));
    ds.setValue(u"nome", QStringLiteral("Peito"));
    EXPECT_TRUE(RegistroAlterado(&ds));
    ds.cancel();
    EXPECT_EQ(ds.value(u"nome").toString(), QStringLiteral("Paleta"));

    ds.edit();
    ds.setValue(u"foto", QByteArray()); // a large object counts once touched
    EXPECT_TRUE(RegistroAlterado(&ds));
    ds.post();
    EXPECT_FALSE(RegistroAlterado(&ds));

    ds.insert();
    EXPECT_FALSE(RegistroAlterado(&ds));
    ds.setValue(u"id", 3);
    EXPECT_TRUE(RegistroAlterado(&ds));
    ds.post();
    EXPECT_EQ(ds.rowCount(), 3);

    ds.close();
    EXPECT_FALSE(RegistroAlterado(&ds));
}

// Binding a new value takes effect at the next open(). No row has an id of 10 or more, so the
// dataset is open but has no row to edit.
TEST_F(DatasetTest, EmptyResultHasNoCurrentRecord) {
    ds.bind(QStringLiteral("MIN"), 10);
    ds.open();
    EXPECT_TRUE(ds.isOpen());
    EXPECT_EQ(ds.currentRow(), -1);
    EXPECT_FALSE(RegistroAlterado(&ds));
    EXPECT_ANY_THROW(ds.edit());
}

TEST_F(DatasetTest, ReplacingTheConnectionClosesDatasets) {
    db().closeDatasets();
    EXPECT_FALSE(ds.isOpen());
}

// Rows are read from the fetched result only when used: inserting, editing and
// deleting before the others are read must not shift or lose them.
TEST_F(DatasetTest, RowsReadAfterEditsKeepTheirValues) {
    sql("INSERT INTO p VALUES (3, 'Musculo', NULL)");
    ds.open();
    const auto nomes = [&] {
        QStringList out;
        for (int r = 0; r < ds.rowCount(); ++r)
            out << ds.rowValue(r, ds.fieldIndex(u"nome")).toString();
        return out;
    };
    ds.insert(); // before the first row, none read yet
    ds.setValue(u"nome", QStringLiteral("Peito"));
    ds.post();
    // The inserted row took position 0 and moved the fetched ones down: Paleta is 1, Acem 2,
    // Musculo 3.
    ASSERT_TRUE(ds.setCurrentRow(2));
    ds.edit();
    ds.setValue(u"nome", QStringLiteral("Acem 2"));
    ds.post();
    ASSERT_TRUE(ds.setCurrentRow(3));
    ds.deleteCurrent();
    EXPECT_EQ(nomes(), QStringList({"Peito", "Paleta", "Acem 2"}));

    ds.cancelUpdates();
    // Cancelling takes back posted changes too: the new row goes, Acem has its old name and the
    // deleted Musculo returns with its id, though it was deleted before this list was read.
    EXPECT_EQ(nomes(), QStringList({"Paleta", "Acem", "Musculo"}));
    EXPECT_EQ(ds.rowValue(2, ds.fieldIndex(u"id")).toInt(), 3);
}

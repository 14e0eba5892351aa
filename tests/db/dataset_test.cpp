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

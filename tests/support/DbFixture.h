#pragma once

#include "PgTestServer.h"
#include "db/Database.h"

#include <gtest/gtest.h>

namespace desossa::test {

// A test on a fresh database, with the module's connection component attached
// to it the way DBSync attaches the host's.
class DbFixture : public ::testing::Test {
protected:
    explicit DbFixture(const char* templateName = PgTestServer::kSchemaTemplate)
        : m_testDb(templateName) {
        m_db.attach(m_testDb.connection());
    }

    db::Database& db() { return m_db; }
    TestDatabase& testDb() { return m_testDb; }
    // Runs SQL on the test connection, failing the test on error.
    QVariant sql(const QString& statement);

private:
    TestDatabase m_testDb;
    db::Database m_db{QStringLiteral("Test_Base")};
};

class DemoDbFixture : public DbFixture {
protected:
    DemoDbFixture()
        : DbFixture(PgTestServer::kDemoTemplate) {}
};

} // namespace desossa::test

#pragma once

#include <QSqlDatabase>
#include <QString>
#include <memory>

namespace desossa::test {

// The throwaway PostgreSQL cluster of a test run. ctest starts one for the
// whole run and names its folder in DESOSSA_TEST_PGDIR; a test program run by
// hand starts its own and stops it at exit. Templates are built from db/ once.
class PgTestServer {
public:
    static PgTestServer& instance();
    ~PgTestServer();

    // libpq keywords reaching the server as the superuser, without dbname.
    const QString& conninfo() const { return m_conninfo; }
    QString conninfo(const QString& dbname) const;

    // Runs one statement on the maintenance database; throws on failure.
    void admin(const QString& sql) const;

    static constexpr const char* kSchemaTemplate = "desossa_template";
    static constexpr const char* kDemoTemplate = "desossa_demo_template";

private:
    PgTestServer();
    QString m_dir;
    QString m_conninfo;
    bool m_own = false;
};

// A fresh database cloned from a template, with an open QPSQL connection to
// it; dropped when the object goes.
class TestDatabase {
public:
    explicit TestDatabase(const char* templateName = PgTestServer::kSchemaTemplate);
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    const QString& name() const { return m_name; }
    QString conninfo() const { return PgTestServer::instance().conninfo(m_name); }
    QSqlDatabase& connection() { return m_connection; }
    // A further connection to the same database (another station, say);
    // closed with the database.
    QSqlDatabase openConnection(const QString& suffix) const;

private:
    QString m_name;
    QString m_connectionName;
    QSqlDatabase m_connection;
};

} // namespace desossa::test

/*
 * Gives each TestDatabase its own PostgreSQL database, cloned from a template on a cluster shared
 * by the process. The first use of instance() either adopts the cluster directory named in the
 * environment or starts one, then asks a script for the connection string. TestDatabase creates
 * and drops its database through admin() and reaches it through named Qt connections.
 */
#include "PgTestServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QSqlError>
#include <QTemporaryDir>
#include <atomic>
#include <libpq-fe.h>
#include <stdexcept>
#include <unistd.h>

namespace desossa::test {

namespace {

// Blocks for up to five minutes; a failed start, timeout, crash or nonzero exit throws with the
// command and its output. Merged channels put stderr into the returned text too.
QString runScript(const QStringList& command) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(command.first(), command.mid(1));
    if (!p.waitForFinished(300000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        throw std::runtime_error(
            QStringLiteral("%1 failed: %2")
                .arg(command.join(QLatin1Char(' ')), QString::fromUtf8(p.readAll()))
                .toStdString());
    }
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

QString sourceDir() {
    return QStringLiteral(DESOSSA_SOURCE_DIR);
}

} // namespace

PgTestServer& PgTestServer::instance() {
    static PgTestServer server;
    return server;
}

PgTestServer::PgTestServer() {
    const QString script = sourceDir() + QStringLiteral("/scripts/pgcluster");
    m_dir = qEnvironmentVariable("DESOSSA_TEST_PGDIR");
    if (m_dir.isEmpty()) {
        // Run by hand: a cluster of our own, templates included.
        m_dir = QStringLiteral("/tmp/desossa-pg-%1").arg(getpid());
        // Only a cluster started here is stopped by the destructor; one named by the environment
        // is left running.
        m_own = true;
        runScript({sourceDir() + QStringLiteral("/scripts/test-cluster"), QStringLiteral("start"),
                   m_dir});
    }
    m_conninfo = runScript({script, QStringLiteral("conninfo"), m_dir});
}

PgTestServer::~PgTestServer() {
    if (m_own) {
        try {
            runScript({sourceDir() + QStringLiteral("/scripts/test-cluster"),
                       QStringLiteral("stop"), m_dir});
        } catch (...) {
        }
    }
}

QString PgTestServer::conninfo(const QString& dbname) const {
    return m_conninfo + QStringLiteral(" dbname=") + dbname;
}

void PgTestServer::admin(const QString& sql) const {
    // Connects to "postgres" because a database cannot be dropped from a session inside it. The
    // guard precedes the status check, since even a failed connection needs PQfinish.
    PGconn* conn = PQconnectdb(conninfo(QStringLiteral("postgres")).toUtf8().constData());
    std::unique_ptr<PGconn, decltype(&PQfinish)> guard(conn, PQfinish);
    if (PQstatus(conn) != CONNECTION_OK)
        throw std::runtime_error(PQerrorMessage(conn));
    std::unique_ptr<PGresult, decltype(&PQclear)> res(PQexec(conn, sql.toUtf8().constData()),
                                                      PQclear);
    if (PQresultStatus(res.get()) != PGRES_COMMAND_OK
        && PQresultStatus(res.get()) != PGRES_TUPLES_OK)
        throw std::runtime_error(PQerrorMessage(conn));
}

TestDatabase::TestDatabase(const char* templateName) {
    static std::atomic<int> counter{0};
    // Process 42 names its first databases t_42_1 and t_42_2; the pid keeps parallel test
    // processes apart on one cluster.
    m_name = QStringLiteral("t_%1_%2").arg(getpid()).arg(++counter);
    PgTestServer::instance().admin(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2")
                                       .arg(m_name, QString::fromLatin1(templateName)));
    m_connectionName = m_name;
    m_connection = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_connectionName);
    m_connection.setConnectOptions(conninfo());
    if (!m_connection.open())
        throw std::runtime_error(m_connection.lastError().text().toStdString());
}

QSqlDatabase TestDatabase::openConnection(const QString& suffix) const {
    QSqlDatabase db =
        QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_name + QLatin1Char('_') + suffix);
    db.setConnectOptions(conninfo());
    if (!db.open())
        throw std::runtime_error(db.lastError().text().toStdString());
    return db;
}

TestDatabase::~TestDatabase() {
    m_connection.close();
    // Releases the member's handle first, as removeDatabase expects no remaining users of the
    // connection.
    m_connection = QSqlDatabase();
    const QStringList names = QSqlDatabase::connectionNames();
    for (const QString& n : names) {
        // The trailing underscore matters: t_42_1 must not close the connections of t_42_10.
        if (n == m_connectionName || n.startsWith(m_name + QLatin1Char('_'))) {
            QSqlDatabase::database(n, false).close();
            QSqlDatabase::removeDatabase(n);
        }
    }
    try {
        PgTestServer::instance().admin(
            QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_name));
    } catch (...) {
    }
}

} // namespace desossa::test

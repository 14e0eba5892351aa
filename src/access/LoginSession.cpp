#include "LoginSession.h"

#include "db/Database.h"

#include <libpq-fe.h>
#include <vector>

namespace desossa::access {

LoginSession::~LoginSession() {
    close();
}

void LoginSession::close() {
    if (m_conn) {
        PQfinish(m_conn);
        m_conn = nullptr;
    }
}

bool LoginSession::open(db::Database& main, const QString& user, const QString& password) {
    close();
    try {
        PGconn* mainConn = main.handle();
        const QByteArray host = PQhost(mainConn);
        const QByteArray port = PQport(mainConn);
        const QByteArray dbname = PQdb(mainConn);
        const QByteArray userName = user.toUtf8();
        QByteArray secret = password.toUtf8();
        const char* keywords[] = {
            "host", "port", "dbname", "user", "password", "connect_timeout", "application_name",
            nullptr};
        const char* values[] = {host.constData(),    port.constData(),
                                dbname.constData(),  userName.constData(),
                                secret.constData(),  "10",
                                "desossa-liberacao", nullptr};
        PGconn* conn = PQconnectdbParams(keywords, values, 0);
        secret.fill('\0');
        if (PQstatus(conn) != CONNECTION_OK) {
            PQfinish(conn);
            return false;
        }
        m_conn = conn;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace desossa::access

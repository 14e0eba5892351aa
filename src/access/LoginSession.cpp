#include "LoginSession.h"

#include "db/Database.h"

#include <libpq-fe.h>
#include <vector>

namespace desossa::access {

namespace {

// Options of the main session that do not pass to the login: who connects,
// with what secret, and where libpq would look one up.
bool ownedByTheLogin(const char* keyword) {
    for (const char* k : {"user", "password", "passfile", "service", "application_name",
                          "fallback_application_name", "connect_timeout"}) {
        if (qstrcmp(keyword, k) == 0)
            return true;
    }
    return false;
}

} // namespace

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
    // libpq takes an empty password as none and would look in PGPASSWORD and
    // ~/.pgpass, where the station keeps the operator's own.
    if (password.isEmpty() || user.trimmed().isEmpty())
        return false;
    try {
        PQconninfoOption* options = PQconninfo(main.handle());
        if (!options)
            return false;
        // The main session's server, database and security settings (sslmode
        // and the rest), never those of the environment.
        std::vector<const char*> keywords;
        std::vector<const char*> values;
        for (PQconninfoOption* o = options; o->keyword; ++o) {
            if (!o->val || ownedByTheLogin(o->keyword))
                continue;
            keywords.push_back(o->keyword);
            values.push_back(o->val);
        }
        const QByteArray userName = user.trimmed().toLower().toUtf8();
        QByteArray secret = password.toUtf8();
        keywords.insert(keywords.end(),
                        {"user", "password", "connect_timeout", "application_name"});
        values.insert(values.end(),
                      {userName.constData(), secret.constData(), "10", "desossa-liberacao"});
        keywords.push_back(nullptr);
        values.push_back(nullptr);
        PGconn* conn = PQconnectdbParams(keywords.data(), values.data(), 0);
        secret.fill('\0');
        PQconninfoFree(options);
        // Only a session for which the server checked the typed password
        // proves anything: a login the server lets in without one (trust,
        // peer) would release whatever was typed.
        if (PQstatus(conn) != CONNECTION_OK || !PQconnectionUsedPassword(conn)) {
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

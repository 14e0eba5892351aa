#pragma once

#include <QString>

struct pg_conn;

namespace desossa::db {
class Database;
}

namespace desossa::access {

// A second session on the main connection's server and database, with its
// connection settings, opened with someone's credentials: the server checking
// the password and accepting it is the proof of who they are. The module
// keeps, compares and logs no password, and never lets libpq find one in the
// environment or a password file. The session stays open until close() or
// destruction.
class LoginSession {
public:
    LoginSession() = default;
    ~LoginSession();
    LoginSession(const LoginSession&) = delete;
    LoginSession& operator=(const LoginSession&) = delete;

    // False on any refusal (empty or wrong password, unknown user, server
    // away, a login the server admits without checking its password). The
    // user name goes in lower case, as the server's logins are.
    bool open(db::Database& main, const QString& user, const QString& password);
    void close();
    bool isOpen() const { return m_conn != nullptr; }

private:
    pg_conn* m_conn = nullptr;
};

} // namespace desossa::access

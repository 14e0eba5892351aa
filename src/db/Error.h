#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

namespace desossa {

// Base of every error the module raises. Carries the operator-facing text;
// what() gives it as UTF-8 for code that only knows std::exception (the host).
class Error : public std::exception {
public:
    explicit Error(QString text);
    const QString& text() const noexcept { return m_text; }
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_text;
    QByteArray m_utf8;
};

// A statement the server refused, or a connection that is gone.
class DatabaseError : public Error {
public:
    DatabaseError(QString text, QString sqlState, QString statement = {}, QString detail = {});
    const QString& sqlState() const noexcept { return m_sqlState; }
    const QString& statement() const noexcept { return m_statement; }
    const QString& detail() const noexcept { return m_detail; }

private:
    QString m_sqlState;
    QString m_statement;
    QString m_detail;
};

// Text of an exception for messages: the module's own text or what().
QString textoDoErro(std::exception_ptr error);

} // namespace desossa

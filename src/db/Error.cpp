/*
 * Builds the module's exceptions and turns a caught one into message text.
 */
#include "Error.h"

#include <utility>

namespace desossa {

Error::Error(QString text)
    : m_text(std::move(text))
    , m_utf8(m_text.toUtf8()) {}

DatabaseError::DatabaseError(QString text, QString sqlState, QString statement, QString detail)
    : Error(std::move(text))
    , m_sqlState(std::move(sqlState))
    , m_statement(std::move(statement))
    , m_detail(std::move(detail)) {}

// The pointer must hold an exception, since rethrowing a null one is undefined.
QString textoDoErro(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const Error& e) {
        return e.text();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Erro desconhecido.");
    }
}

} // namespace desossa

/*
 * Reads the current company's logo with one query and turns a missing, undecodable or failing read
 * into an empty result, so callers need no error handling of their own.
 */
#include "CompanyLogo.h"

#include "db/Query.h"
#include "db/Statement.h"

namespace desossa::ui {

namespace {

const db::Statement kCompanyLogo{"LogotipoEmpresa",
                                 "SELECT LOGOTIPO FROM KALDO_FIS.EMPRESA\n"
                                 " WHERE CODIGO_EMPRESA = KALDO.PKG_KALDO_GET_EMPRESA()"};

} // namespace

std::optional<QImage> LogotipoEmpresa(db::Database& db) {
    try {
        db::Query q(db, kCompanyLogo);
        q.exec();
        // A missing row and a NULL column both mean there is no image.
        if (q.isEmpty() || q.result().isNull(0, 0))
            return std::nullopt;
        QImage image;
        if (!image.loadFromData(q.value(0).toByteArray()))
            return std::nullopt;
        return image;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace desossa::ui

/*
 * Turns a thrown std::exception into a non-fatal test failure and an invalid QVariant, so the test
 * body carries on.
 */
#include "DbFixture.h"

#include "db/Query.h"

namespace desossa::test {

QVariant DbFixture::sql(const QString& statement) {
    try {
        return db::selectValue(m_db, statement);
    } catch (const std::exception& e) {
        ADD_FAILURE() << statement.toStdString() << ": " << e.what();
        return {};
    }
}

} // namespace desossa::test

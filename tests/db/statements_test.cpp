// Every statement the module runs is checked against the plant schema: the
// server parses and plans it (tables, columns, functions, parameter types)
// without running it.
#include "db/Placeholders.h"
#include "db/Statement.h"
#include "host/ModuleRuntime.h"
#include "support/DbFixture.h"

#include <libpq-fe.h>

using namespace desossa;

using StatementsTest = test::DemoDbFixture;

TEST_F(StatementsTest, EveryStatementMatchesTheSchema) {
    // Loading the module links every screen, and so every statement, in.
    host::ModuleRuntime::load();
    const auto& statements = db::Statement::all();
    ASSERT_FALSE(statements.empty());
    PGconn* conn = db().handle();
    for (const db::Statement* statement : statements) {
        const db::PositionalStatement positional = db::toPositional(statement->text());
        PGresult* result = PQprepare(conn, "", positional.text.constData(),
                                     static_cast<int>(positional.names.size()), nullptr);
        EXPECT_EQ(PQresultStatus(result), PGRES_COMMAND_OK)
            << statement->name() << ": " << PQresultErrorMessage(result);
        PQclear(result);
    }
    host::ModuleRuntime::finish();
}

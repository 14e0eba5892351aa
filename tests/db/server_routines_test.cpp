// The plant database's server routines, called the way the module calls them.
#include "db/Error.h"
#include "db/Query.h"
#include "support/DbFixture.h"

#include <QDateTime>
#include <initializer_list>
#include <optional>
#include <ostream>

using namespace desossa;
using namespace desossa::db;

// Readable failure messages for texts.
void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

using Binds = std::vector<std::pair<QString, QVariant>>;

// An empty QVariant. Bound as a parameter it is SQL NULL; in the case tables it also marks a
// result that has to be null, which is why those tests compare isNull before they compare values.
const QVariant kNull;

} // namespace

// Base of the routine tests. A test sets its rows up with run, calls a routine through value or
// execute, and reads refusals through refusal. Many tests insert the same keys, such as company 1
// or product 500, so each of them counts on starting without the rows of the others.
class ServerRoutines : public test::DbFixture {
protected:
    // Reads a single value. A null QVariant stands for an SQL NULL as well as for a query without
    // rows; the test of the logins relies on the second. A refused statement throws, which fails
    // the test unless the caller expects it.
    QVariant value(const QString& statement, const Binds& binds = {}) {
        return selectValue(db(), statement, binds);
    }

    // Statements that set a case up; a failure fails the test.
    void run(std::initializer_list<const char*> statements) {
        // The statements run in the order of the list, which matters where rows refer to each
        // other: a company has to exist before a warehouse can name it. The texts are read as
        // UTF-8 because names such as Frigorífico carry accents.
        for (const char* statement : statements)
            sql(QString::fromUtf8(statement));
    }

    // The server's message for a call that has to be refused.
    QString refusal(const QString& statement, const Binds& binds = {}) {
        // The statement is run for its error, and its result is dropped. When the server accepts
        // it, the marker <aceito> comes back instead, so an unexpected success shows up as a
        // readable difference in the comparison. The reversal tests also use the marker the other
        // way round, to prove that a call was accepted.
        try {
            selectValue(db(), statement, binds);
        } catch (const DatabaseError& e) {
            return e.text();
        }
        return QStringLiteral("<aceito>");
    }

    // Seconds between a stamp written by a routine and the server's clock.
    qint64 secondsAgo(const QVariant& stamp) {
        // Both times come from the server, so a test machine whose clock runs differently does not
        // disturb the result. The clock is read after the stamp was written, which makes the
        // difference of a fresh stamp zero or a few seconds, and larger the older the stamp is.
        const QDateTime now = value("SELECT kaldo.sysdate()").toDateTime();
        return stamp.toDateTime().secsTo(now);
    }

    // Two companies with a warehouse each, and a deboning line of company 1
    // that produces into warehouse 10.
    void cadastraPlanta() {
        run({"INSERT INTO kaldo_fis.empresa (codigo_empresa, razao_social)"
             " VALUES (1, 'Frigorífico Um'), (2, 'Frigorífico Dois')",
             "INSERT INTO kaldo_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, nome)"
             " VALUES (10, 1, 'Câmara Um'), (20, 2, 'Câmara Dois')",
             "INSERT INTO kaldo_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao,"
             " codigo_almoxarifado_producao, codigo_fabrica) VALUES (100, 1, 'Desossa', 10, 7)"});
    }
};

// ---------------------------------------------------------------------------
// Session: company, permissions, logins
// ---------------------------------------------------------------------------

TEST_F(ServerRoutines, CompanyOfTheSession) {
    run({"INSERT INTO kaldo_fis.empresa (codigo_empresa, razao_social)"
         " VALUES (1, 'Um'), (2, 'Dois')"});
    // Nothing has set a company on this connection yet. Reading it is refused rather than answered
    // with null, so a statement that passes the company on cannot run without one.
    EXPECT_EQ(refusal("select kaldo.pkg_kaldo_get_empresa() EMPRESA"),
              "Empresa da sessão não definida.");

    // The host passes the code as a real number.
    execute(db(), "SELECT kaldo.pkg_kaldo_set_empresa(:empresa)", {{"empresa", 2.0}});
    // The code was bound as the double 2.0 and has to find company 2 and read back as the plain
    // integer.
    EXPECT_EQ(value("select kaldo.pkg_kaldo_get_empresa() EMPRESA").toInt(), 2);

    // Codes that match no company. 1.5 is not rounded to a neighbour, although companies 1 and 2
    // both exist; the message shows the value as it was given, and a null as (nula).
    const struct {
        QVariant empresa;
        const char* message;
    } unknown[] = {
        {99, "Empresa 99 não cadastrada."},
        {1.5, "Empresa 1.5 não cadastrada."},
        {kNull, "Empresa (nula) não cadastrada."},
    };
    for (const auto& c : unknown) {
        SCOPED_TRACE(c.empresa.toString().toStdString());
        EXPECT_EQ(refusal("SELECT kaldo.pkg_kaldo_set_empresa(:empresa)", {{"empresa", c.empresa}}),
                  c.message);
    }
    EXPECT_EQ(value("select kaldo.pkg_kaldo_get_empresa()").toInt(), 2) << "refusal kept it";

    // A company chosen in a transaction that is undone is undone with it.
    db().startTransaction();
    // Company 1 is chosen while 2 is in force, so that reading 2 after the rollback can come only
    // from the undone change.
    sql("SELECT kaldo.pkg_kaldo_set_empresa(1)");
    db().rollback();
    EXPECT_EQ(value("select kaldo.pkg_kaldo_get_empresa()").toInt(), 2);

    // Every station has its own.
    QSqlDatabase otherConnection = testDb().openConnection(QStringLiteral("station2"));
    // A second connection to the same database. It starts without a company although the first has
    // one, and the choice of 1 made there has to leave the 2 here as it is.
    Database other(QStringLiteral("Station2"));
    other.attach(otherConnection);
    EXPECT_THROW(selectValue(other, "select kaldo.pkg_kaldo_get_empresa()"), DatabaseError);
    execute(other, "SELECT kaldo.pkg_kaldo_set_empresa(1)");
    EXPECT_EQ(selectValue(other, "select kaldo.pkg_kaldo_get_empresa()").toInt(), 1);
    EXPECT_EQ(value("select kaldo.pkg_kaldo_get_empresa()").toInt(), 2);
}

TEST_F(ServerRoutines, MaintenancePermissionsOfTheLogin) {
    const struct {
        const char* what;
        const char* row; // nullptr: no row at all
        // The expected answers of the three routines: 1 means that the login may not do this, 0
        // that it may.
        int noInsert, noUpdate, noDelete;
    } cases[] = {
        {"login without a row may do everything", nullptr, 0, 0, 0},
        {"the login's row, whatever its letter case",
         "INSERT INTO kaldo.usuario_permissao (usuario, no_insert, no_update, no_delete)"
         " VALUES ('POSTGRES', 1, 0, 1)",
         1, 0, 1},
        {"only updates refused",
         "INSERT INTO kaldo.usuario_permissao (usuario, no_insert, no_update, no_delete)"
         " VALUES ('postgres', 0, 1, 0)",
         0, 1, 0},
        {"another login's row does not apply",
         "INSERT INTO kaldo.usuario_permissao (usuario, no_insert, no_update, no_delete)"
         " VALUES ('maria', 1, 1, 1)",
         0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one table, and a row left by the previous case would go on deciding for
        // the login. A case without a row then really runs on an empty table.
        sql("DELETE FROM kaldo.usuario_permissao");
        if (c.row)
            sql(QString::fromUtf8(c.row));
        // The coalesce lets a routine answer null as well as 0 when nothing is forbidden, so the
        // test does not fix which of the two a login without a row gets.
        Query q(db(), "SELECT coalesce(kaldo.pkg_kaldo_get_no_insert(), 0) NO_INSERT,"
                      " coalesce(kaldo.pkg_kaldo_get_no_update(), 0) NO_UPDATE,"
                      " coalesce(kaldo.pkg_kaldo_get_no_delete(), 0) NO_DELETE");
        q.exec();
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(u"NO_INSERT").toInt(), c.noInsert);
        EXPECT_EQ(q.value(u"NO_UPDATE").toInt(), c.noUpdate);
        EXPECT_EQ(q.value(u"NO_DELETE").toInt(), c.noDelete);
    }
}

TEST_F(ServerRoutines, CompaniesTheLoginMayWorkFor) {
    // One line for each company, so the list query at the end would give 100, 200 and 300 if the
    // permission did not filter. The login is entered as Postgres, with a capital, and still has
    // to match postgres. Company 3 belongs to nobody, company 2 to another login.
    run({"INSERT INTO kaldo_fis.empresa (codigo_empresa, razao_social)"
         " VALUES (1, 'Um'), (2, 'Dois'), (3, 'Três')",
         "INSERT INTO kaldo.usuario_empresa (usuario, codigo_empresa)"
         " VALUES ('Postgres', 1), ('maria', 2)",
         "INSERT INTO kaldo_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao)"
         " VALUES (100, 1, 'Desossa Um'), (200, 2, 'Desossa Dois'), (300, 3, 'Desossa Três')"});
    const struct {
        QVariant empresa;
        int expected;
    } cases[] = {
        {1, 1},     // the login's company (letter case of the login ignored)
        {2, 0},     // another login's company
        {3, 0},     // nobody's
        {kNull, 0}, // an outer join without company
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.empresa.toString().toStdString());
        EXPECT_EQ(
            value("SELECT KALDO.PERMISSAO_EMPRESA(:empresa)", {{"empresa", c.empresa}}).toInt(),
            c.expected);
    }
    // Two kinds of missing company are kept apart: a null is answered with 0, so that rows of an
    // outer join simply drop out, while a code that is not registered is refused, because it
    // points to wrong data.
    EXPECT_EQ(refusal("SELECT KALDO.PERMISSAO_EMPRESA(99)"), "Empresa 99 não cadastrada.");

    // The line list only offers the lines of the permitted companies.
    EXPECT_EQ(value("SELECT string_agg(l.id_linha_producao::text, ',' ORDER BY l.descricao)"
                    "  FROM kaldo_pcp.linha_producao l"
                    "  JOIN kaldo_fis.empresa e ON e.codigo_empresa = l.codigo_empresa"
                    " WHERE KALDO.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1")
                  .toString(),
              "100");
}

TEST_F(ServerRoutines, LoginsWithTheirUserCode) {
    // The lookup by the name postgres has to give the oid of the role that opened the session. The
    // second query asks pg_roles for session_user, so the expected number is taken from the server
    // and not written into the test.
    const QVariant code = value("SELECT user_id FROM kaldo.all_users WHERE username = :USUARIO",
                                {{"USUARIO", "postgres"}});
    // A null would convert to 0 in the comparison below, so a missing login is reported here as
    // what it is.
    ASSERT_FALSE(code.isNull());
    EXPECT_EQ(code.toLongLong(),
              value("SELECT oid::bigint FROM pg_roles WHERE rolname = session_user").toLongLong());
    // The application role is no login; an unknown name gives no row.
    for (const char* name : {"kaldo_user", "ninguem"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(value("SELECT user_id FROM kaldo.all_users WHERE username = :USUARIO",
                          {{"USUARIO", name}})
                        .isNull());
    }
}

// ---------------------------------------------------------------------------
// Operator text of errors
// ---------------------------------------------------------------------------

TEST_F(ServerRoutines, OperatorTextOfRawErrorTexts) {
    // Pairs of raw text and operator text. The routine is given nothing but the text, so it has to
    // recognise the error by its wording, in English or Portuguese. The answer becomes more exact
    // with what the text holds: with the detail line it names codigo_empresa = 1, with the
    // constraint alone the rule empresa_pkey, and with only SQLSTATE 23505 neither. A change to
    // one pattern has to keep the other rows as they are, above all the last three, which must
    // pass unchanged.
    const struct {
        const char* raw;
        const char* text;
    } cases[] = {
        // Unique keys, with and without the detail line, English and Portuguese servers.
        {"duplicate key value violates unique constraint \"empresa_pkey\"",
         "Registro já cadastrado (regra empresa_pkey). Verifique os dados informados."},
        {"duplicate key value violates unique constraint \"empresa_pkey\"\n"
         "Key (codigo_empresa)=(1) already exists.",
         "Registro já cadastrado: já existe um registro com codigo_empresa = 1. "
         "Verifique os dados informados."},
        {"ERRO:  duplicar valor da chave viola a restrição de unicidade \"empresa_pkey\"\n"
         "DETALHE:  Chave (codigo_empresa)=(1) já existe.",
         "Registro já cadastrado: já existe um registro com codigo_empresa = 1. "
         "Verifique os dados informados."},
        {"ERROR: unique violation\nSQLSTATE 23505",
         "Registro já cadastrado. Verifique os dados informados."},
        // Foreign keys.
        {"insert or update on table \"almoxarifado\" violates foreign key constraint "
         "\"almoxarifado_codigo_empresa_fk\"",
         "Um dos valores informados em almoxarifado não está cadastrado (regra "
         "almoxarifado_codigo_empresa_fk). Verifique os dados informados."},
        {"insert or update on table \"almoxarifado\" violates foreign key constraint "
         "\"almoxarifado_codigo_empresa_fk\"\n"
         "Key (codigo_empresa)=(9) is not present in table \"empresa\".",
         "O valor 9 informado em codigo_empresa não está cadastrado (empresa). "
         "Verifique os dados informados."},
        {"update or delete on table \"empresa\" violates foreign key constraint "
         "\"almoxarifado_codigo_empresa_fk\" on table \"almoxarifado\"",
         "Este registro de empresa não pode ser excluído nem alterado porque está sendo usado "
         "em almoxarifado."},
        // Required, too long, checks.
        {"null value in column \"razao_social\" of relation \"empresa\" violates not-null "
         "constraint",
         "O campo razao_social é obrigatório e não foi informado (empresa)."},
        {"valor nulo na coluna \"razao_social\" da relação \"empresa\" viola a restrição de "
         "não-nulo",
         "O campo razao_social é obrigatório e não foi informado (empresa)."},
        {"value too long for type character varying(100)",
         "O texto informado é maior que o permitido: no máximo 100 caracteres."},
        {"new row for relation \"usuario_permissao\" violates check constraint "
         "\"usuario_permissao_no_insert_check\"",
         "Valor não permitido em usuario_permissao (regra usuario_permissao_no_insert_check). "
         "Verifique os dados informados."},
        // Numbers and dates.
        {"numeric field overflow", "O número informado é maior que o permitido para o campo."},
        {"division by zero",
         "Cálculo inválido: divisão por zero. Verifique as quantidades e os pesos informados."},
        {"invalid input syntax for type integer: \"12a\"",
         "Valor inválido: \"12a\" não é um número."},
        {"invalid input syntax for type timestamp: \"31/02\"",
         "Valor inválido: \"31/02\" não é uma data ou hora."},
        {"date/time field value out of range: \"2026-02-31\"", "Data inválida: \"2026-02-31\"."},
        // Other stations, interrupted statements, permissions, lost connection.
        {"deadlock detected",
         "Outra estação estava gravando os mesmos dados ao mesmo tempo. Repita a operação."},
        {"could not obtain lock on row in relation \"lote_entrada\"",
         "O registro está em uso por outra estação. Tente novamente em instantes."},
        {"canceling statement due to statement timeout",
         "A operação foi interrompida antes de terminar. Repita a operação."},
        {"current transaction is aborted, commands ignored until end of transaction block",
         "A operação anterior falhou e precisa ser desfeita antes de continuar. Repita a "
         "operação."},
        {"permission denied for table usuario_permissao",
         "O usuário não tem permissão de acesso a usuario_permissao. Procure o administrador do "
         "sistema."},
        {"server closed the connection unexpectedly\n"
         "\tThis probably means the server terminated abnormally",
         "A conexão com o banco de dados foi perdida. Feche o programa e entre novamente."},
        // A business refusal keeps its words, without the technical frame.
        {"ERROR:  Empresa 7 não cadastrada. (P0002)\nCONTEXT:  PL/pgSQL function "
         "kaldo.pkg_kaldo_set_empresa(numeric) line 6 at RAISE",
         "Empresa 7 não cadastrada."},
        // Nothing to say.
        {"", "Erro não identificado: o banco de dados não informou a causa."},
        {" \n", "Erro não identificado: o banco de dados não informou a causa."},
        // Texts it does not know come back as they are.
        {"Leitor desconectado", "Leitor desconectado"},
        {"Empresa 7 não cadastrada.", "Empresa 7 não cadastrada."},
        {"Tipo de dado inválido!", "Tipo de dado inválido!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(value("select kaldo.pkg_erro_mensagem_erro(:1) mensagem",
                        {{"1", QString::fromUtf8(c.raw)}})
                      .toString(),
                  QString::fromUtf8(c.text));
    }
    // The table holds C strings, whose empty entry is an empty text, so SQL NULL needs a call of
    // its own. Null, empty and blank texts all get the same answer.
    EXPECT_EQ(value("select kaldo.pkg_erro_mensagem_erro(:1) mensagem", {{"1", kNull}}).toString(),
              "Erro não identificado: o banco de dados não informou a causa.");
}

// The error window passes the server's message of the failed statement.
TEST_F(ServerRoutines, OperatorTextOfTheServersOwnErrors) {
    // These two rows give the statements something to collide with: a second company 1 meets the
    // primary key, and deleting company 1 meets the warehouse that refers to it.
    run({"INSERT INTO kaldo_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'Um')",
         "INSERT INTO kaldo_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, nome)"
         " VALUES (10, 1, 'Câmara')"});
    // Here the raw texts are produced by the running server instead of being written down, so a
    // server that words an error differently is noticed. Each statement goes just past a limit:
    // 101 characters where 100 fit, 1e20 in a numeric(15,3) that has room for twelve digits before
    // the point, a division by the count of a table without rows. As each one is refused, the
    // cases leave nothing behind for each other.
    const struct {
        const char* statement;
        const char* text;
    } cases[] = {
        {"INSERT INTO kaldo_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'Outra')",
         "Registro já cadastrado (regra empresa_pkey). Verifique os dados informados."},
        {"INSERT INTO kaldo_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, nome)"
         " VALUES (11, 9, 'Sem empresa')",
         "Um dos valores informados em almoxarifado não está cadastrado (regra "
         "almoxarifado_codigo_empresa_fk). Verifique os dados informados."},
        {"DELETE FROM kaldo_fis.empresa WHERE codigo_empresa = 1",
         "Este registro de empresa não pode ser excluído nem alterado porque está sendo usado "
         "em almoxarifado."},
        {"INSERT INTO kaldo_fis.empresa (codigo_empresa, razao_social) VALUES (2, NULL)",
         "O campo razao_social é obrigatório e não foi informado (empresa)."},
        {"INSERT INTO kaldo_fis.empresa (codigo_empresa, razao_social) VALUES (2, repeat('x', "
         "101))",
         "O texto informado é maior que o permitido: no máximo 100 caracteres."},
        {"INSERT INTO kaldo.usuario_permissao (usuario, no_insert) VALUES ('ana', 2)",
         "Valor não permitido em usuario_permissao (regra usuario_permissao_no_insert_check). "
         "Verifique os dados informados."},
        {"SELECT 10 / (SELECT count(*) FROM kaldo_pcp.pallet)",
         "Cálculo inválido: divisão por zero. Verifique as quantidades e os pesos informados."},
        {"SELECT '12a'::integer", "Valor inválido: \"12a\" não é um número."},
        {"SELECT '2026-02-31'::date", "Data inválida: \"2026-02-31\"."},
        {"SELECT 1e20::numeric(15,3)", "O número informado é maior que o permitido para o campo."},
        {"SELECT kaldo.pkg_kaldo_set_empresa(7)", "Empresa 7 não cadastrada."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statement);
        // Two steps on one connection: the statement is refused and its message kept, then the
        // message is passed to the routine. No transaction is open, so the first failure does not
        // block the second statement. The raw text is printed on failure because the server's
        // wording is what decides the result.
        const QString raw = refusal(QString::fromUtf8(c.statement));
        EXPECT_EQ(
            value("select kaldo.pkg_erro_mensagem_erro(:1) mensagem", {{"1", raw}}).toString(),
            QString::fromUtf8(c.text))
            << "raw: " << raw.toStdString();
    }
}

// Refusals of the routines name records by their numbers; a number is no error code.
TEST_F(ServerRoutines, OperatorTextKeepsRefusalsThatContainNumbers) {
    // The record numbers have the form of error codes: PostgreSQL uses 23505 for a duplicate key,
    // 40001 for a serialization failure, 22012 for a division by zero and 23502 for a missing
    // value. No such records exist here, so each routine refuses the call and its message contains
    // the number. A search for the bare digits would turn that message into the wrong operator
    // text.
    const char* statements[] = {
        "SELECT kaldo_pcp.pkg_pallet_desmontar_pallet(23505, 1)",
        "SELECT kaldo_pcp.pkg_historico_horas_tabela_pcp_situacao_tabela_pcp(40001)",
        "SELECT kaldo_pec.pkg_pesagem_desossa_inserir_registro_capote(22012)",
        "SELECT kaldo_ven.peso_bruto_produto(23502, 0, 1, 1)",
    };
    QStringList refusals;
    for (const char* statement : statements)
        refusals << refusal(QString::fromUtf8(statement));
    // The box number 08123 also has five digits, and 08 is the class of connection errors among
    // the SQLSTATEs. This text is written out; the same refusal with another number is provoked by
    // the test of the quarter reversals.
    refusals << QStringLiteral(
        "A caixa 08123 do quarteio 5 já foi expedida: o quarteio não pode ser estornado.");
    for (const QString& raw : refusals) {
        SCOPED_TRACE(raw.toStdString());
        // Input and expected output are the same text: what a routine has worded for the operator
        // must come back without a change.
        EXPECT_EQ(
            value("select kaldo.pkg_erro_mensagem_erro(:1) mensagem", {{"1", raw}}).toString(),
            raw);
    }
}

// ---------------------------------------------------------------------------
// Accounting inconsistencies
// ---------------------------------------------------------------------------

class ServerRoutinesAccounting : public ServerRoutines {
protected:
    // C1: made on company 1's line, stored in company 2's warehouse.
    // C2: movement kind other than the one its movement type posts.
    // C3: nothing wrong.
    void SetUp() override {
        cadastraPlanta();
        run({"INSERT INTO kaldo_mat.tipo_movimentacao (id_tipo_movimentacao, descricao,"
             " especie_relacionada) VALUES (7, 'Produção', 'PRD')",
             "INSERT INTO kaldo_ven.produto (sequencial_produto, codigo_produto, descricao)"
             " VALUES (500, '500', 'Traseiro')",
             "INSERT INTO kaldo_pcp.lote_entrada (id_lote_entrada, numero_caixa, id_linha_producao,"
             " codigo_almoxarifado, sequencial_produto, peso, quantidade, tipo_movimento,"
             " especie_movimento) VALUES"
             " (1, 'C1', 100, 20, 500, 10, 1, 7, 'PRD'),"
             " (2, 'C2', 100, 10, 500, 10, 1, 7, 'OUT'),"
             " (3, 'C3', 100, 10, 500, 10, 1, 7, 'PRD')"});
    }
    // Gives the problems as document:company, sorted by document so that the order of the rows
    // does not matter. Only rows whose description starts with CTB_ONLINE: are read. With no such
    // row string_agg gives null, which toString turns into an empty text; the tests compare with
    // QString() for that.
    QString listed() {
        return value("SELECT string_agg(documento || ':' || codigo_empresa, ','"
                     "                  ORDER BY documento)"
                     "  FROM kaldo_fis.inconsistencia_contabilizacao"
                     " WHERE descricao_erro LIKE 'CTB_ONLINE:%'")
            .toString();
    }
    // Takes no argument: what is written depends on the company set in the session, so a test that
    // wants one company has to set it before this call. A second call replaces the rows of the
    // first.
    void grava() {
        execute(db(), "SELECT kaldo_fis.pkg_inconsistencia_contabil_grava_inconsistencia()");
    }
    // The counterpart of grava. It goes by the session's company too, so fill and reset have to
    // run under the same one for the list to become empty.
    void zera() {
        execute(db(), "SELECT kaldo_fis.pkg_inconsistencia_contabil_zera_inconsistencia()");
    }
};

TEST_F(ServerRoutinesAccounting, FillAndResetForTheSessionsCompany) {
    // Without a company the session sees every company's problems.
    grava();
    // Both problems are listed under company 1, the company of the line that made the boxes. For
    // C1 this differs from the company of its warehouse, which is 2. C3 is missing because nothing
    // is wrong with it.
    EXPECT_EQ(listed(), "C1:1,C2:1");
    zera();
    EXPECT_EQ(listed(), QString());

    // Both boxes belong to company 1, so its own view has to show the same two entries as the view
    // without a company.
    sql("SELECT kaldo.pkg_kaldo_set_empresa(1)");
    grava();
    EXPECT_EQ(listed(), "C1:1,C2:1");
    grava(); // written again: replaced, not doubled
    EXPECT_EQ(listed(), "C1:1,C2:1");
    zera();
    EXPECT_EQ(listed(), QString());
}

// The error window's flow: a stock movement refused with CTB_ONLINE, then
// fill, show and reset the problems of the session's company.
TEST_F(ServerRoutinesAccounting, TheRefusedBoxIsListedAndClearedForTheMovingCompany) {
    sql("SELECT kaldo.pkg_kaldo_set_empresa(2)"); // the company of the warehouse of C1
    const QString refused = refusal(
        "SELECT kaldo_pcp.pkg_lote_entrada_incluir_conta_corrente(kaldo.sysdate(), 'PRD', 1, 10,"
        " 500, 7, 'C1', 0, 0, 0, kaldo.pkg_kaldo_get_empresa(), null, 1, 100, 20, 0, 0, 'S',"
        " null)");
    EXPECT_TRUE(refused.contains("CTB_ONLINE")) << refused.toStdString();
    EXPECT_TRUE(refused.contains("C1")) << refused.toStdString();

    grava();
    const QString first = listed();
    // The box has to be listed when the other company of the pair is the one that looks. Which
    // company stands after the colon is left open here; the whole text is kept so that the second
    // fill can be compared with it.
    EXPECT_TRUE(first.startsWith("C1:")) << first.toStdString();
    grava();
    EXPECT_EQ(listed(), first) << "written again: replaced, not doubled";
    zera();
    EXPECT_EQ(listed(), QString()) << "the session's problems are cleared";
}

// ---------------------------------------------------------------------------
// Session flags read by data triggers
// ---------------------------------------------------------------------------

TEST_F(ServerRoutines, ReplicationModeAndCancellationFlagBelongToTheSession) {
    // Reads both flags of a connection as one text, replication mode first, such as 1/0. The
    // connection is a parameter because the test compares two sessions.
    const auto flags = [](Database& on) {
        return selectValue(on, "SELECT kaldo.pkg_rpl_replication_mode() || '/' ||"
                               " kaldo_pcp.pkg_lote_entrada_get_v_setando_expedido_cancelado()")
            .toString();
    };
    // A new session has to answer 0 for both. A null in either place would make the whole text
    // null, since || gives null as soon as one side is.
    EXPECT_EQ(flags(db()), "0/0");
    sql("SELECT KALDO.PKG_RPL_ENABLE_REPLICATION_MODE()");
    sql("SELECT kaldo_pcp.pkg_lote_entrada_set_v_setando_expedido_cancelado(1)");
    EXPECT_EQ(flags(db()), "1/1");

    QSqlDatabase otherConnection = testDb().openConnection(QStringLiteral("station2"));
    // Opened while both flags are on in the first session; reading 0/0 here shows that they are
    // not shared through the database.
    Database other(QStringLiteral("Station2"));
    other.attach(otherConnection);
    EXPECT_EQ(flags(other), "0/0");

    sql("SELECT KALDO.PKG_RPL_DISABLE_REPLICATION_MODE()");
    sql("SELECT kaldo_pcp.pkg_lote_entrada_set_v_setando_expedido_cancelado(0)");
    EXPECT_EQ(flags(db()), "0/0");

    // The weighing's nested block: an error inside it takes both back off.
    db().startTransaction();
    // The savepoint plays the nested block: what is set after it can be undone while the
    // transaction around it lives on and is committed at the end. The flags are switched on inside
    // it, so the rollback to the savepoint has to switch them off again without a call to the
    // disabling routines.
    execute(db(), "SAVEPOINT cancela_caixa");
    sql("SELECT KALDO.PKG_RPL_ENABLE_REPLICATION_MODE()");
    sql("SELECT kaldo_pcp.pkg_lote_entrada_set_v_setando_expedido_cancelado(1)");
    // The value x is not accepted for cancelado, which gives the error in the block. PostgreSQL
    // then refuses other statements in this transaction until it is rolled back, at least to the
    // savepoint, so the flags can be read only after the next line.
    EXPECT_THROW(execute(db(), "UPDATE kaldo_pcp.lote_entrada SET cancelado = 'x'"), DatabaseError);
    execute(db(), "ROLLBACK TO SAVEPOINT cancela_caixa");
    EXPECT_EQ(flags(db()), "0/0");
    db().commit();

    // The flag has two states, and a value outside them is refused instead of being stored. Null
    // counts as invalid too: it would be neither on nor off for whoever reads it.
    const struct {
        QVariant valor;
        const char* message;
    } invalid[] = {
        {2, "Valor 2 inválido para v_setando_expedido_cancelado: use 0 ou 1."},
        {kNull, "Valor (nulo) inválido para v_setando_expedido_cancelado: use 0 ou 1."},
    };
    for (const auto& c : invalid) {
        SCOPED_TRACE(c.valor.toString().toStdString());
        EXPECT_EQ(refusal("SELECT kaldo_pcp.pkg_lote_entrada_set_v_setando_expedido_cancelado(:V)",
                          {{"V", c.valor}}),
                  c.message);
    }
}

// ---------------------------------------------------------------------------
// Hours between two moments (carcass maturation)
// ---------------------------------------------------------------------------

TEST_F(ServerRoutines, WholeHoursBetweenTwoMoments) {
    // Makes a timestamp parameter from an ISO text, so the cases can be read as plain dates.
    const auto at = [](const char* text) {
        return QVariant(QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate));
    };
    // Whole hours, cut and not rounded: from the 10th at 08:00 to the 11th at 20:30 are 36.5
    // hours, which gives 36, and 59 minutes 59 seconds give 0. The February case crosses the end
    // of a month without a leap day, so noon to noon is 24; the December case crosses the year. An
    // unknown moment gives null, not 0.
    const struct {
        QVariant fechamento, abertura;
        QVariant horas;
    } cases[] = {
        {at("2026-12-10T08:00:00"), at("2026-12-11T20:30:00"), 36},
        {at("2026-12-11T20:30:00"), at("2026-12-10T08:00:00"), 36}, // order does not matter
        {at("2026-12-10T00:00:00"), at("2026-12-11T23:59:59"), 47}, // short of 48: still 47
        {at("2026-12-10T08:00:00"), at("2026-12-10T08:59:59"), 0},
        {at("2026-02-28T12:00:00"), at("2026-03-01T12:00:00"), 24},
        {at("2026-12-31T18:00:00"), at("2027-01-02T06:00:00"), 36},
        {kNull, at("2026-12-10T08:00:00"), kNull},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.fechamento.toString() + " -> " + c.abertura.toString()).toStdString());
        const QVariant horas =
            value("SELECT KALDO.HORAS(KALDO.DIFERENCA_DATA_HORA(:FECHAMENTO, :ABERTURA)) horas",
                  {{"FECHAMENTO", c.fechamento}, {"ABERTURA", c.abertura}});
        // Compared before the value because a null converts to 0, and 0 is a genuine result in one
        // of the cases.
        EXPECT_EQ(horas.isNull(), c.horas.isNull());
        if (!c.horas.isNull()) {
            EXPECT_DOUBLE_EQ(horas.toDouble(), c.horas.toDouble());
        }
    }
}

// ---------------------------------------------------------------------------
// Production orders: situation, start and stop, shifts
// ---------------------------------------------------------------------------

TEST_F(ServerRoutines, SituationOfAnOrderTableThroughStartsAndStops) {
    // Order 1 is entered with situation A and order 2 with C; neither has a history of hours yet.
    // Order 1 goes through the steps below, order 2 serves for the concluded state.
    cadastraPlanta();
    run({"INSERT INTO kaldo_pcp.tabela_pcp (id_tabela_pcp, id_linha_producao, situacao)"
         " VALUES (1, 100, 'A'), (2, 100, 'C')"});
    // Joins the answers of two routines into one text: the word for the order's situation and,
    // after the slash, the first letter of the situation of its history. Both use the one bound
    // :ID.
    const auto situacao = [this](int id) {
        return value("SELECT "
                     "substr(KALDO_PCP.PKG_HISTORICO_HORAS_TABELA_PCP_SITUACAO_TABELA_PCP(:ID),"
                     " 1, 30) || '/' || substr(KALDO_PCP.PKG_HISTORICO_HORAS_TABELA_PCP_SITUACAO_"
                     "HISTORICO(:ID), 1, 1)",
                     {{"ID", id}})
            .toString();
    };
    EXPECT_EQ(situacao(1), "Programada/P");
    // The two orders differ only in their stored situation, so the word Concluída comes from
    // there, while the letter P says that no hours have been recorded.
    EXPECT_EQ(situacao(2), "Concluída/P");

    // Each call switches the named part over: E the entry, S the output, A both. The letter after
    // the slash tells what runs: A both, S only the output, E only the entry, D neither. From A,
    // stopping the entry gives S, starting it again A, stopping the output E, stopping the entry
    // D, and starting the output S. Every step builds on the one before, so the order of the rows
    // must stay. Once started, the order remains Iniciada even while nothing runs.
    const struct {
        const char* tipo;
        const char* after;
    } steps[] = {
        {"A", "Iniciada/A"},                      // entry and output start
        {"E", "Iniciada/S"},                      // deboning entry finished, output goes on
        {"E", "Iniciada/A"},                      // entry again
        {"S", "Iniciada/E"}, {"E", "Iniciada/D"}, // nothing runs
        {"S", "Iniciada/S"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.tipo);
        // The reason is passed on every call, also when the call starts something. The check after
        // the loop therefore looks only at periods that have an end.
        execute(
            db(),
            "SELECT kaldo_pcp.pkg_historico_horas_tabela_pcp_ativa_desativa(:p_id_tabela_pcp,"
            " :p_motivo_parada, :tipo)",
            {{"p_id_tabela_pcp", 1}, {"p_motivo_parada", "Produção Finalizada"}, {"tipo", s.tipo}});
        EXPECT_EQ(situacao(1), s.after);
    }
    // Periods stopped carry the reason, the login and the end.
    EXPECT_EQ(value("SELECT string_agg(DISTINCT motivo_parada || '/' || usuario, ',')"
                    "  FROM kaldo_pcp.historico_horas_tabela_pcp"
                    " WHERE id_tabela_pcp = 1 AND data_fim IS NOT NULL")
                  .toString(),
              "Produção Finalizada/postgres");
    EXPECT_LE(secondsAgo(value("SELECT max(data_fim) FROM kaldo_pcp.historico_horas_tabela_pcp")),
              5);

    // Each call breaks one rule. Order 2 exists but is concluded, so it cannot be started again.
    // Order 99 does not exist, and all three routines have to say so rather than answer null. The
    // type X is tried on order 1, which is otherwise fit for the call, so the message can only be
    // about the type.
    const struct {
        const char* statement;
        const char* message;
    } refused[] = {
        {"SELECT kaldo_pcp.pkg_historico_horas_tabela_pcp_ativa_desativa(2, null, 'E')",
         "A ordem de produção 2 está concluída e não pode ser ativada."},
        {"SELECT kaldo_pcp.pkg_historico_horas_tabela_pcp_ativa_desativa(99, 'x', 'E')",
         "Ordem de produção (tabela PCP) 99 não cadastrada."},
        {"SELECT kaldo_pcp.pkg_historico_horas_tabela_pcp_ativa_desativa(1, 'x', 'X')",
         "Tipo \"X\" inválido para ativar ou desativar a ordem de produção: use E (entrada), S "
         "(saída) ou A (entrada e saída)."},
        {"SELECT kaldo_pcp.pkg_historico_horas_tabela_pcp_situacao_tabela_pcp(99)",
         "Ordem de produção (tabela PCP) 99 não cadastrada."},
        {"SELECT kaldo_pcp.pkg_historico_horas_tabela_pcp_situacao_historico(99)",
         "Ordem de produção (tabela PCP) 99 não cadastrada."},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.statement);
        EXPECT_EQ(refusal(QString::fromUtf8(r.statement)), QString::fromUtf8(r.message));
    }
    EXPECT_EQ(situacao(1), "Iniciada/S") << "a refusal changes nothing";
}

TEST_F(ServerRoutines, OrderTablesShownInTheCurrentShift) {
    cadastraPlanta();
    // Shifts placed around the server's clock: M runs now, N does not, and W
    // runs now over midnight (it ends before it starts) whatever the hour.
    run({"INSERT INTO kaldo_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao)"
         " VALUES (200, 1, 'Sem turnos')",
         "INSERT INTO kaldo_pcp.turno_linha_producao (id_linha_producao, turno, hora_inicio,"
         " hora_fim) VALUES"
         " (100, 'M', (localtime - interval '1 hour')::time, (localtime + interval '1 "
         "hour')::time),"
         " (100, 'N', (localtime + interval '2 hour')::time, (localtime + interval '3 "
         "hour')::time),"
         " (100, 'W', (localtime - interval '1 hour')::time, (localtime - interval '2 "
         "hour')::time)",
         "INSERT INTO kaldo_pcp.tabela_pcp (id_tabela_pcp, id_linha_producao) VALUES"
         " (1, 100), (2, 100), (3, 100), (4, 100), (5, 200)",
         "INSERT INTO kaldo_pcp.tabela_pcp_turno (id_tabela_pcp, turno) VALUES"
         " (1, 'M'), (2, 'N'), (4, 'W'), (4, 'N'), (5, 'N')"});
    // The answer has three values: 1 shown, 0 hidden, and null when there is nothing to judge by,
    // because the line has no shifts or no order is given. Order 4 is planned for W and N, and one
    // running shift is enough. Order 3 has no shift assigned and is therefore shown. Order 2
    // appears twice: hidden for the type M, shown for T, which does not look at the shift.
    const struct {
        QVariant tabela, linha;
        const char* tipo;
        QVariant shown;
        const char* what;
    } cases[] = {
        {1, 100, "M", 1, "planned for the shift that runs now"},
        {2, 100, "M", 0, "planned for another shift"},
        {3, 100, "M", 1, "planned for no shift"},
        {4, 100, "M", 1, "one of its shifts runs now, over midnight"},
        {5, 200, "M", kNull, "the line has no shifts"},
        {2, 100, "T", 1, "every shift"},
        {kNull, 100, "M", kNull, "no order table"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The mixed case of the name makes no difference: PostgreSQL folds unquoted names to lower
        // case, so this is the same routine as in the refusals below.
        const QVariant shown =
            value("SELECT kaldo_pcp.pkg_linha_producao_visualizaOpTurno(:TABELA, :LINHA, :TIPO)",
                  {{"TABELA", c.tabela}, {"LINHA", c.linha}, {"TIPO", c.tipo}});
        // A null would convert to 0 and look like a hidden order, so it is compared on its own.
        EXPECT_EQ(shown.isNull(), c.shown.isNull());
        if (!c.shown.isNull()) {
            EXPECT_EQ(shown.toInt(), c.shown.toInt());
        }
    }
    // An order or line that is given but not registered is refused, unlike the null order above,
    // which is answered with null. In each call the other arguments are valid, so the message
    // belongs to the one that is wrong.
    const struct {
        const char* statement;
        const char* message;
    } refused[] = {
        {"SELECT kaldo_pcp.pkg_linha_producao_visualizaopturno(99, 100, 'M')",
         "Ordem de produção (tabela PCP) 99 não cadastrada."},
        {"SELECT kaldo_pcp.pkg_linha_producao_visualizaopturno(1, 999, 'M')",
         "Linha de produção 999 não cadastrada."},
        {"SELECT kaldo_pcp.pkg_linha_producao_visualizaopturno(1, 100, 'Z')",
         "Tipo \"Z\" inválido para a visualização por turno: use M (turno atual) ou T (todos os "
         "turnos)."},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.statement);
        EXPECT_EQ(refusal(QString::fromUtf8(r.statement)), QString::fromUtf8(r.message));
    }
}

// ---------------------------------------------------------------------------
// Stock movements and box numbers
// ---------------------------------------------------------------------------

TEST_F(ServerRoutines, StockMovementOfABox) {
    cadastraPlanta();
    // Box 1 is stored with weight 10 and 2 pieces. These are the values the entry on reversal has
    // to fall back on, and they differ from the 12.5 and 3 passed for the write-off, so the source
    // of each figure can be told from the result.
    run({"INSERT INTO kaldo_mat.tipo_movimentacao (id_tipo_movimentacao, descricao,"
         " especie_relacionada) VALUES (7, 'Produção', 'PRD')",
         "INSERT INTO kaldo_ven.produto (sequencial_produto, codigo_produto, descricao)"
         " VALUES (500, '500', 'Traseiro')",
         "INSERT INTO kaldo_pcp.lote_entrada (id_lote_entrada, numero_caixa, id_linha_producao,"
         " codigo_almoxarifado, sequencial_produto, peso, quantidade, tipo_movimento,"
         " especie_movimento) VALUES (1, 'C1', 100, 10, 500, 10, 2, 7, 'PRD')"});
    // The company is not bound but fetched inside the statement from the session. Without a
    // company that inner call is refused, and with it the whole movement; this is the first thing
    // checked below.
    const QString call = QStringLiteral(
        "SELECT kaldo_pcp.pkg_lote_entrada_incluir_conta_corrente(kaldo.sysdate(),"
        " :especie_movimento, :ID_LOTE_ENTRADA, :peso, :sequencial_produto, :tipo_movimento,"
        " :numero_caixa, 0, 0, 0, kaldo.pkg_kaldo_get_empresa(), :id_parametro_lote,"
        " :quantidade, :id_linha_producao, :codigo_almoxarifado, 0, 0, :operacao, null)");
    const auto binds = [](QVariant box, QVariant peso, QVariant quantidade, QVariant caixa,
                          QVariant almox, QVariant produto, QVariant tipo, const char* operacao) {
        return Binds{
            {"especie_movimento", "PRD"},    {"ID_LOTE_ENTRADA", box},   {"peso", peso},
            {"sequencial_produto", produto}, {"tipo_movimento", tipo},   {"numero_caixa", caixa},
            {"id_parametro_lote", kNull},    {"quantidade", quantidade}, {"id_linha_producao", 100},
            {"codigo_almoxarifado", almox},  {"operacao", operacao}};
    };
    EXPECT_EQ(refusal(call, binds(1, 10, 1, "C1", 10, 500, 7, "S")),
              "Empresa da sessão não definida.");
    sql("SELECT kaldo.pkg_kaldo_set_empresa(1)");

    // Write-off of a composite box with the weighing's values.
    execute(db(), call, binds(1, 12.5, 3, "C1", 10, 500, 7, "S"));
    // Entry of the box on reversal, its own weight and pieces when none are given.
    execute(db(), call, binds(1, kNull, kNull, kNull, 10, 500, 7, "E"));

    // One text for each movement, the fields divided by | and the movements by commas, in the
    // order in which they were posted. concat_ws leaves nulls out, which would shift the fields
    // behind them; the coalesce keeps a place for the weighing, which these movements do not have.
    const QString posted =
        value("SELECT string_agg(concat_ws('|', operacao, codigo_empresa, especie_movimento,"
              " tipo_movimento, id_lote_entrada, sequencial_produto, id_linha_producao,"
              " codigo_almoxarifado, quantidade, quantidade2, historico, usuario,"
              " coalesce(id_pesagem_desossa, 0)), ',' ORDER BY id_conta_corrente_produto)"
              "  FROM kaldo_ven.conta_corrente_produto")
            .toString();
    // The first movement shows the 12.5 and 3 that were passed. The second was called with nulls
    // for weight, pieces and box number and took 10, 2 and C1 from the box itself.
    EXPECT_EQ(posted, "S|1|PRD|7|1|500|100|10|12.500|3.000|C1|postgres|0,"
                      "E|1|PRD|7|1|500|100|10|10.000|2.000|C1|postgres|0");
    EXPECT_LE(secondsAgo(value("SELECT min(data_movimento) FROM kaldo_ven.conta_corrente_produto")),
              5);

    // Each set differs from a valid write-off, binds(1, 10, 1, C1, 10, 500, 7, S), in one value,
    // so the message can be traced to it. Box 0 is treated like any unknown box and not as no box.
    // Warehouse 20 exists but belongs to company 2, while the session works for company 1;
    // warehouse 30 does not exist at all.
    const struct {
        Binds binds;
        const char* message;
    } refused[] = {
        {binds(999, 10, 1, "C1", 10, 500, 7, "S"), "Caixa (lote de entrada) 999 não encontrada."},
        {binds(0, 10, 1, "C1", 10, 500, 7, "S"), "Caixa (lote de entrada) 0 não encontrada."},
        {binds(1, 10, 1, "C1", 10, 500, 7, "X"),
         "Operação \"X\" inválida para o estoque: use E (entrada) ou S (saída)."},
        {binds(1, 10, 1, "C1", 20, 500, 7, "S"),
         "O almoxarifado 20 pertence à empresa 2, não à empresa 1 do movimento."},
        {binds(1, 10, 1, "C1", 30, 500, 7, "S"), "Almoxarifado 30 não cadastrado."},
        {binds(1, 10, 1, "C1", 10, 999, 7, "S"), "Produto 999 não cadastrado."},
        {binds(1, 10, 1, "C1", 10, 500, 99, "S"), "Tipo de movimento 99 não cadastrado."},
        {binds(1, -1, 1, "C1", 10, 500, 7, "S"),
         "Peso inválido (-1) para o movimento da caixa C1."},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.message);
        EXPECT_EQ(refusal(call, r.binds), QString::fromUtf8(r.message));
    }
    // The write-off and the entry from above are still the only movements, so each refusal came
    // before anything was posted or took its posting back.
    EXPECT_EQ(value("SELECT string_agg(operacao, ',' ORDER BY id_conta_corrente_produto)"
                    "  FROM kaldo_ven.conta_corrente_produto")
                  .toString(),
              "S,E")
        << "refused movements post nothing";
}

TEST_F(ServerRoutines, NewBoxNumbers) {
    cadastraPlanta();
    run({"INSERT INTO kaldo_fis.empresa (codigo_empresa, razao_social) VALUES (3, 'Três')",
         "INSERT INTO kaldo_pcp.linha_producao (id_linha_producao, codigo_empresa, descricao)"
         " VALUES (5, 3, 'Sem fábrica')"});
    // The next number is 123 in each case. Without a picture, or with a blank one, it is filled to
    // eight digits: 00000123. The picture ###### drops the leading zeros, and 00 is too short but
    // does not cut the number. With the company printed, three digits follow: for a box the line's
    // factory code, 007, or without one the number of the line, 005; for a receipt the company,
    // 001 or 003.
    const struct {
        const char* what;
        int empresa;
        // Three states: nullopt writes no parameter row for the company, nullptr writes a row
        // whose picture is null, and a text writes a row with that picture.
        std::optional<const char*> formato; // nullopt: company without label numbering
        int imprimeEmpresa;
        QVariant linha;
        const char* caixa;    // of the line
        const char* recepcao; // of a receipt of the line's company
    } cases[] = {
        {"no numbering parameters", 1, std::nullopt, 0, 100, "00000123", "00000123"},
        {"no picture, company printed", 1, nullptr, 1, 100, "00000123007", "00000123001"},
        {"blank picture", 1, "  ", 0, 100, "00000123", "00000123"},
        {"optional digits", 1, "######", 0, 100, "123", "123"},
        {"short picture", 1, "00", 0, 100, "123", "123"},
        {"line without factory code", 3, "000000", 1, 5, "000123005", "000123003"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the row of the current case may be present. The first case depends on this most,
        // since it needs a company without any parameters.
        sql("DELETE FROM kaldo_pcp.parametro_numero_etiqueta");
        if (c.formato) {
            execute(db(),
                    "INSERT INTO kaldo_pcp.parametro_numero_etiqueta (codigo_empresa,"
                    " formato_numero_caixa, imprime_empresa) VALUES (:E, :F, :I)",
                    {{"E", c.empresa},
                     {"F", *c.formato ? QVariant(QString::fromUtf8(*c.formato)) : kNull},
                     {"I", c.imprimeEmpresa}});
        }
        // setval marks 122 as used, so the next number drawn is 123. It is repeated before the
        // second routine because both draw from the same sequence: otherwise the receipt would get
        // 124.
        sql("SELECT setval('kaldo_pcp.sq_numero_caixa', 122)");
        EXPECT_EQ(value("SELECT KALDO_PCP.PKG_LOTE_ENTRADA_GERA_NUMERO_CAIXA(:LINHA)",
                        {{"LINHA", c.linha}})
                      .toString(),
                  c.caixa);
        sql("SELECT setval('kaldo_pcp.sq_numero_caixa', 122)");
        EXPECT_EQ(value("SELECT KALDO_VEN.PKG_ITEM_RECEPCAO_PRODUTO_GERA_NUMERO_CAIXA(:EMPRESA)",
                        {{"EMPRESA", c.empresa}})
                      .toString(),
                  c.recepcao);
    }

    // Box and receipt numbers come from one sequence: never the same twice.
    const QString a = value("SELECT KALDO_PCP.PKG_LOTE_ENTRADA_GERA_NUMERO_CAIXA(100)").toString();
    const QString b =
        value("SELECT KALDO_VEN.PKG_ITEM_RECEPCAO_PRODUTO_GERA_NUMERO_CAIXA(1)").toString();
    const QString c = value("SELECT KALDO_PCP.PKG_LOTE_ENTRADA_GERA_NUMERO_CAIXA(100)").toString();
    // Two box numbers and a receipt number, drawn in turn without resetting the sequence. If each
    // routine counted for itself, a box and a receipt could carry the same number.
    EXPECT_NE(a, b);
    EXPECT_NE(a, c);
    EXPECT_NE(b, c);

    sql("UPDATE kaldo_pcp.parametro_numero_etiqueta SET formato_numero_caixa = repeat('0', 30)");
    sql("SELECT setval('kaldo_pcp.sq_numero_caixa', 122)");
    // These calls must not use up a number: the check after them still expects 123 in its message,
    // and the sequence is set only once, before them. A null line is refused like an unknown one.
    const struct {
        const char* statement;
        const char* message;
    } refused[] = {
        {"SELECT kaldo_pcp.pkg_lote_entrada_gera_numero_caixa(999)",
         "Linha de produção 999 não cadastrada."},
        {"SELECT kaldo_pcp.pkg_lote_entrada_gera_numero_caixa(null)",
         "Linha de produção (nula) não cadastrada."},
        {"SELECT kaldo_ven.pkg_item_recepcao_produto_gera_numero_caixa(999)",
         "Empresa 999 não cadastrada."},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.statement);
        EXPECT_EQ(refusal(QString::fromUtf8(r.statement)), QString::fromUtf8(r.message));
    }
    // A picture that makes the number longer than a box number may be.
    EXPECT_EQ(refusal("SELECT kaldo_pcp.pkg_lote_entrada_gera_numero_caixa(5)"),
              "O número de caixa " + QString(27, u'0') + "123005"
                  + " passa de 30 caracteres: revise o formato do número de caixa da empresa 3.");
}

// ---------------------------------------------------------------------------
// Orders and pallets
// ---------------------------------------------------------------------------

class ServerRoutinesOrderLots : public ServerRoutines {
protected:
    // Item 50 has the order-lot rows 1, 2 and 4; item 60 has row 3.
    void SetUp() override {
        // The stored sums are wrong from the start, so a row that is recalculated can be told from
        // one that is not. Row 1 has boxes 1, 2 and the cancelled 3. Row 2, about to be deleted,
        // has box 4 in stock and box 5 already shipped. Row 4 has only the cancelled box 6, and
        // row 3, of the other item, has box 7.
        run({"INSERT INTO kaldo_ven.item_pedido_lote (id_item_pedido_lote,"
             " sequencial_item_pedido, peso, quantidade) VALUES"
             " (1, 50, 0, 0), (2, 50, 60, 2), (3, 60, 5, 5), (4, 50, 77, 7)",
             "INSERT INTO kaldo_pcp.lote_entrada (id_lote_entrada, id_item_pedido_lote, peso,"
             " quantidade, cancelado, expedido) VALUES"
             " (1, 1, 10, 1, 0, 0), (2, 1, 15, 2, 0, 0), (3, 1, 100, 1, 1, 0),"
             " (4, 2, 30, 1, 0, 0), (5, 2, 30, 1, 0, 1),"
             " (6, 4, 40, 1, 1, 0),"
             " (7, 3, 8, 1, 0, 0)"});
        // The receipt merge deletes the order-lot row of a box, then updates the item.
        sql("DELETE FROM KALDO_VEN.ITEM_PEDIDO_LOTE WHERE id_item_pedido_lote = 2");
        // The row is deleted first and the item updated afterwards, for item 50 only. The tests
        // below look at the state after both steps, so they say what the pair does together.
        execute(db(), "SELECT KALDO_VEN.PKG_ITEM_PEDIDO_LOTE_ATUALIZA_ITEM_PEDIDO(:ITEM)",
                {{"ITEM", 50}});
    }
    QString row(int id) {
        // Weight and pieces as stored, in one text such as 25.000/3.000. If either were null the
        // whole text would be empty, so a sum over no boxes has to be written as zero to pass.
        return value("SELECT peso || '/' || quantidade FROM kaldo_ven.item_pedido_lote"
                     " WHERE id_item_pedido_lote = :ID",
                     {{"ID", id}})
            .toString();
    }
    QVariant reserva(int box) {
        // The order-lot row for which a box is reserved; null means that the box is free for
        // another order.
        return value("SELECT id_item_pedido_lote FROM kaldo_pcp.lote_entrada"
                     " WHERE id_lote_entrada = :ID",
                     {{"ID", box}});
    }
};

TEST_F(ServerRoutinesOrderLots, RowsTakeTheirBoxesAndDeletedRowsReleaseThem) {
    // Boxes 1 and 2 give 10 + 15 = 25 and 1 + 2 = 3 pieces. The cancelled box 3, with its weight
    // of 100, is not in the sum.
    EXPECT_EQ(row(1), "25.000/3.000") << "its boxes, not the cancelled one";
    // Box 7 of this row weighs 8, yet the row still says 5 and 5: the update was asked for item
    // 50, and item 60 is not corrected along the way.
    EXPECT_EQ(row(3), "5.000/5.000") << "another item's row is left alone";
    EXPECT_TRUE(reserva(4).isNull()) << "box of the deleted row released";
    // The reference of box 5 outlives row 2, which no longer exists. Code that follows
    // id_item_pedido_lote therefore has to expect a number without a row behind it when the box
    // has been shipped.
    EXPECT_EQ(reserva(5).toInt(), 2) << "a shipped box keeps its order";
    EXPECT_EQ(reserva(1).toInt(), 1);
    EXPECT_EQ(refusal("SELECT KALDO_VEN.PKG_ITEM_PEDIDO_LOTE_ATUALIZA_ITEM_PEDIDO(null)"),
              "Item do pedido não informado.");
}

TEST_F(ServerRoutinesOrderLots, ARowWithoutBoxesInStockWeighsNothing) {
    // The row was entered with 77 and 7, so the zeros prove that it was calculated again and not
    // skipped for want of boxes.
    EXPECT_EQ(row(4), "0.000/0.000") << "its only box was cancelled";
}

TEST_F(ServerRoutines, DismantlePallet) {
    // Pallet 2 holds one box of each kind: 3 in stock, 4 shipped, 5 cancelled, and 6, whose flags
    // are null. Pallet 1 holds a box in stock and a cancelled one, so that taking off every box
    // differs from taking off only those that left stock.
    run({"INSERT INTO kaldo_pcp.pallet (id_pallet) VALUES (1), (2)",
         "INSERT INTO kaldo_pcp.lote_entrada (id_lote_entrada, id_pallet, cancelado, expedido)"
         " VALUES (1, 1, 0, 0), (2, 1, 1, 0), (3, 2, 0, 0), (4, 2, 0, 1), (5, 2, 1, 0),"
         " (6, 2, NULL, NULL)"});
    // The boxes still on a pallet, in order of their ids; an empty text when none is left.
    const auto onPallet = [this](int pallet) {
        return value("SELECT string_agg(id_lote_entrada::text, ',' ORDER BY id_lote_entrada)"
                     "  FROM kaldo_pcp.lote_entrada WHERE id_pallet = :P",
                     {{"P", pallet}})
            .toString();
    };
    // The time of dismantling, null as long as the pallet is in use.
    const auto stamp = [this](int pallet) {
        return value("SELECT data_desmontagem FROM kaldo_pcp.pallet WHERE id_pallet = :P",
                     {{"P", pallet}});
    };

    // 0: only the boxes that left stock; the pallet still holds the others.
    execute(db(), "SELECT kaldo_pcp.pkg_pallet_desmontar_pallet(:ID_PALLET, 0)",
            {{"ID_PALLET", 2}});
    // The shipped box 4 and the cancelled box 5 are taken off. Box 6 stays with box 3: null flags
    // count as neither cancelled nor shipped.
    EXPECT_EQ(onPallet(2), "3,6");
    EXPECT_TRUE(stamp(2).isNull());

    // 1: every box; the pallet is stamped dismantled by the login.
    execute(db(), "SELECT KALDO_PCP.PKG_PALLET_DESMONTAR_PALLET(:ID_PALLET , 1)",
            {{"ID_PALLET", 1}});
    // Type 1 takes off box 1, which is in stock, as well as the cancelled box 2. Only now does the
    // pallet get its time and login; the partial call on pallet 2 gave it neither.
    EXPECT_EQ(onPallet(1), QString());
    EXPECT_LE(secondsAgo(stamp(1)), 5);
    EXPECT_EQ(
        value("SELECT usuario_desmontagem FROM kaldo_pcp.pallet WHERE id_pallet = 1").toString(),
        "postgres");
    EXPECT_EQ(onPallet(2), "3,6") << "another pallet is left alone";

    // The last call names pallet 2, which exists, so it is refused for its type alone.
    const struct {
        const char* statement;
        const char* message;
    } refused[] = {
        {"SELECT kaldo_pcp.pkg_pallet_desmontar_pallet(9, 1)", "Pallet 9 não cadastrado."},
        {"SELECT kaldo_pcp.pkg_pallet_desmontar_pallet(null, 1)", "Pallet (nulo) não cadastrado."},
        {"SELECT kaldo_pcp.pkg_pallet_desmontar_pallet(2, 2)",
         "Tipo 2 inválido para desmontar o pallet: use 1 (todas as caixas) ou 0 (só as que "
         "saíram do estoque)."},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.statement);
        EXPECT_EQ(refusal(QString::fromUtf8(r.statement)), QString::fromUtf8(r.message));
    }
}

// ---------------------------------------------------------------------------
// Products
// ---------------------------------------------------------------------------

TEST_F(ServerRoutines, PackagingTareOfAProduct) {
    // embalagem_individual counts for each piece, embalagem_coletiva for each box. Product 2 has
    // neither, and product 3 has a negative entry for the piece.
    run({"INSERT INTO kaldo_ven.produto (sequencial_produto, codigo_produto, descricao,"
         " embalagem_individual, embalagem_coletiva) VALUES"
         " (1, '1', 'Picanha', 0.2, 1.5), (2, '2', 'Sem embalagem', NULL, NULL),"
         " (3, '3', 'Embalagem errada', -0.5, 0.1)"});
    // The result is the weight plus pieces times the individual packaging plus boxes times the
    // collective one. For product 1 that gives 10 + 2 × 0.2 + 1 × 1.5 = 11.9, and with weight 0
    // the bare tare, 4 × 0.2 + 1.5 = 2.3. Packaging that is null counts as 0. For product 3 the
    // sum is -0.5 + 0.1 = -0.4, and it is not raised to zero.
    const struct {
        int produto;
        double peso, pecas, caixas;
        double expected;
    } cases[] = {
        {1, 0, 1, 1, 1.7},   // the station's tare of one piece in one box
        {1, 0, 4, 1, 2.3},   // four pieces in a box
        {1, 10, 0, 0, 10},   // a weight without packaging
        {1, 10, 2, 1, 11.9}, // gross weight
        {2, 0, 1, 1, 0},     // no packaging registered
        {3, 0, 1, 1, -0.4},  // wrongly registered packaging shows below zero
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.produto);
        EXPECT_DOUBLE_EQ(
            value(
                "SELECT kaldo_ven.peso_bruto_produto(:S, :PESO, :p_qtd_pc, :p_qtd_cx)"
                " tara_total",
                {{"S", c.produto}, {"PESO", c.peso}, {"p_qtd_pc", c.pecas}, {"p_qtd_cx", c.caixas}})
                .toDouble(),
            c.expected);
    }
    EXPECT_EQ(refusal("SELECT kaldo_ven.peso_bruto_produto(9, 0, 1, 1)"),
              "Produto 9 não cadastrado.");
}

TEST_F(ServerRoutines, ProductsQuarteredAutomatically) {
    // Product 500 has an active rule, 501 a rule that is switched off, and 502 none. The
    // configuration row is needed as well: the query below joins CONFIG_KALDO and asks for the
    // value X, so without that row it would give no result for any product.
    run({"INSERT INTO kaldo_ven.produto (sequencial_produto, codigo_produto, descricao) VALUES"
         " (500, '500', 'Traseiro'), (501, '501', 'Dianteiro'), (502, '502', 'Picanha')",
         "INSERT INTO kaldo_pcp.regra_quarteio_automatico (sequencial_produto, tipo_peca, ativo)"
         " VALUES (500, 1, 1), (501, 3, 0)",
         "INSERT INTO kaldo.config_kaldo (id, gerar_estoque_abate) VALUES (1, 'X')"});
    const struct {
        const char* codigo;
        int expected;
    } cases[] = {{"500", 1}, {"501", 0}, {"502", 0}};
    // A rule that is switched off and a missing rule give the same answer, 0. A product that does
    // not exist is something else and is refused, as the check after the loop shows.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(
            value("SELECT kaldo_pcp.pkg_regra_quarteio_automatico_PRODUTO_QUARTEIO_AUTOMATICO("
                  "PR.SEQUENCIAL_PRODUTO) quarteio_automatico"
                  "  FROM KALDO_VEN.PRODUTO PR, KALDO.CONFIG_KALDO C"
                  " WHERE PR.CODIGO_PRODUTO = :CODIGO_PRODUTO AND C.GERAR_ESTOQUE_ABATE = 'X'",
                  {{"CODIGO_PRODUTO", c.codigo}})
                .toInt(),
            c.expected);
    }
    EXPECT_EQ(
        refusal("SELECT kaldo_pcp.pkg_regra_quarteio_automatico_produto_quarteio_automatico(9)"),
        "Produto 9 não cadastrado.");
}

// ---------------------------------------------------------------------------
// Automatic quartering
// ---------------------------------------------------------------------------

class ServerRoutinesQuartering : public ServerRoutines {
protected:
    // Carcass 42 of slaughter lot 1 (destined to UE), side B finally destined
    // to CH. Products: 500 rule with piece 1; 501 rule without piece, family
    // 'PA' (9); 502 no rule, family forequarter (3).
    void SetUp() override {
        // A product reaches its family through its material: 501 by material 1 to family PA with
        // reference 9, 502 by material 2 to the family with reference 3. Product 500 has no
        // material, so only its rule can give it a piece type. The slaughter record 42 leads to
        // carcass 777, and its final procedence is set for side B alone, so side A has to take the
        // destination of lot 1.
        cadastraPlanta();
        run({"INSERT INTO kaldo_pec.destino_abate (id_destino_abate, sigla, descricao) VALUES"
             " (1, 'UE', 'União Europeia'), (2, 'CH', 'Chile')",
             "INSERT INTO kaldo_pec.lote_abate (id_lote_abate, id_destino_abate) VALUES (1, 1)",
             "INSERT INTO kaldo_pec.registro_abate (id_registro_abate, id_carcaca_pesagem,"
             " id_lote_abate, data_abate, procedencia_final_b) VALUES"
             " (42, 777, 1, '2026-12-10', 2), (43, 778, 1, '2026-12-11', NULL)",
             "INSERT INTO kaldo_mat.material (codigo_material, descricao) VALUES"
             " (1, 'PA'), (2, 'Dianteiro')",
             "INSERT INTO kaldo_pcp.familia (id_familia, descricao, referencia_rastreabilidade)"
             " VALUES (1, 'PA', 9), (2, 'Dianteiro', 3)",
             "INSERT INTO kaldo_pcp.familia_materia_prima (id_familia, codigo_material)"
             " VALUES (1, 1), (2, 2)",
             "INSERT INTO kaldo_ven.produto (sequencial_produto, codigo_produto, descricao,"
             " codigo_material) VALUES (500, '500', 'Traseiro', NULL), (501, '501', 'PA', 1),"
             " (502, '502', 'Dianteiro', 2)",
             "INSERT INTO kaldo_pcp.regra_quarteio_automatico (sequencial_produto, tipo_peca)"
             " VALUES (500, 1), (501, NULL)"});
    }
    // The weighing's quarter and its box, as the station writes them before
    // completing the quarter.
    void quarteiaComoAEstacao(int id, QVariant registro, QVariant banda, int produto,
                              QVariant tipoPeca, bool comCaixa = true) {
        // One id serves for the quarter and its box. The quarter is written without a carcass, and
        // the box without slaughter date, procedence and line; completa has to fill these in. With
        // comCaixa false the quarter stays without a box, which one of the refusals needs.
        execute(db(),
                "INSERT INTO Kaldo_Pcp.Quarteio (id_quarteio, codigo_almoxarifado,"
                " sequencial_produto, id_carcaca_pesagem, data_movimentacao, peso, tara,"
                " usuario_criacao, id_linha_producao, forma_pesagem, tipo_peca, id_registro_abate,"
                " banda, origem) VALUES (:ID, 10, :PRODUTO, NULL, kaldo.sysdate(), 50, -1,"
                " session_user, 100, 'Q', :TIPO_PECA, :REGISTRO, :BANDA, 'D')",
                {{"ID", id},
                 {"PRODUTO", produto},
                 {"TIPO_PECA", tipoPeca},
                 {"REGISTRO", registro},
                 {"BANDA", banda}});
        if (!comCaixa)
            return;
        execute(db(),
                "INSERT INTO kaldo_pcp.lote_entrada (id_lote_entrada, numero_caixa, data_producao,"
                " sequencial_produto, peso, quantidade, codigo_almoxarifado, quarteio, desossa,"
                " origem, data_etiqueta) VALUES (:ID, :CAIXA, current_date, :PRODUTO, 50, 1,"
                " 10, 1, 1, 'QA', kaldo.sysdate())",
                {{"ID", id}, {"CAIXA", QStringLiteral("Q%1").arg(id)}, {"PRODUTO", produto}});
        // The quarter is written before its box, so the link between them can be set only now,
        // when both exist.
        execute(db(), "UPDATE kaldo_pcp.quarteio SET id_lote_entrada = :ID WHERE id_quarteio = :ID",
                {{"ID", id}});
    }
    void completa(QVariant registro, QVariant banda, int quarteio, QVariant produto) {
        // The routine under test. It expects the quarter to be written already, normally with its
        // box, so quarteiaComoAEstacao has to come first. A refusal throws here and fails the
        // test; the tests of refusals call the routine through refusal instead.
        execute(db(),
                "SELECT KALDO_PCP.PKG_QUARTEIO_GERAR_QUARTEIO_AUTOMATICO(:id_registro_abate,"
                " :banda, :id_quarteio, :sequencial_produto)",
                {{"id_registro_abate", registro},
                 {"banda", banda},
                 {"id_quarteio", quarteio},
                 {"sequencial_produto", produto}});
    }
    QString quarter(int id) {
        // Slaughter record, side, product, piece type and carcass. concat_ws leaves out nulls, so
        // a field that was not filled makes the text shorter and the comparison fails.
        return value("SELECT concat_ws('|', id_registro_abate, banda, sequencial_produto,"
                     " tipo_peca, id_carcaca_pesagem) FROM kaldo_pcp.quarteio"
                     " WHERE id_quarteio = :ID",
                     {{"ID", id}})
            .toString();
    }
    QString box(int id) {
        // Slaughter date, procedence, product and line of the box, again without the nulls. Just
        // after the station has written it, only the product would appear here.
        return value("SELECT concat_ws('|', data_abate, procedencia, sequencial_produto,"
                     " id_linha_producao) FROM kaldo_pcp.lote_entrada WHERE id_lote_entrada = :ID",
                     {{"ID", id}})
            .toString();
    }
};

TEST_F(ServerRoutinesQuartering, CompletesTheQuarterAndItsBox) {
    const struct {
        int banda;
        const char* quarter;
        const char* box;
    } sides[] = {
        // Side A without a final procedence: the slaughter lot's destination.
        {1, "42|1|500|1|777", "2026-12-10|1|500|100"},
        // Side B: its final procedence.
        {2, "42|2|500|1|777", "2026-12-10|2|500|100"},
    };
    int id = 0;
    for (const auto& s : sides) {
        SCOPED_TRACE(s.banda);
        ++id;
        quarteiaComoAEstacao(id, 42, s.banda, 500, 1);
        completa(42, s.banda, id, 500);
        EXPECT_EQ(quarter(id), s.quarter);
        EXPECT_EQ(box(id), s.box);
    }
}

TEST_F(ServerRoutinesQuartering, PieceTypeOfTheQuarter) {
    // Three sources, tried in this order: the station, the quartering rule, the family. In the
    // first case the station's 1 wins over the 3 that the family of product 502 would give.
    // Product 501 has a rule, but without a piece, so the search goes on to its family PA, whose
    // reference 9 is stored as 2. Product 502 has no rule and ends with the 3 of its family.
    const struct {
        const char* what;
        int produto;
        QVariant tipoPeca; // as the station wrote it
        int expected;
    } cases[] = {
        {"the station's piece type", 502, 1, 1},
        {"the quartering rule's", 500, kNull, 1},
        {"rule without piece: the family's, 'PA' counted as 2", 501, kNull, 2},
        {"no rule: the family's", 502, kNull, 3},
    };
    int id = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ++id;
        // The side alternates with the id: 1 + id % 2 gives 2, 1, 2, 1 for the four cases.
        quarteiaComoAEstacao(id, 43, 1 + id % 2, c.produto, c.tipoPeca);
        completa(43, 1 + id % 2, id, c.produto);
        EXPECT_EQ(
            value("SELECT tipo_peca FROM kaldo_pcp.quarteio WHERE id_quarteio = :ID", {{"ID", id}})
                .toInt(),
            c.expected);
        // Later cases reuse the carcass side: reverse this quarter.
        sql("UPDATE kaldo_pcp.quarteio SET data_estorno = kaldo.sysdate()");
    }
}

// The station writes piece type 0 when the label gave none.
TEST_F(ServerRoutinesQuartering, StationsPieceTypeZeroMeansNone) {
    // Product 500 with 0 has to end like product 500 with null in the cases above: the 0 must not
    // be kept as a piece type, and the rule's 1 takes its place.
    quarteiaComoAEstacao(1, 43, 1, 500, 0);
    completa(43, 1, 1, 500);
    EXPECT_EQ(value("SELECT tipo_peca FROM kaldo_pcp.quarteio WHERE id_quarteio = 1").toInt(), 1)
        << "the quartering rule's piece";
}

TEST_F(ServerRoutinesQuartering, RefusesWhatDoesNotMatch) {
    // Quarter 1 is completed and serves as the one that is already there. Quarter 4 is written
    // without record and side, so that the unknown record 99 can be tried on it: on quarter 1 the
    // call would also disagree with the quarter's own record 42.
    quarteiaComoAEstacao(1, 42, 1, 500, 1);
    completa(42, 1, 1, 500);
    quarteiaComoAEstacao(2, 42, 1, 500, 1);        // the same carcass side and piece again
    quarteiaComoAEstacao(3, 42, 2, 500, 1, false); // no box yet
    quarteiaComoAEstacao(4, kNull, kNull, 500, 1);
    // Each row breaks one rule, and two of them also fix the order of the checks. Product 999 is
    // reported as unknown, not as different from the quarter's 500, and side 3 as invalid, not as
    // different from side 1. Quarter 2 agrees with its own data and is refused because quarter 1
    // is active for the same record, side and piece.
    const struct {
        QVariant registro, banda;
        int quarteio;
        QVariant produto;
        const char* message;
    } refused[] = {
        {42, 1, 99, 500, "Quarteio 99 não encontrado."},
        {42, 2, 3, 500, "O quarteio 3 ainda não tem caixa (lote de entrada)."},
        {42, 1, 1, 501, "O quarteio 1 é do produto 500, não do produto 501."},
        {42, 1, 1, 999, "Produto 999 não cadastrado."},
        {43, 1, 1, 500, "O quarteio 1 é do registro de abate 42, não do registro 43."},
        {42, 2, 1, 500, "O quarteio 1 é da banda 1, não da banda 2."},
        {42, 3, 1, 500, "Banda 3 inválida: use 1 ou 2."},
        {42, 1, 2, 500, "Já existe quarteio ativo do registro de abate 42, banda 1, peça 1."},
        {99, 1, 4, 500, "Registro de abate 99 não encontrado."},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.message);
        EXPECT_EQ(refusal("SELECT kaldo_pcp.pkg_quarteio_gerar_quarteio_automatico(:R, :B, :Q, :P)",
                          {{"R", r.registro}, {"B", r.banda}, {"Q", r.quarteio}, {"P", r.produto}}),
                  QString::fromUtf8(r.message));
    }
    EXPECT_EQ(quarter(1), "42|1|500|1|777") << "refusals change nothing";
}

TEST_F(ServerRoutinesQuartering, ReversalRemovesTheBoxesOfReversedQuarters) {
    // Each quarter has the box of the same number. Quarters 1 and 2 agree in record, side and
    // origin, and both boxes have a stock movement, so the test can see that the reversal takes
    // only what belongs to the reversed one. Quarters 3 and 4 differ from quarter 1 in one point
    // each, the side or the origin.
    run({"INSERT INTO kaldo_pcp.lote_entrada (id_lote_entrada, numero_caixa, codigo_almoxarifado)"
         " VALUES (1, 'Q1', 10), (2, 'Q2', 10), (3, 'Q3', 10), (4, 'Q4', 10)",
         "INSERT INTO kaldo_ven.conta_corrente_produto (codigo_empresa, operacao,"
         " id_lote_entrada, sequencial_produto, codigo_almoxarifado, quantidade)"
         " VALUES (1, 'E', 1, 500, 10, 50), (1, 'E', 2, 500, 10, 50)",
         "INSERT INTO kaldo_pcp.quarteio (id_quarteio, id_lote_entrada, id_registro_abate, banda,"
         " sequencial_produto, origem) VALUES"
         " (1, 1, 42, 1, 500, 'D'),"   // the one reversed now
         " (2, 2, 42, 1, 500, 'D'),"   // live
         " (3, 3, 42, 2, 500, 'D'),"   // the other side
         " (4, 4, 42, 1, 500, 'H')"}); // not made at the deboning station
    // Reversed before: the other side's quarter and the one of origin 'H'.
    sql("UPDATE kaldo_pcp.quarteio SET data_estorno = kaldo.sysdate() WHERE id_quarteio IN (3, 4)");
    // As the reversal of the weighing does it: stamp the quarter, then undo.
    execute(db(),
            "UPDATE kaldo_pcp.quarteio SET data_estorno = :data_estorno,"
            " usuario_estorno = :usuario_estorno"
            " WHERE id_quarteio = :id_quarteio AND origem NOT IN ('H', 'A', 'P')",
            {{"data_estorno", value("SELECT kaldo.sysdate()")},
             {"usuario_estorno", "postgres"},
             {"id_quarteio", 1.0}});
    // The routine is told the slaughter record and the side, not the quarter. It finds its work by
    // the reversal stamp, which is why the quarter has to be stamped before this call: quarter 2
    // has the same record and side but no stamp, and is left alone.
    execute(db(),
            "SELECT KALDO_PCP.PKG_QUARTEIO_ESTORNAR_QUARTEIO_AUTOMATICO(:ID_REGISTRO_ABATE,"
            " :BANDA)",
            {{"ID_REGISTRO_ABATE", 42}, {"BANDA", 1}});

    // Quarter 1 has lost the link to its box but is still there. Quarter 2 is live, 3 is on the
    // other side, and 4 has the origin H; the last two keep their boxes although they carry a
    // stamp.
    EXPECT_EQ(value("SELECT string_agg(id_quarteio || ':' || coalesce(id_lote_entrada::text, '-'),"
                    " ',' ORDER BY id_quarteio) FROM kaldo_pcp.quarteio")
                  .toString(),
              "1:-,2:2,3:3,4:4");
    EXPECT_EQ(value("SELECT string_agg(numero_caixa, ',' ORDER BY id_lote_entrada)"
                    "  FROM kaldo_pcp.lote_entrada")
                  .toString(),
              "Q2,Q3,Q4");
    // The movement of box 1 went with the box. The one left belongs to box 2.
    EXPECT_EQ(value("SELECT string_agg(id_lote_entrada::text, ',')"
                    "  FROM kaldo_ven.conta_corrente_produto")
                  .toString(),
              "2");
    EXPECT_FALSE(
        value("SELECT data_estorno FROM kaldo_pcp.quarteio WHERE id_quarteio = 1").isNull())
        << "the quarter stays as a reversed record";
}

TEST_F(ServerRoutinesQuartering, ReversalRefusals) {
    // Both quarters carry the reversal stamp already, so the routine would go on to remove their
    // boxes. Box Q5 is marked as shipped, and box Q6 is named by a deboning weighing: two reasons
    // for which a box has to stay.
    run({"INSERT INTO kaldo_pcp.tabela_pcp (id_tabela_pcp, id_linha_producao) VALUES (1, 100)",
         "INSERT INTO kaldo_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp,"
         " codigo_empresa, data) VALUES (10, 1, 1, current_date)",
         "INSERT INTO kaldo_pcp.lote_entrada (id_lote_entrada, numero_caixa, expedido) VALUES"
         " (5, 'Q5', 1), (6, 'Q6', 0)",
         "INSERT INTO kaldo_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, peso,"
         " id_lote_entrada) VALUES (1, 10, 20, 6)",
         "INSERT INTO kaldo_pcp.quarteio (id_quarteio, id_lote_entrada, id_registro_abate, banda,"
         " origem, data_estorno) VALUES (5, 5, 42, 1, 'D', kaldo.sysdate()),"
         " (6, 6, 43, 2, 'D', kaldo.sysdate())"});
    // The records 42 and 43 keep the two reasons apart, so each call meets just one of the boxes.
    const struct {
        QVariant registro, banda;
        const char* message;
    } refused[] = {
        {42, 1, "A caixa Q5 do quarteio 5 já foi expedida: o quarteio não pode ser estornado."},
        {43, 2, "A caixa Q6 do quarteio 6 ainda tem pesagens de desossa: estorne-as primeiro."},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.message);
        EXPECT_EQ(refusal("SELECT kaldo_pcp.pkg_quarteio_estornar_quarteio_automatico(:R, :B)",
                          {{"R", r.registro}, {"B", r.banda}}),
                  QString::fromUtf8(r.message));
    }
    // What a box label or a weighing without label gives names no carcass:
    // nothing to undo, and no refusal that would stop the weighing's reversal.
    const struct {
        // An unknown record, a side that does not exist, and nulls in each place. The routine that
        // completes a quarter refuses record 99 and side 3; this one has to accept them quietly.
        QVariant registro, banda;
    } semCarcaca[] = {{99, 1}, {kNull, 1}, {42, 3}, {42, kNull}, {kNull, kNull}};
    for (const auto& r : semCarcaca) {
        SCOPED_TRACE(r.registro.toString().toStdString() + "/" + r.banda.toString().toStdString());
        // The marker is what refusal returns when the server raised no error, so this comparison
        // demands that the call is accepted.
        EXPECT_EQ(refusal("SELECT kaldo_pcp.pkg_quarteio_estornar_quarteio_automatico(:R, :B)",
                          {{"R", r.registro}, {"B", r.banda}}),
                  QStringLiteral("<aceito>"));
    }
    EXPECT_EQ(value("SELECT string_agg(numero_caixa, ',' ORDER BY id_lote_entrada)"
                    "  FROM kaldo_pcp.lote_entrada")
                  .toString(),
              "Q5,Q6")
        << "refused reversals remove nothing";
}

// ---------------------------------------------------------------------------
// Slaughter: disqualified lots, by-products
// ---------------------------------------------------------------------------

TEST_F(ServerRoutines, DestinationForWhichASlaughterLotIsDisqualified) {
    // The way from a production order to its destination has several steps. Order 10 belongs to
    // table 1, whose item names sales order 1, which goes to destination 1, UE. Order 20 belongs
    // to table 2, whose item has no sales order, so no destination can be found for it.
    cadastraPlanta();
    // Order 10's OP table sells to UE; order 20's has no sales order. MI is the
    // domestic market. UE and CH disqualify anomaly 5, MI anomaly 6, UE lists
    // anomaly 7 without disqualifying.
    run({"INSERT INTO kaldo_pcp.tabela_pcp (id_tabela_pcp, id_linha_producao) VALUES (1, 100),"
         " (2, 100)",
         "INSERT INTO kaldo_pec.destino_abate (id_destino_abate, sigla, descricao,"
         " mercado_interno, tipo_destino) VALUES (1, 'UE', 'União Europeia', 0, 'E'),"
         " (2, 'MI', 'Mercado Interno', 1, 'D'), (3, 'CH', 'Chile', 0, 'E')",
         "INSERT INTO kaldo_ven.ordem_venda (id_ordem_venda, codigo_empresa, id_destino_abate)"
         " VALUES (1, 1, 1)",
         "INSERT INTO kaldo_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp,"
         " id_ordem_venda) VALUES (1, 1, 1), (2, 2, NULL)",
         "INSERT INTO kaldo_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp,"
         " codigo_empresa, data) VALUES (10, 1, 1, current_date), (20, 2, 1, current_date)",
         "INSERT INTO kaldo_pec.lote_abate (id_lote_abate) VALUES (1), (2), (3)",
         "INSERT INTO kaldo_pec.registro_abate (id_registro_abate, id_lote_abate) VALUES"
         " (41, 1), (42, 1), (43, 2), (44, 3)",
         "INSERT INTO kaldo_pec.destino_abate_motivo (id_destino_abate, codigo_anomalia,"
         " motivo_desclassificacao, desclassifica) VALUES (1, 5, 'Abscesso', 1),"
         " (3, 5, 'Abscesso', 1), (2, 6, 'Contusão', 1), (1, 7, 'Hematoma', 0)",
         "INSERT INTO kaldo_pec.historico_anomalia (id_registro_abate, banda, codigo_anomalia)"
         " VALUES (42, 'AB', 5), (43, 'A', 6), (43, 'AB', 7), (44, 'AB', 6)"});
    // Lot 1 has anomaly 5 on both sides, written AB. UE refuses it, which counts for order 10 but
    // not for order 20; CH refuses it too, but neither order sells there. Lot 2 has anomaly 6 on
    // side A alone, and anomaly 7 on both sides, which UE lists without disqualifying. Lot 3 has
    // anomaly 6 on both sides, and the domestic market refuses it whatever the order. Null means
    // that the lot may be used.
    const struct {
        QVariant lote, ordem;
        QVariant destino;
        const char* what;
    } cases[] = {
        {1, 10, "UE - União Europeia", "whole-carcass anomaly the order's destination refuses"},
        {1, 20, kNull, "only a destination the order does not sell to refuses it"},
        {2, 10, kNull, "one side only, or an anomaly that does not disqualify"},
        {3, 10, "MI - Mercado Interno", "the domestic market refuses it"},
        {3, 20, "MI - Mercado Interno", "the domestic market, for any order"},
        {kNull, 10, kNull, "no slaughter lot"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QVariant destino =
            value("SELECT kaldo_pec.desclassifica_destino_abate(:ID_LOTE_ABATE,"
                  ":ID_ORDEM_PRODUCAO) DESCLASSIFICA_LOTE",
                  {{"ID_LOTE_ABATE", c.lote}, {"ID_ORDEM_PRODUCAO", c.ordem}});
        // Compared apart from the text because a null and an empty text would both read as an
        // empty string.
        EXPECT_EQ(destino.isNull(), c.destino.isNull());
        EXPECT_EQ(destino.toString(), c.destino.toString());
    }
    // An unknown order or lot is refused. Answering null would read as a lot that may be used,
    // which is the answer kept for a lot that is not given at all.
    EXPECT_EQ(refusal("SELECT kaldo_pec.desclassifica_destino_abate(1, 99)"),
              "Ordem de produção 99 não cadastrada.");
    EXPECT_EQ(refusal("SELECT kaldo_pec.desclassifica_destino_abate(99, 10)"),
              "Lote de abate 99 não cadastrado.");
}

TEST_F(ServerRoutines, ByProductEntryOfAWeighing) {
    cadastraPlanta();
    run({"INSERT INTO kaldo_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, nome)"
         " VALUES (11, 1, 'Subprodutos')",
         "INSERT INTO kaldo_pcp.tabela_pcp (id_tabela_pcp, id_linha_producao) VALUES (1, 100)",
         "INSERT INTO kaldo_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp,"
         " codigo_empresa, data) VALUES (10, 1, 1, current_date)",
         "INSERT INTO kaldo_mat.tipo_movimentacao (id_tipo_movimentacao, descricao,"
         " especie_relacionada) VALUES (7, 'Capote', 'CPT')",
         "INSERT INTO kaldo_ven.produto (sequencial_produto, codigo_produto, descricao) VALUES"
         " (500, '500', 'Traseiro'), (501, '501', 'Capote'), (502, '502', 'Picanha')",
         "INSERT INTO kaldo_ven.produto_capote (sequencial_produto, sequencial_produto_capote,"
         " percentual, tipo_movimento) VALUES (500, 501, 12.5, 7)",
         "INSERT INTO kaldo_pec.pesagem_desossa (id_pesagem_desossa, id_ordem_producao, peso,"
         " sequencial_produto, data_movimento) VALUES"
         " (1, 10, 20.003, 500, '2026-12-14 10:00'), (2, 10, 20, 502, '2026-12-14 10:01')"});
    // Posts the by-product of one weighing. It is called several times for the same weighing to
    // show that the entry is replaced and not added again.
    const auto capote = [this](int pesagem) {
        execute(db(),
                "SELECT kaldo_pec.pkg_pesagem_desossa_inserir_registro_capote("
                ":p_id_pesagem_desossa)",
                {{"p_id_pesagem_desossa", pesagem}});
    };
    // All stock movements in the order of posting. The coalesce keeps the place of the box number,
    // which these entries do not have, since concat_ws would drop a null and shift the fields
    // behind it.
    const auto entries = [this] {
        return value(
                   "SELECT string_agg(concat_ws('|', id_pesagem_desossa, operacao,"
                   " codigo_empresa, sequencial_produto, quantidade, quantidade2,"
                   " codigo_almoxarifado, id_linha_producao, especie_movimento, tipo_movimento,"
                   " coalesce(id_lote_entrada, 0), to_char(data_movimento, 'YYYY-MM-DD HH24:MI')),"
                   " ',' ORDER BY id_conta_corrente_produto)"
                   "  FROM kaldo_ven.conta_corrente_produto")
            .toString();
    };

    // The share of weighing 1 is 20.003 × 0.125 = 2.500375, stored as 2.500 with one piece. The
    // time of the entry is that of the weighing, 10:00, and not the time of the call. The second
    // call adds nothing, because product 502 has no by-product, and it is not refused either.
    capote(1);
    capote(2); // a product without by-product
    // 12.5 % of 20.003 kg to the gram, in the line's production warehouse.
    EXPECT_EQ(entries(), "1|E|1|501|2.500|1.000|10|100|CPT|7|0|2026-12-14 10:00");
    capote(1); // again: replaced
    EXPECT_EQ(entries(), "1|E|1|501|2.500|1.000|10|100|CPT|7|0|2026-12-14 10:00");
    // A warehouse set on the by-product comes before the one of the line. The next call has to
    // move the entry from 10 to 11 while the rest of it stays the same.
    sql("UPDATE kaldo_ven.produto_capote SET codigo_almoxarifado = 11");
    capote(1);
    EXPECT_EQ(entries(), "1|E|1|501|2.500|1.000|11|100|CPT|7|0|2026-12-14 10:00");

    EXPECT_EQ(refusal("SELECT kaldo_pec.pkg_pesagem_desossa_inserir_registro_capote(99)"),
              "Pesagem 99 não encontrada.");
    // Both sources of the warehouse are emptied. With this first update alone the entry would go
    // back to the line's warehouse 10; only without either one is the by-product refused, and the
    // message names both places where the warehouse can be set.
    sql("UPDATE kaldo_ven.produto_capote SET codigo_almoxarifado = NULL");
    sql("UPDATE kaldo_pcp.linha_producao SET codigo_almoxarifado_producao = NULL");
    EXPECT_EQ(refusal("SELECT kaldo_pec.pkg_pesagem_desossa_inserir_registro_capote(1)"),
              "Almoxarifado do subproduto 501 não definido: informe-o no subproduto do produto "
              "500 ou na linha de produção 100.");
}

// ---------------------------------------------------------------------------
// Devices and layouts
// ---------------------------------------------------------------------------

TEST_F(ServerRoutines, SerialPortOfTheScaleIsStored) {
    run({"INSERT INTO kaldo_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'Um')",
         "INSERT INTO kaldo_pcp.parametro_balanca (id_parametro_balanca, codigo_empresa, estacao)"
         " VALUES (1, 1, 'ESTACAO1')",
         "INSERT INTO kaldo_pcp.parametro_balanca_item (id_parametro_balanca_item,"
         " id_parametro_balanca, porta) VALUES (5, 1, 'COM1'), (6, 1, 'COM2')"});
    // The id arrives as the real number 5.0 and has to find item 5. The port is stored without the
    // blanks around it, and item 6 of the same scale parameters keeps its COM2.
    execute(db(),
            "SELECT kaldo_pcp.pkg_parametro_balanca_item_setar_porta_serial_balanca("
            ":p_id_parametro_balanca_item, :p_porta)",
            {{"p_id_parametro_balanca_item", 5.0}, {"p_porta", " /dev/ttyUSB0 "}});
    EXPECT_EQ(value("SELECT string_agg(id_parametro_balanca_item || '=' || porta, ','"
                    " ORDER BY id_parametro_balanca_item) FROM kaldo_pcp.parametro_balanca_item")
                  .toString(),
              "5=/dev/ttyUSB0,6=COM2");

    // A port made of blanks is refused like a null, as nothing is left once the blanks are
    // removed. The last two rows use the existing item 5, so the message can only be about the
    // port.
    const struct {
        QVariant item, porta;
        const char* message;
    } refused[] = {
        {9, "COM3", "Balança (item de parâmetro de balança) 9 não cadastrada."},
        {kNull, "COM3", "Balança (item de parâmetro de balança) (nula) não cadastrada."},
        {5, "  ", "Porta serial da balança não informada."},
        {5, kNull, "Porta serial da balança não informada."},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.message);
        EXPECT_EQ(refusal("SELECT kaldo_pcp.pkg_parametro_balanca_item_setar_porta_serial_balanca("
                          ":I, :P)",
                          {{"I", r.item}, {"P", r.porta}}),
                  QString::fromUtf8(r.message));
    }
}

TEST_F(ServerRoutines, LayoutUseIsStamped) {
    run({"INSERT INTO kaldo_ven.layout_exp (id_layout_exp, descricao) VALUES (1, 'Caixa'),"
         " (2, 'Pallet')"});
    // Only the layout that was used gets the time: layout 1, passed as the real number 1.0. Layout
    // 2 has to stay without one, which the check below would miss if it looked at layout 1 alone.
    execute(db(), "SELECT kaldo_ven.pkg_layout_exp_setar_data_utilizacao(:id_layout_exp)",
            {{"id_layout_exp", 1.0}});
    EXPECT_LE(secondsAgo(value("SELECT data_utilizacao FROM kaldo_ven.layout_exp"
                               " WHERE id_layout_exp = 1")),
              5);
    EXPECT_TRUE(
        value("SELECT data_utilizacao FROM kaldo_ven.layout_exp WHERE id_layout_exp = 2").isNull());
    // An update that finds no row would pass without a word in SQL; the routine has to report the
    // unknown layout instead.
    EXPECT_EQ(refusal("SELECT kaldo_ven.pkg_layout_exp_setar_data_utilizacao(999)"),
              "Layout 999 não cadastrado.");
}

/*
 * Small ready-made statements that share no state except the connection passed in. Most build a
 * Query, run it and read the first row directly, which works without next() because an unmoved
 * cursor reads row 0. The Consulta functions stop before running, so that a caller can put the
 * statement in a Batch with others. The hand-over reader is the one with an order to keep: it
 * copies its rows first and deletes them afterwards.
 */
#include "SessionHelpers.h"

#include "Database.h"
#include "Error.h"
#include "Query.h"

#include "Statement.h"
#include <QStringList>

namespace desossa::db {

namespace {

const Statement kServerTime{"DataHoraServidor", "SELECT kaldo.sysdate() \"Data\""};
const Statement kCurrentUser{"UsuarioAtual", "select session_user \"USER\""};
const Statement kCurrentCompany{"EmpresaAtual", "select kaldo.pkg_kaldo_get_empresa() EMPRESA"};
const Statement kCompanyName{
    "NomeEmpresa", "select RAZAO_SOCIAL NOME from KALDO_FIS.EMPRESA WHERE Codigo_Empresa=:empresa"};
const Statement kNextValue{"ProximoSequencial", "SELECT nextval(:SEQUENCIA) SEQUENCIAL"};
const Statement kClearInList{"LimpaClausulaIn",
                             "DELETE FROM KALDO.CLAUSULA_IN WHERE CHAVE = :Chave"};
const Statement kStampLayout{
    "MarcaUsoLayout", "SELECT kaldo_ven.pkg_layout_exp_setar_data_utilizacao(:id_layout_exp)"};
// The order of n_value becomes the order of the parameter lines, and with duplicate names
// ParamList uses the earlier one.
const Statement kHandOverRows{
    "LeParametrosSessao",
    "select * from kaldo.kaldo_session where name like '*BDE*%' order by n_value"};
const Statement kHandOverDelete{"LeParametrosSessao.delete",
                                "delete from kaldo.kaldo_session where name like '*BDE*%'"};
// Session-private rows of sessions that have ended would pile up for ever.
const Statement kEndedSessions{"LeParametrosSessao.limpa",
                               "SELECT kaldo.limpa_sessoes_encerradas()"};

} // namespace

QDateTime DataHoraServidor(Database& db) {
    Query q = ConsultaDataHoraServidor(db);
    q.exec();
    return q.value(u"Data").toDateTime();
}

Query ConsultaDataHoraServidor(Database& db) {
    return Query(db, kServerTime);
}

QString UsuarioAtual(Database& db) {
    Query q(db, kCurrentUser);
    q.exec();
    return q.value(u"USER").toString();
}

int EmpresaAtual(Database& db) {
    Query q(db, kCurrentCompany);
    q.exec();
    return q.value(u"EMPRESA").toInt();
}

QString NomeEmpresa(Database& db, double codigoEmpresa) {
    // Zero and negative codes stand for all companies and are answered without asking the server.
    if (codigoEmpresa <= 0)
        return QStringLiteral("<Todas>");
    Query q(db, kCompanyName);
    q.bind(QStringLiteral("empresa"), codigoEmpresa);
    q.exec();
    return q.isEmpty() ? QString() : q.value(u"NOME").toString().toUpper();
}

QString buscaValorSql(const QString& table, const QString& column, const QString& keyColumn,
                      const QString& extraCondition) {
    // Identifiers cannot be sent as parameters, so they are joined into the text; only the key is
    // bound, under the placeholder name "1".
    QString sql = QStringLiteral("SELECT ") + column + QStringLiteral(" FROM ") + table
                  + QStringLiteral(" WHERE ") + keyColumn + QStringLiteral(" = :1");
    // The parentheses keep an OR inside the condition from escaping the key test: "A = 1 OR B = 2"
    // still applies only to rows with that key.
    if (!extraCondition.isEmpty())
        sql += QStringLiteral("\nAND (") + extraCondition + QLatin1Char(')');
    return sql;
}

QVariant BuscaValor(Database& db, const QString& table, const QString& column,
                    const QString& keyColumn, const QVariant& key, const QString& extraCondition) {
    Query q(db, buscaValorSql(table, column, keyColumn, extraCondition));
    // A number 12 is sent as "12", and the server reads it in the key column's type. A null key
    // stays NULL, which equals nothing, so no row is found.
    q.bind(QStringLiteral("1"), key.isNull() ? QVariant() : QVariant(key.toString()));
    q.exec();
    if (q.isEmpty())
        return {};
    return q.value(0);
}

QVariant BuscaConfig(Database& db, const QString& column) {
    Query q(db, QStringLiteral("SELECT ") + column + QStringLiteral(" FROM KALDO.CONFIG_KALDO"));
    q.exec();
    if (q.isEmpty())
        return {};
    int index = q.result().columnIndex(column);
    // An expression such as coalesce(x, 0) comes back under the function's name;
    // a single column is then the one asked for.
    if (index < 0 && q.result().columnCount() == 1)
        index = 0;
    // Reached when several columns came back and none has the requested name.
    if (index < 0) {
        throw Error(QStringLiteral("Campo %1 não encontrado em KALDO.CONFIG_KALDO.").arg(column));
    }
    return q.value(index);
}

double ProximoSequencial(Database& db, const QString& sequence) {
    try {
        Query q = ConsultaProximoSequencial(db, sequence);
        q.exec();
        return q.value(u"SEQUENCIAL").toDouble();
    } catch (const std::exception&) {
        // Every std::exception raised here reaches the caller as this one error, which names the
        // sequence.
        throw proximoSequencialRecusado(sequence);
    }
}

Query ConsultaProximoSequencial(Database& db, const QString& sequence) {
    Query q(db, kNextValue);
    // Trimmed here and in the error text, so padded names draw from, and report, the same
    // sequence.
    q.bind(QStringLiteral("SEQUENCIA"), sequence.trimmed());
    return q;
}

desossa::Error proximoSequencialRecusado(const QString& sequence) {
    return Error(QStringLiteral("Sequence ") + sequence.trimmed() + QStringLiteral(" não existe!"));
}

void LimpaClausulaIn(Database& db, int chave) {
    execute(db, kClearInList, {{QStringLiteral("Chave"), chave}});
}

void InsereClausulaIn(Database& db, int chave, const QVariant& value) {
    // Stays null for a value that cannot be stored, which the check after the switch relies on.
    // Each text also closes the column list with its parenthesis.
    const char* column = nullptr;
    QVariant dados; // the value's text form; the server converts it to the column's type
    if (value.isValid() && !value.isNull()) {
        switch (value.metaType().id()) {
        case QMetaType::Short:
        case QMetaType::Int:
        case QMetaType::UChar:
            column = "NUMERO ) ";
            dados = QString::number(value.toInt());
            break;
        case QMetaType::Float:
        case QMetaType::Double:
            column = "NUMERO ) ";
            // Plain digits without an exponent: 100000.0 is sent as "100000", not "1e+05".
            dados = QString::fromLatin1(serverNumber(value.toDouble()));
            break;
        case QMetaType::QDate:
        case QMetaType::QDateTime:
            column = "DATA )";
            // Kept as a date, so that binding writes it in ISO form.
            dados = value;
            break;
        case QMetaType::QString:
            column = "CARACTER ) ";
            dados = value.toString();
            break;
        case QMetaType::QByteArray:
            column = "CARACTER ) ";
            // Decoded to text first; bound as bytes it would be sent as binary bytea instead of
            // characters.
            dados = QString::fromUtf8(value.toByteArray());
            break;
        default:
            break;
        }
    }
    // Null values and types outside the switch, such as bool or qlonglong, stop here before
    // anything is sent.
    if (!column)
        throw Error(QStringLiteral("Tipo de dado inválido!"));
    const QString sql = QStringLiteral("INSERT INTO KALDO.CLAUSULA_IN ( CHAVE , ")
                        + QLatin1String(column) + QStringLiteral("VALUES ( :CHAVE , :DADOS )");
    execute(db, sql, {{QStringLiteral("CHAVE"), chave}, {QStringLiteral("DADOS"), dados}});
}

void MarcaUsoLayout(const QString& databaseName, double idLayoutExp) {
    Database& db = Database::require(databaseName);
    execute(db, kStampLayout, {{QStringLiteral("id_layout_exp"), idLayoutExp}});
}

QString LeParametrosSessao(Database& db) {
    Query q(db, kHandOverRows);
    q.exec();
    QStringList lines;
    // The column positions are looked up once, before the loop, instead of by name for each row.
    const int nameColumn = q.result().columnIndex(u"name");
    const int valueColumn = q.result().columnIndex(u"c_value");
    while (q.next()) {
        QString name = q.value(nameColumn).toString();
        // "*BDE*SERVER" becomes "SERVER", giving a line such as "SERVER=value".
        name.remove(QStringLiteral("*BDE*"), Qt::CaseSensitive);
        lines.append(name + QLatin1Char('=') + q.value(valueColumn).toString());
    }
    // The rows are already in client memory, so deleting them loses nothing. Both queries are
    // named variables because the batch keeps pointers to them until it has run.
    Query remove(db, kHandOverDelete);
    Query clean(db, kEndedSessions);
    Batch(db).add(remove).add(clean).exec();
    // The form that ParamList::fromText reads back; no rows give an empty string.
    return lines.join(QLatin1Char('\n'));
}

} // namespace desossa::db

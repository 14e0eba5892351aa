#pragma once

#include "Error.h"
#include "Query.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>

namespace desossa::db {

class Database;

// Short queries used all over the module. Each runs one statement on the given
// connection, copies out its result and keeps nothing between calls.

QDateTime DataHoraServidor(Database& db);
// The same read, to send with other statements; the answer is value(u"Data").
Query ConsultaDataHoraServidor(Database& db);
QString UsuarioAtual(Database& db);
int EmpresaAtual(Database& db);
QString NomeEmpresa(Database& db, double codigoEmpresa);

// Single value of `column` from `table` where `keyColumn` equals `key` (bound as
// text) and, when given, the extra condition holds. Table, column and condition
// are the module's own statement text, never operator input.
QVariant BuscaValor(Database& db, const QString& table, const QString& column,
                    const QString& keyColumn, const QVariant& key,
                    const QString& extraCondition = {});
// The statement BuscaValor runs, for callers and tests that need to see it.
QString buscaValorSql(const QString& table, const QString& column, const QString& keyColumn,
                      const QString& extraCondition);

QVariant BuscaConfig(Database& db, const QString& column);
double ProximoSequencial(Database& db, const QString& sequence);
// The same draw, to send with other statements; its value is value(0). A
// refusal of it is the one ProximoSequencial gives (proximoSequencialRecusado).
Query ConsultaProximoSequencial(Database& db, const QString& sequence);
desossa::Error proximoSequencialRecusado(const QString& sequence);

void LimpaClausulaIn(Database& db, int chave);
void InsereClausulaIn(Database& db, int chave, const QVariant& value);

void MarcaUsoLayout(const QString& databaseName, double idLayoutExp);

// The host's "*BDE*" hand-over rows as parameter lines; the rows are consumed.
QString LeParametrosSessao(Database& db);

} // namespace desossa::db

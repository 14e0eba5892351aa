#pragma once

#include "Database.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

struct pg_result;

namespace desossa::db {

// The rows a statement returned, copied out of the connection's buffers.
// Values convert from the server's types: integers to int/qlonglong, numeric and
// floating point to double, date to QDate, timestamp to QDateTime, bytea to
// QByteArray, anything else to QString; SQL NULL to a null QVariant of that type.
class Result {
public:
    Result() = default;
    explicit Result(pg_result* raw);

    int rowCount() const;
    int columnCount() const;
    QString columnName(int column) const;
    // Letter case is ignored; -1 when there is no such column.
    int columnIndex(QStringView name) const;
    QMetaType columnType(int column) const;
    bool isBinaryColumn(int column) const;

    QVariant value(int row, int column) const;
    QVariant value(int row, QStringView column) const;
    bool isNull(int row, int column) const;
    int rowsAffected() const { return m_rowsAffected; }

private:
    std::shared_ptr<pg_result> m_raw;
    int m_rowsAffected = 0;
};

// One statement on the module's connection, created for one use and freed after.
// Placeholders are ":NAME" (letter case ignored); every name takes one value.
class Query {
public:
    Query(Database& db, QString sql);

    Query& bind(const QString& name, const QVariant& value);
    // Runs the statement with the server's generic plan. For statements whose
    // planning costs more than running them; the session's own setting is put
    // back afterwards.
    Query& preferGenericPlan() {
        m_genericPlan = true;
        return *this;
    }
    // Runs the statement; throws DatabaseError when the server refuses it.
    Query& exec();
    // The statement as sent to the server, with the values bound now.
    Database::Call call() const;
    // Takes the server's answer to call(); throws DatabaseError on a refusal.
    void take(pg_result* raw);

    const Result& result() const { return m_result; }
    // Cursor over the result: next() moves to the first row on its first call.
    bool next();
    bool isEmpty() const { return m_result.rowCount() == 0; }
    QVariant value(int column) const;
    QVariant value(QStringView column) const;
    int rowsAffected() const { return m_result.rowsAffected(); }
    const QString& sql() const { return m_sql; }

private:
    Database& m_db;
    QString m_sql;
    QHash<QString, QVariant> m_binds;
    Result m_result;
    int m_row = -1;
    bool m_genericPlan = false;
};

// Statements sent to the server in one exchange and answered in order: for
// work that runs several statements one after the other, where each exchange
// costs a network round trip. Values are bound when a statement is added.
// A refusal is thrown once every answer is in; the statements after it did
// not run, and failedAt() tells which one it was.
class Batch {
public:
    explicit Batch(Database& db)
        : m_db(db) {}
    Batch& add(Query& query);
    void exec();
    int failedAt() const { return m_failedAt; }

private:
    Database& m_db;
    std::vector<Query*> m_queries;
    std::vector<Database::Call> m_calls;
    int m_failedAt = -1;
};

// A number as the server reads it for an integer, bigint or numeric parameter:
// plain digits with a decimal point, no exponent, no digit lost.
QByteArray serverNumber(double value);

// Runs sql with the given binds and returns the first column of the first row,
// or a null QVariant when there is no row.
QVariant selectValue(Database& db, const QString& sql,
                     const std::vector<std::pair<QString, QVariant>>& binds = {});

// Runs a statement that returns no rows of interest; returns the rows affected.
int execute(Database& db, const QString& sql,
            const std::vector<std::pair<QString, QVariant>>& binds = {});

} // namespace desossa::db

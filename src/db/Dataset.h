#pragma once

#include "Query.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace desossa::db {

class Database;

// Rows of a query held for a screen, with a current record and an edit buffer.
// Saving the buffer to the database is the screen's work; post() keeps it here.
class Dataset {
public:
    enum class State { Inactive, Browse, Edit, Insert };

    struct Field {
        QString name;
        QMetaType type;
        bool blob = false;
    };

    explicit Dataset(Database& db);
    ~Dataset();
    Dataset(const Dataset&) = delete;
    Dataset& operator=(const Dataset&) = delete;

    Database& database() const { return m_db; }
    void setSql(const QString& sql) { m_sql = sql; }
    const QString& sql() const { return m_sql; }
    void bind(const QString& name, const QVariant& value);
    // A value was bound to the name (any case).
    bool isBound(const QString& name) const;
    // See Query::preferGenericPlan.
    void setPreferGenericPlan(bool prefer) { m_genericPlan = prefer; }

    // Runs the statement; an error leaves the dataset closed and propagates.
    void open();
    // The statement with the dataset's values bound, to run with others;
    // open(result) takes its rows.
    Query query() const;
    // Fills the dataset from rows already fetched.
    void open(const Result& result);
    void close();
    bool isOpen() const { return m_state != State::Inactive; }
    State state() const { return m_state; }

    int rowCount() const { return static_cast<int>(m_rows.size()); }
    // -1 when there is no current record.
    int currentRow() const { return m_current; }
    bool setCurrentRow(int index);

    int fieldCount() const { return static_cast<int>(m_fields.size()); }
    const Field& field(int index) const { return m_fields.at(static_cast<size_t>(index)); }
    int fieldIndex(QStringView name) const;

    // Value of the current record, from the edit buffer while editing.
    QVariant value(int field) const;
    QVariant value(QStringView name) const { return value(fieldIndex(name)); }
    // Stored value of any row, regardless of the current record.
    QVariant rowValue(int row, int field) const;
    // Value as stored before the current edit.
    QVariant oldValue(int field) const;
    bool isModified(int field) const;

    // Statements that write the cached changes to the database. Each binds
    // the record's fields by name (:FIELD) and their stored values as :OLD_FIELD.
    struct UpdateStatements {
        QString insertSql;
        QString modifySql;
        QString deleteSql;
    };
    void setUpdateStatements(UpdateStatements statements) { m_update = std::move(statements); }
    // Changes posted or deleted since the last apply.
    bool hasCachedUpdates() const { return !m_cache.empty(); }
    // Writes the cached changes, in order, on the dataset's connection.
    void applyUpdates();
    // The changes reached the database: forget them.
    void commitUpdates();
    // Forgets the cached changes and brings back the rows as they were.
    void cancelUpdates();

    void edit();
    void insert();
    // Like insert(), but the record is posted after the last row.
    void append();
    void deleteCurrent();
    void setValue(int field, const QVariant& value);
    void setValue(QStringView name, const QVariant& value) { setValue(fieldIndex(name), value); }
    void post();
    void cancel();

private:
    using Row = std::vector<QVariant>;
    // A fetched row is converted from the server's text on first use: a
    // screen holding hundreds of weighings reads only the few it shows.
    struct Record {
        mutable Row values;
        mutable int source = -1; // row of m_result still to convert; -1 once converted
    };
    enum class Change { Insert, Modify, Delete };
    struct Cached {
        Change change;
        Row row;
        Row old;
    };
    void requireCurrent() const;
    void runUpdate(const QString& sql, const Cached& cached);
    Row emptyRow() const;
    const Row& row(int index) const;

    Database& m_db;
    QString m_sql;
    std::vector<std::pair<QString, QVariant>> m_binds;
    std::vector<Field> m_fields;
    Result m_result;
    std::vector<Record> m_rows;
    std::vector<Record> m_appliedRows; // rows as they were after the last apply
    std::vector<Cached> m_cache;
    UpdateStatements m_update;
    Row m_buffer;
    std::vector<bool> m_modified;
    State m_state = State::Inactive;
    bool m_genericPlan = false;
    bool m_appending = false;
    int m_current = -1;
};

// Whether the current record of the dataset holds changes not yet saved.
bool RegistroAlterado(const Dataset* dataset);

} // namespace desossa::db

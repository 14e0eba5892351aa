/*
 * Holds a fetched result in memory as rows with a current record, lets a caller change one record
 * at a time through a buffer, and queues the posted changes for later writing. open() fills the
 * rows and enters Browse; edit() or insert() prepares the buffer, setValue() changes it, and
 * post() moves it into the rows and the queue, while cancel() drops it. applyUpdates() runs the
 * queue against the database; commitUpdates() then accepts the rows as the new baseline, or
 * cancelUpdates() returns to the previous one.
 */
#include "Dataset.h"

#include "Database.h"
#include "Error.h"
#include "Query.h"

namespace desossa::db {

Dataset::Dataset(Database& db)
    : m_db(db) {
    m_db.registerDataset(this);
}

Dataset::~Dataset() {
    m_db.unregisterDataset(this);
}

// Names match in any case, so binding PESO after peso replaces the value instead of adding a
// second one. Bindings, like the SQL, survive close() and serve the next open().
void Dataset::bind(const QString& name, const QVariant& value) {
    for (auto& [n, v] : m_binds) {
        if (n.compare(name, Qt::CaseInsensitive) == 0) {
            v = value;
            return;
        }
    }
    m_binds.emplace_back(name, value);
}

bool Dataset::isBound(const QString& name) const {
    for (const auto& [n, v] : m_binds)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void Dataset::open() {
    close();
    Query q = query();
    q.exec();
    open(q.result());
}

Query Dataset::query() const {
    Query q(m_db, m_sql);
    for (const auto& [name, value] : m_binds)
        q.bind(name, value);
    if (m_genericPlan)
        q.preferGenericPlan();
    return q;
}

void Dataset::open(const Result& result) {
    close();
    const int columns = result.columnCount();
    for (int c = 0; c < columns; ++c)
        m_fields.push_back({result.columnName(c), result.columnType(c), result.isBinaryColumn(c)});
    m_result = result;
    const int rows = result.rowCount();
    m_rows.resize(static_cast<size_t>(rows));
    for (int r = 0; r < rows; ++r)
        m_rows[static_cast<size_t>(r)].source = r;
    // The baseline copies rows that are still unconverted. Each copy converts on its own from
    // m_result, so the result has to stay held until close().
    m_appliedRows = m_rows;
    m_state = State::Browse;
    m_current = m_rows.empty() ? -1 : 0;
}

void Dataset::close() {
    m_fields.clear();
    m_result = Result();
    m_rows.clear();
    m_appliedRows.clear();
    m_cache.clear();
    m_buffer.clear();
    m_modified.clear();
    m_state = State::Inactive;
    m_current = -1;
}

// The index must be valid, as it is not checked here. The reference points into m_rows, so
// inserting or erasing rows invalidates it.
const Dataset::Row& Dataset::row(int index) const {
    const Record& record = m_rows[static_cast<size_t>(index)];
    if (record.source >= 0) {
        const int columns = fieldCount();
        record.values.reserve(static_cast<size_t>(columns));
        for (int c = 0; c < columns; ++c)
            record.values.push_back(m_result.value(record.source, c));
        // Marks the record as converted; a second pass would append the columns again.
        record.source = -1;
    }
    return record.values;
}

bool Dataset::setCurrentRow(int index) {
    // Moving is refused during an edit because post() writes the buffer to m_current.
    if (m_state != State::Browse || index < 0 || index >= rowCount())
        return false;
    m_current = index;
    return true;
}

int Dataset::fieldIndex(QStringView name) const {
    for (size_t i = 0; i < m_fields.size(); ++i) {
        if (m_fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

QVariant Dataset::value(int field) const {
    if (field < 0 || field >= fieldCount())
        return {};
    if (m_state == State::Edit || m_state == State::Insert)
        return m_buffer[static_cast<size_t>(field)];
    if (m_current < 0)
        return {};
    return row(m_current)[static_cast<size_t>(field)];
}

QVariant Dataset::rowValue(int index, int field) const {
    if (index < 0 || index >= rowCount() || field < 0 || field >= fieldCount())
        return {};
    return row(index)[static_cast<size_t>(field)];
}

QVariant Dataset::oldValue(int field) const {
    if (field < 0 || field >= fieldCount() || m_current < 0 || m_state == State::Insert)
        return {};
    return row(m_current)[static_cast<size_t>(field)];
}

bool Dataset::isModified(int field) const {
    if (field < 0 || static_cast<size_t>(field) >= m_modified.size())
        return false;
    return m_modified[static_cast<size_t>(field)];
}

void Dataset::requireCurrent() const {
    if (m_state == State::Inactive)
        throw Error(QStringLiteral("O conjunto de dados não está aberto."));
}

// Gives nulls that carry the column types, so RegistroAlterado() sees an untouched new record as
// unchanged.
Dataset::Row Dataset::emptyRow() const {
    Row row;
    for (const Field& f : m_fields)
        row.emplace_back(f.type);
    return row;
}

void Dataset::edit() {
    requireCurrent();
    if (m_state != State::Browse)
        return;
    if (m_current < 0)
        throw Error(QStringLiteral("Não há registro para editar."));
    m_buffer = row(m_current);
    m_modified.assign(m_fields.size(), false);
    m_state = State::Edit;
}

void Dataset::insert() {
    requireCurrent();
    if (m_state != State::Browse)
        throw Error(QStringLiteral("Há uma alteração pendente no registro atual."));
    m_buffer = emptyRow();
    m_modified.assign(m_fields.size(), false);
    m_state = State::Insert;
    m_appending = false;
}

void Dataset::append() {
    insert();
    // insert() clears the flag, so it has to be set afterwards.
    m_appending = true;
}

void Dataset::setValue(int field, const QVariant& value) {
    if (m_state != State::Edit && m_state != State::Insert)
        throw Error(QStringLiteral("O registro não está em edição."));
    if (field < 0 || field >= fieldCount())
        throw Error(QStringLiteral("Campo inexistente."));
    m_buffer[static_cast<size_t>(field)] = value;
    m_modified[static_cast<size_t>(field)] = true;
}

void Dataset::post() {
    if (m_state == State::Edit) {
        // row() also forces the conversion before the values are overwritten; a record still
        // marked unconverted would later get the fetched columns appended to the posted ones.
        // Posting 12 over 10 and then 15 queues 12 with old 10 and 15 with old 12, so the old
        // values hold when the queue runs in order.
        m_cache.push_back({Change::Modify, m_buffer, row(m_current)});
        m_rows[static_cast<size_t>(m_current)].values = m_buffer;
    } else if (m_state == State::Insert) {
        // With five rows and current row 2, an inserted record takes index 2 and the row there
        // moves to 3; an appended one takes index 5.
        const int at = m_current < 0 || m_appending ? rowCount() : m_current;
        m_rows.insert(m_rows.begin() + at, Record{m_buffer, -1});
        m_cache.push_back({Change::Insert, m_buffer, {}});
        m_current = at;
    } else {
        return;
    }
    m_buffer.clear();
    m_modified.clear();
    m_state = State::Browse;
}

void Dataset::cancel() {
    if (m_state != State::Edit && m_state != State::Insert)
        return;
    m_buffer.clear();
    m_modified.clear();
    m_state = State::Browse;
}

void Dataset::deleteCurrent() {
    requireCurrent();
    cancel();
    if (m_current < 0)
        throw Error(QStringLiteral("Não há registro para excluir."));
    const Row deleted = row(m_current);
    m_cache.push_back({Change::Delete, deleted, deleted});
    m_rows.erase(m_rows.begin() + m_current);
    // Deleting the last of three rows moves the current record from 2 to 1; deleting a sole row
    // leaves -1.
    if (m_current >= rowCount())
        m_current = rowCount() - 1;
}

void Dataset::runUpdate(const QString& sql, const Cached& cached) {
    if (sql.isEmpty())
        throw Error(QStringLiteral("Não há comando para gravar esta alteração."));
    Query q(m_db, sql);
    // A field named Peso binds its new value as PESO and its stored one as OLD_PESO. A queued
    // insert has no old row, so it binds no OLD_ names.
    for (size_t i = 0; i < m_fields.size(); ++i) {
        const QString name = m_fields[i].name.toUpper();
        if (i < cached.row.size())
            q.bind(name, cached.row[i]);
        if (i < cached.old.size())
            q.bind(QStringLiteral("OLD_") + name, cached.old[i]);
    }
    q.exec();
}

// An error stops the run and leaves the queue whole, as does success. The caller settles it with
// commitUpdates() or cancelUpdates() once the outcome is known.
void Dataset::applyUpdates() {
    for (const Cached& cached : m_cache) {
        switch (cached.change) {
        case Change::Insert:
            runUpdate(m_update.insertSql, cached);
            break;
        case Change::Modify:
            runUpdate(m_update.modifySql, cached);
            break;
        case Change::Delete:
            runUpdate(m_update.deleteSql, cached);
            break;
        }
    }
}

void Dataset::commitUpdates() {
    m_cache.clear();
    m_appliedRows = m_rows;
}

void Dataset::cancelUpdates() {
    cancel();
    m_cache.clear();
    m_rows = m_appliedRows;
    // The index is kept, not the record: with three baseline rows and current row 4 it becomes 2.
    // If every row had been deleted, the -1 becomes 0 below.
    if (m_current >= rowCount())
        m_current = rowCount() - 1;
    if (m_current < 0 && rowCount() > 0)
        m_current = 0;
}

bool RegistroAlterado(const Dataset* dataset) {
    if (!dataset || !dataset->isOpen())
        return false;
    const Dataset::State state = dataset->state();
    if (state == Dataset::State::Browse && dataset->currentRow() < 0)
        return false;
    for (int i = 0; i < dataset->fieldCount(); ++i) {
        // A blob counts as changed once it is set, even to the same content; its values are not
        // compared.
        if (dataset->field(i).blob) {
            if (dataset->isModified(i))
                return true;
            continue;
        }
        if (state == Dataset::State::Edit) {
            // Comparing as text means that a value typed back to the original is no change, and
            // that null equals an empty string.
            if (dataset->value(i).toString() != dataset->oldValue(i).toString())
                return true;
        } else if (state == Dataset::State::Insert) {
            if (!dataset->value(i).isNull())
                return true;
        }
    }
    return false;
}

} // namespace desossa::db

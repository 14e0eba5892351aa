/*
 * Carries a statement from named binds to typed results over libpq. Query::call() rewrites the
 * text and turns the bound values into parameter arrays, the Database sends them, and take()
 * either stores the answer as a Result or throws. Batch does the same for several queries in one
 * exchange, sharing out the answers in the order of adding. Values travel as text both ways,
 * except byte arrays, which are sent in binary. A Result converts a field each time it is read, so
 * the server's answer stays in memory as long as a copy of the Result exists.
 */
#include "Query.h"

#include "Database.h"
#include "Error.h"
#include "Placeholders.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>
#include <QTimeZone>
#include <cmath>
#include <libpq-fe.h>

namespace desossa::db {

namespace {

// PostgreSQL's fixed type numbers for its built-in types, as PQftype reports them.
enum Oid : unsigned {
    BoolOid = 16,
    ByteaOid = 17,
    Int8Oid = 20,
    Int2Oid = 21,
    Int4Oid = 23,
    OidOid = 26,
    Float4Oid = 700,
    Float8Oid = 701,
    DateOid = 1082,
    TimeOid = 1083,
    TimestampOid = 1114,
    TimestamptzOid = 1184,
    NumericOid = 1700,
};

// Must agree with convert(): this type is given to NULL fields and that function builds the
// others, so a column keeps one type whether or not a row has a value.
QMetaType metaTypeFor(unsigned oid) {
    switch (oid) {
    case BoolOid:
        return QMetaType(QMetaType::Bool);
    case ByteaOid:
        return QMetaType(QMetaType::QByteArray);
    case Int8Oid:
        return QMetaType(QMetaType::LongLong);
    case Int2Oid:
    case Int4Oid:
        return QMetaType(QMetaType::Int);
    case OidOid:
        return QMetaType(QMetaType::UInt);
    case Float4Oid:
    case Float8Oid:
    case NumericOid:
        return QMetaType(QMetaType::Double);
    case DateOid:
        return QMetaType(QMetaType::QDate);
    case TimeOid:
        return QMetaType(QMetaType::QTime);
    case TimestampOid:
    case TimestamptzOid:
        return QMetaType(QMetaType::QDateTime);
    default:
        return QMetaType(QMetaType::QString);
    }
}

QTime parseTime(QStringView s) {
    // "HH:mm:ss[.ffffff]"
    if (s.size() < 8)
        return {};
    int ms = 0;
    if (s.size() > 9 && s.at(8) == QLatin1Char('.')) {
        // Padding before cutting keeps the scale: ".5" becomes "5000", then "500", so 500 ms.
        // Longer fractions are cut, not rounded: ".123456" gives 123 ms.
        const QString frac = (s.mid(9).toString() + QStringLiteral("000")).left(3);
        ms = frac.toInt();
    }
    return QTime(s.mid(0, 2).toInt(), s.mid(3, 2).toInt(), s.mid(6, 2).toInt(), ms);
}

QDateTime parseTimestamp(const char* text, int length, bool withZone) {
    // ISO output: "2026-12-15 08:30:00[.123456][+01[:30[:00]]]"
    const QString s = QString::fromLatin1(text, length);
    // Also turns away the server's word "infinity", which then reads as a null QDateTime.
    if (s.size() < 19)
        return {};
    QStringView rest = QStringView(s).mid(11);
    int offsetSeconds = 0;
    qsizetype sign = -1;
    if (withZone) {
        // The search starts after "HH:mm:ss", at index 8 of the time part, so a fraction is passed
        // over until the sign of the offset.
        for (qsizetype i = 8; i < rest.size(); ++i) {
            if (rest.at(i) == QLatin1Char('+') || rest.at(i) == QLatin1Char('-')) {
                sign = i;
                break;
            }
        }
    }
    if (sign >= 0) {
        const QList<QStringView> parts = rest.mid(sign + 1).split(QLatin1Char(':'));
        // The missing parts of a short offset count as zero: "+05:30" gives 5 * 3600 + 30 * 60 =
        // 19800 seconds, "-03" gives 10800 before the sign is applied.
        offsetSeconds =
            parts.value(0).toInt() * 3600 + parts.value(1).toInt() * 60 + parts.value(2).toInt();
        if (rest.at(sign) == QLatin1Char('-'))
            offsetSeconds = -offsetSeconds;
        rest = rest.left(sign);
    }
    const QDate date = QDate::fromString(s.left(10), Qt::ISODate);
    QDateTime dt(date, parseTime(rest));
    if (sign >= 0) {
        // The time is first fixed as an instant in the server's offset and then shown in local
        // time. Without an offset the digits are taken as local time unchanged.
        dt = QDateTime(date, parseTime(rest), QTimeZone(offsetSeconds));
        dt = dt.toLocalTime();
    }
    return dt;
}

QVariant convert(const char* text, int length, unsigned oid) {
    switch (oid) {
    case BoolOid:
        return QVariant(text[0] == 't');
    case ByteaOid: {
        size_t size = 0;
        // libpq allocates this buffer. The QByteArray copies it, so it can be released right
        // after.
        unsigned char* raw = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &size);
        QByteArray bytes(reinterpret_cast<const char*>(raw), static_cast<qsizetype>(size));
        PQfreemem(raw);
        return bytes;
    }
    case Int8Oid:
        // fromRawData wraps the field without copying, which is enough because the number is read
        // before the statement ends.
        return QVariant(QByteArray::fromRawData(text, length).toLongLong());
    case Int2Oid:
    case Int4Oid:
        return QVariant(QByteArray::fromRawData(text, length).toInt());
    case OidOid:
        return QVariant(QByteArray::fromRawData(text, length).toUInt());
    case Float4Oid:
    case Float8Oid:
    case NumericOid:
        return QVariant(QByteArray::fromRawData(text, length).toDouble());
    case DateOid:
        return QDate::fromString(QString::fromLatin1(text, length), Qt::ISODate);
    case TimeOid:
        return parseTime(QString::fromLatin1(text, length));
    case TimestampOid:
        return parseTimestamp(text, length, false);
    case TimestamptzOid:
        return parseTimestamp(text, length, true);
    default:
        return QString::fromUtf8(text, length);
    }
}

} // namespace

QByteArray serverNumber(double value) {
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    // Never an exponent: integer and bigint parameters refuse "1e+05". The
    // shortest digits that read back as the same double keep fractions whole.
    return QByteArray::number(value, 'f', QLocale::FloatingPointShortest);
}

namespace {

// Text form of a bound value, as the server reads it for an untyped parameter.
QByteArray textForm(const QVariant& v) {
    switch (v.metaType().id()) {
    case QMetaType::Bool:
        return v.toBool() ? "t" : "f";
    case QMetaType::Double:
    case QMetaType::Float:
        return serverNumber(v.toDouble());
    case QMetaType::QDate:
        return v.toDate().toString(Qt::ISODate).toLatin1();
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("HH:mm:ss.zzz")).toLatin1();
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        // Milliseconds are written only when there are some. No zone offset is written, so the
        // server receives the clock reading as the QDateTime shows it.
        return dt
            .toString(dt.time().msec() ? QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")
                                       : QStringLiteral("yyyy-MM-dd HH:mm:ss"))
            .toLatin1();
    }
    case QMetaType::QByteArray:
        // Raw bytes, not escaped text: call() marks this parameter as binary.
        return v.toByteArray();
    default:
        return v.toString().toUtf8();
    }
}

} // namespace

// Takes ownership of raw. Copies of the Result share it and the last one frees it with PQclear.
Result::Result(pg_result* raw)
    : m_raw(raw, PQclear) {
    if (raw) {
        const char* affected = PQcmdTuples(raw);
        // PQcmdTuples gives an empty string for commands that have no row count; that reads as 0.
        m_rowsAffected = affected && *affected ? QByteArray(affected).toInt() : 0;
    }
}

int Result::rowCount() const {
    return m_raw ? PQntuples(m_raw.get()) : 0;
}
int Result::columnCount() const {
    return m_raw ? PQnfields(m_raw.get()) : 0;
}

QString Result::columnName(int column) const {
    return m_raw ? QString::fromUtf8(PQfname(m_raw.get(), column)) : QString();
}

int Result::columnIndex(QStringView name) const {
    const int n = columnCount();
    for (int c = 0; c < n; ++c) {
        if (QString::fromUtf8(PQfname(m_raw.get(), c)).compare(name, Qt::CaseInsensitive) == 0)
            return c;
    }
    return -1;
}

QMetaType Result::columnType(int column) const {
    // Type number 0 matches no case in metaTypeFor, so without a result every column is a QString.
    return metaTypeFor(m_raw ? PQftype(m_raw.get(), column) : 0);
}

bool Result::isBinaryColumn(int column) const {
    return m_raw && PQftype(m_raw.get(), column) == ByteaOid;
}

bool Result::isNull(int row, int column) const {
    return !m_raw || PQgetisnull(m_raw.get(), row, column);
}

QVariant Result::value(int row, int column) const {
    // An unknown column name arrives here as -1 and gives an invalid QVariant, unlike SQL NULL,
    // which gives a null one that still has its column's type.
    if (!m_raw || row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return {};
    const unsigned oid = PQftype(m_raw.get(), column);
    if (PQgetisnull(m_raw.get(), row, column))
        return QVariant(metaTypeFor(oid));
    return convert(PQgetvalue(m_raw.get(), row, column), PQgetlength(m_raw.get(), row, column),
                   oid);
}

QVariant Result::value(int row, QStringView column) const {
    return value(row, columnIndex(column));
}

Query::Query(Database& db, QString sql)
    : m_db(db)
    , m_sql(std::move(sql)) {}

Query& Query::bind(const QString& name, const QVariant& value) {
    // Accepts ":name" and "name" alike. The key is upper-cased because toPositional() collects its
    // names that way and call() looks them up exactly.
    QString key = name.startsWith(QLatin1Char(':')) ? name.mid(1) : name;
    m_binds.insert(key.toUpper(), value);
    return *this;
}

namespace {

// The module runs the same few hundred statement texts over and over; each is
// rewritten once (the copy shares the rewritten text).
PositionalStatement positional(const QString& sql) {
    // One table per thread, so no lock is needed.
    static thread_local QHash<QString, PositionalStatement> rewritten;
    constexpr qsizetype kMaxRewritten = 1024;
    auto it = rewritten.constFind(sql);
    if (it != rewritten.constEnd())
        return *it;
    // The whole table is dropped when full. Callers hold their own copy, so statements already
    // handed out are not affected.
    if (rewritten.size() >= kMaxRewritten)
        rewritten.clear();
    return *rewritten.insert(sql, toPositional(sql));
}

} // namespace

// Builds parallel arrays with one entry per $n. Entry k belongs to the name at index k, that is
// $k+1, and a name used twice in the text fills one entry.
Database::Call Query::call() const {
    const PositionalStatement stmt = positional(m_sql);
    const auto count = static_cast<size_t>(stmt.names.size());
    Database::Call c;
    c.sql = stmt.text;
    // Sized once, before pointers into its elements are stored in c.values; growing it later could
    // leave those pointers dangling.
    c.storage.resize(count);
    c.values.assign(count, nullptr);
    c.lengths.assign(count, 0);
    c.formats.assign(count, 0);
    c.types.assign(count, 0);
    c.genericPlan = m_genericPlan;
    for (size_t k = 0; k < count; ++k) {
        const QString& name = stmt.names.at(static_cast<qsizetype>(k));
        const auto it = m_binds.constFind(name);
        // A name never bound is an error, while a name bound to a null value is sent as SQL NULL.
        // Extra binds that the text does not use are ignored.
        if (it == m_binds.constEnd()) {
            throw DatabaseError(QStringLiteral("Parâmetro :%1 sem valor no comando.").arg(name),
                                QString(), m_sql);
        }
        const QVariant& v = it.value();
        // The null pointer set above stays in place, and libpq sends that as NULL.
        if (!v.isValid() || v.isNull())
            continue;
        c.storage[k] = textForm(v);
        c.values[k] = c.storage[k].constData();
        c.lengths[k] = static_cast<int>(c.storage[k].size());
        // Format 1 means binary, which needs the type stated. Apart from booleans, the other
        // values keep type 0, so the server infers the type from the statement.
        if (v.metaType().id() == QMetaType::QByteArray) {
            c.formats[k] = 1;
            c.types[k] = ByteaOid;
        } else if (v.metaType().id() == QMetaType::Bool) {
            c.types[k] = BoolOid;
        }
    }
    return c;
}

void Query::take(pg_result* raw) {
    // A repeated run starts its cursor before the first row again.
    m_row = -1;
    // No answer at all, as after a lost connection, is handled as a fatal error.
    const ExecStatusType status = raw ? PQresultStatus(raw) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        // Drops the rows of an earlier run, so they cannot be read as the answer to this one.
        m_result = Result();
        throw m_db.errorOf(raw, m_sql);
    }
    m_result = Result(raw);
}

Query& Query::exec() {
    const Database::Call c = call();
    if (c.genericPlan) {
        take(m_db.execPipeline({&c}).front()); // with the plan switches around it
    } else {
        take(m_db.execPrepared(c.sql, static_cast<int>(c.types.size()), c.types.data(),
                               c.values.data(), c.lengths.data(), c.formats.data()));
    }
    return *this;
}

Batch& Batch::add(Query& query) {
    m_queries.push_back(&query);
    // The values are fixed here: a later bind() on the query does not change what the batch sends.
    // The query itself is kept by pointer and must live until exec() has handed out the answers.
    m_calls.push_back(query.call());
    return *this;
}

void Batch::exec() {
    std::vector<const Database::Call*> calls;
    calls.reserve(m_calls.size());
    for (const Database::Call& c : m_calls)
        calls.push_back(&c);
    std::vector<pg_result*> results = m_db.execPipeline(calls);
    // Both lists are emptied before any take() can throw, so the batch can be filled again after a
    // refusal.
    m_calls.clear();
    const std::vector<Query*> queries = std::exchange(m_queries, {});
    // The refusal is the first error the server gave (a statement it would
    // not prepare stops the batch before anything runs); without one the
    // connection is gone, and it is the first statement left unanswered.
    const auto size = static_cast<int>(results.size());
    m_failedAt = -1;
    for (int i = 0; i < size && m_failedAt < 0; ++i) {
        pg_result* r = results[static_cast<size_t>(i)];
        if (r && PQresultStatus(r) == PGRES_FATAL_ERROR)
            m_failedAt = i;
    }
    for (int i = 0; i < size && m_failedAt < 0; ++i) {
        pg_result* r = results[static_cast<size_t>(i)];
        if (!r || (PQresultStatus(r) != PGRES_COMMAND_OK && PQresultStatus(r) != PGRES_TUPLES_OK))
            m_failedAt = i;
    }
    for (int i = 0; i < size; ++i) {
        pg_result* r = results[static_cast<size_t>(i)];
        // With three statements and the second refused, the first gets its rows here, the third's
        // answer is freed and the second is left for last.
        if (m_failedAt < 0 || (i < m_failedAt && r))
            queries[static_cast<size_t>(i)]->take(r);
        else if (i != m_failedAt)
            PQclear(r);
    }
    // This take() throws, so it must come after every other answer has been handed over or freed.
    if (m_failedAt >= 0)
        queries[static_cast<size_t>(m_failedAt)]->take(results[static_cast<size_t>(m_failedAt)]);
}

bool Query::next() {
    // After the last row the cursor rests on rowCount(): further calls stay false and value()
    // gives an invalid QVariant.
    if (m_row + 1 >= m_result.rowCount()) {
        m_row = m_result.rowCount();
        return false;
    }
    ++m_row;
    return true;
}

QVariant Query::value(int column) const {
    // Before the first next() this reads row 0, so single-row statements need no cursor.
    return m_result.value(m_row < 0 ? 0 : m_row, column);
}

QVariant Query::value(QStringView column) const {
    return m_result.value(m_row < 0 ? 0 : m_row, column);
}

QVariant selectValue(Database& db, const QString& sql,
                     const std::vector<std::pair<QString, QVariant>>& binds) {
    Query q(db, sql);
    for (const auto& [name, value] : binds)
        q.bind(name, value);
    q.exec();
    // Covers both a query without rows and a command that returns no columns.
    if (q.isEmpty() || q.result().columnCount() == 0)
        return {};
    return q.result().value(0, 0);
}

int execute(Database& db, const QString& sql,
            const std::vector<std::pair<QString, QVariant>>& binds) {
    Query q(db, sql);
    for (const auto& [name, value] : binds)
        q.bind(name, value);
    q.exec();
    return q.rowsAffected();
}

} // namespace desossa::db

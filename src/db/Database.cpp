#include "Database.h"

#include "Dataset.h"
#include "Error.h"

#include <QSqlDriver>
#include <QSqlError>
#include <algorithm>
#include <atomic>
#include <libpq-fe.h>
#include <map>
#include <memory>
#include <utility>

namespace desossa::db {

namespace {

// Never destroyed: components may go after it while the process exits.
std::vector<Database*>& registry() {
    static auto* all = new std::vector<Database*>;
    return *all;
}

pg_conn* libpqHandle(const QSqlDatabase& db) {
    if (!db.isValid() || !db.isOpen() || !db.driver())
        return nullptr;
    const QVariant v = db.driver()->handle();
    // QPSQL hands out its libpq connection; Qt names the type after the struct.
    if (!v.isValid()
        || (qstrcmp(v.typeName(), "PGconn*") != 0 && qstrcmp(v.typeName(), "pg_conn*") != 0))
        return nullptr;
    return *static_cast<PGconn* const*>(v.constData());
}

// The turn of a server connection: components attached to one connection
// share it. Kept for the process (a handful of connections at most).
std::recursive_mutex* turnOf(const pg_conn* conn) {
    static std::mutex guard;
    static auto* turns = new std::map<const pg_conn*, std::unique_ptr<std::recursive_mutex>>;
    const std::lock_guard lock(guard);
    std::unique_ptr<std::recursive_mutex>& turn = (*turns)[conn];
    if (!turn)
        turn = std::make_unique<std::recursive_mutex>();
    return turn.get();
}

} // namespace

Database::Database(QString name)
    : m_name(std::move(name))
    , m_turn(turnOf(nullptr)) {
    registry().push_back(this);
}

Database::~Database() {
    closeDatasets();
    auto& all = registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    forgetPrepared();
    detach();
    if (!m_ownConnection.isEmpty())
        QSqlDatabase::removeDatabase(m_ownConnection);
}

Database* Database::find(const QString& name) {
    for (Database* db : registry()) {
        if (db->name().compare(name, Qt::CaseInsensitive) == 0)
            return db;
    }
    return nullptr;
}

Database& Database::require(const QString& name) {
    Database* db = find(name);
    if (!db)
        throw Error(QStringLiteral("Banco de dados \"%1\" desconhecido.").arg(name));
    return *db;
}

void Database::attach(const QSqlDatabase& handle) {
    pg_conn* conn = libpqHandle(handle);
    if (!conn) {
        throw Error(QStringLiteral(
            "A conexão recebida não é uma conexão PostgreSQL aberta (driver QPSQL)."));
    }
    {
        const auto lock = turn();
        // The statements prepared so far stay with the session they were
        // prepared in: attaching that session again (DBSync does) keeps them,
        // another one takes them out of the session they were left in.
        if (libpqHandle(m_preparedOn) != conn) {
            forgetPrepared();
            m_preparedOn = handle;
        }
    }
    m_turn = turnOf(conn);
    const auto lock = turn();
    m_handle = handle;
    m_conn = conn;
}

void Database::detach() {
    const auto lock = turn();
    m_conn = nullptr;
    m_handle = QSqlDatabase();
}

pg_conn* Database::handle() const {
    if (!m_conn) {
        throw Error(QStringLiteral("O banco de dados \"%1\" não está conectado.").arg(m_name));
    }
    return m_conn;
}

bool Database::connectionLost() const {
    const auto lock = turn();
    return !m_conn || PQstatus(m_conn) == CONNECTION_BAD;
}

void Database::open(const QString& connectionName, const QString& params) {
    closeDatasets();
    detach();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
        // QPSQL passes its connect options to libpq as they are: a keyword string
        // or URI goes in whole, passwords come from PGPASSWORD or ~/.pgpass.
        db.setConnectOptions(params);
        if (!db.open()) {
            const QString text =
                db.lastError().driverText() + QLatin1Char(' ') + db.lastError().databaseText();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(connectionName);
            throw DatabaseError(text.trimmed(), QString());
        }
        attach(db);
    }
    m_ownConnection = connectionName;
    if (m_afterConnect)
        m_afterConnect(*this);
}

void Database::simple(const char* command) {
    const auto lock = turn();
    ++m_roundTrips;
    PGresult* res = PQexec(handle(), command);
    if (!res || PQresultStatus(res) != PGRES_COMMAND_OK)
        throw errorOf(res, m_conn, QString::fromLatin1(command));
    PQclear(res);
}

DatabaseError Database::errorOf(pg_result* result, pg_conn* conn, const QString& statement) {
    QString text;
    QString state;
    QString detail;
    if (result) {
        text = QString::fromUtf8(PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY));
        state = QString::fromLatin1(PQresultErrorField(result, PG_DIAG_SQLSTATE));
        detail = QString::fromUtf8(PQresultErrorField(result, PG_DIAG_MESSAGE_DETAIL));
        PQclear(result);
    }
    if (text.isEmpty() && conn)
        text = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
    if (text.isEmpty())
        text = QStringLiteral("A conexão com o banco de dados foi perdida.");
    return DatabaseError(text, state, statement, detail);
}

DatabaseError Database::errorOf(pg_result* result, const QString& statement) const {
    const auto lock = turn();
    return errorOf(result, m_conn, statement);
}

void Database::forgetPrepared() {
    const auto lock = turn();
    // Leave the host's session as we found it. DEALLOCATE is not undone by a
    // rollback, so an open transaction is no obstacle; a failed one refuses
    // it, and a session that is gone took them along. All in one exchange.
    pg_conn* conn = libpqHandle(m_preparedOn);
    if (conn && !m_prepared.isEmpty() && PQstatus(conn) == CONNECTION_OK) {
        const PGTransactionStatusType status = PQtransactionStatus(conn);
        if (status == PQTRANS_IDLE || status == PQTRANS_INTRANS) {
            QByteArray commands;
            for (const QByteArray& name : std::as_const(m_prepared))
                commands += "DEALLOCATE " + name + ';';
            ++m_roundTrips;
            PQclear(PQexec(conn, commands.constData()));
        }
    }
    m_prepared.clear();
    m_preparedOn = QSqlDatabase();
}

namespace {

// Switches the session to the generic plan, keeping its own mode in a
// setting of ours, and puts it back afterwards. Prepared like any statement:
// they run around every statement that prefers the generic plan.
constexpr const char* kGenericPlanOn =
    "SELECT set_config('desossa.plan_cache_mode', current_setting('plan_cache_mode'), false), "
    "set_config('plan_cache_mode', 'force_generic_plan', false)";
constexpr const char* kGenericPlanOff =
    "SELECT set_config('plan_cache_mode', current_setting('desossa.plan_cache_mode'), false)";
constexpr const char* kBegin = "BEGIN";

} // namespace

QByteArray Database::prepared(const QByteArray& sql, int count, const unsigned* types,
                              pg_result** refusal) {
    const auto lock = turn();
    QByteArray key = sql;
    for (int i = 0; i < count; ++i)
        key += '\0' + QByteArray::number(types[i]);
    QByteArray name = m_prepared.value(key);
    if (!name.isEmpty())
        return name;
    constexpr int kMaxPrepared = 256;
    if (m_prepared.size() >= kMaxPrepared) {
        forgetPrepared();
        m_preparedOn = m_handle;
    }
    // Names are unique in the process: several components may share one
    // connection.
    static std::atomic<quint64> counter{0};
    name = "desossa_" + QByteArray::number(++counter);
    ++m_roundTrips;
    PGresult* result = PQprepare(handle(), name.constData(), sql.constData(), count, types);
    if (!result || PQresultStatus(result) != PGRES_COMMAND_OK) {
        *refusal = result; // the caller reports the server's refusal
        return {};
    }
    PQclear(result);
    m_prepared.insert(key, name);
    return name;
}

pg_result* Database::execPrepared(const QByteArray& sql, int count, const unsigned* types,
                                  const char* const* values, const int* lengths,
                                  const int* formats) {
    const auto lock = turn();
    if (m_beginPending) {
        // The pending BEGIN goes first, in the same exchange.
        Call c;
        c.sql = sql;
        c.types.assign(types, types + count);
        c.values.assign(values, values + count);
        c.lengths.assign(lengths, lengths + count);
        c.formats.assign(formats, formats + count);
        return execPipeline({&c}).front();
    }
    PGconn* conn = handle();
    for (int attempt = 0; attempt < 2; ++attempt) {
        PGresult* refusal = nullptr;
        const QByteArray name = prepared(sql, count, types, &refusal);
        if (name.isEmpty())
            return refusal;
        ++m_roundTrips;
        PGresult* result =
            PQexecPrepared(conn, name.constData(), count, values, lengths, formats, 0);
        // Someone deallocated them (DISCARD ALL, say): prepare them again once.
        const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
        if (attempt == 0 && state && qstrcmp(state, "26000") == 0) {
            PQclear(result);
            m_prepared.clear();
            continue;
        }
        return result;
    }
    return nullptr;
}

std::vector<pg_result*> Database::execPipeline(const std::vector<const Call*>& calls) {
    const auto lock = turn();
    PGconn* conn = handle();
    std::vector<PGresult*> results(calls.size(), nullptr);
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Everything is prepared first, so that the pipeline holds only runs.
        struct Named {
            QByteArray name;
            QByteArray on;
            QByteArray off;
        };
        std::vector<Named> names;
        names.reserve(calls.size());
        for (size_t i = 0; i < calls.size(); ++i) {
            const Call& c = *calls[i];
            PGresult* refusal = nullptr;
            Named n;
            n.name = prepared(c.sql, static_cast<int>(c.types.size()), c.types.data(), &refusal);
            if (!n.name.isEmpty() && c.genericPlan) {
                n.on = prepared(kGenericPlanOn, 0, nullptr, &refusal);
                if (!n.on.isEmpty())
                    n.off = prepared(kGenericPlanOff, 0, nullptr, &refusal);
            }
            if (n.name.isEmpty() || (c.genericPlan && n.off.isEmpty())) {
                // Nothing has run: the refusal stands for this call.
                results[i] = refusal;
                return results;
            }
            names.push_back(std::move(n));
        }
        // A pending BEGIN opens the exchange.
        QByteArray begin;
        if (m_beginPending && !calls.empty()) {
            PGresult* refusal = nullptr;
            begin = prepared(kBegin, 0, nullptr, &refusal);
            if (begin.isEmpty()) {
                results[0] = refusal;
                return results;
            }
        }
        ++m_roundTrips;
        if (!PQenterPipelineMode(conn))
            return results;
        bool sent = true;
        // Per call: the index of its answer among the commands sent.
        std::vector<int> answerAt;
        int commands = 0;
        if (!begin.isEmpty()) {
            sent = PQsendQueryPrepared(conn, begin.constData(), 0, nullptr, nullptr, nullptr, 0);
            ++commands;
            m_beginPending = false;
        }
        for (size_t i = 0; i < calls.size() && sent; ++i) {
            const Call& c = *calls[i];
            const Named& n = names[i];
            if (c.genericPlan) {
                sent = PQsendQueryPrepared(conn, n.on.constData(), 0, nullptr, nullptr, nullptr, 0);
                ++commands;
            }
            answerAt.push_back(commands++);
            sent =
                sent
                && PQsendQueryPrepared(conn, n.name.constData(), static_cast<int>(c.values.size()),
                                       c.values.data(), c.lengths.data(), c.formats.data(), 0);
            if (c.genericPlan) {
                sent = sent
                       && PQsendQueryPrepared(conn, n.off.constData(), 0, nullptr, nullptr, nullptr,
                                              0);
                ++commands;
            }
        }
        sent = sent && PQpipelineSync(conn);
        // Each command's results end with a null; the switches' answers go,
        // except a refusal of theirs, which stands for the call it wraps.
        std::vector<PGresult*> answers(static_cast<size_t>(commands), nullptr);
        if (sent) {
            for (int command = 0; command < commands; ++command) {
                while (PGresult* r = PQgetResult(conn)) {
                    PGresult*& slot = answers[static_cast<size_t>(command)];
                    if (!slot)
                        slot = r;
                    else
                        PQclear(r);
                }
            }
            if (PGresult* sync = PQgetResult(conn))
                PQclear(sync);
        }
        PQexitPipelineMode(conn);
        // A BEGIN that failed fails the first call (the rest was skipped).
        if (!begin.isEmpty() && sent && !calls.empty()) {
            PGresult*& r = answers.front();
            PGresult*& first = answers[static_cast<size_t>(answerAt.front())];
            if (r && PQresultStatus(r) == PGRES_FATAL_ERROR)
                std::swap(r, first);
        }
        bool discarded = false;
        for (size_t i = 0; i < calls.size() && sent; ++i) {
            const auto at = static_cast<size_t>(answerAt[i]);
            PGresult*& answer = answers[at];
            if (calls[i]->genericPlan) {
                // A switch that failed (rare) fails its call: the session's
                // setting is not what it should be.
                for (const size_t sw : {at - 1, at + 1}) {
                    PGresult*& r = answers[sw];
                    if (r && PQresultStatus(r) == PGRES_FATAL_ERROR
                        && PQresultStatus(answer) != PGRES_FATAL_ERROR)
                        std::swap(r, answer);
                }
            }
            const char* state = answer ? PQresultErrorField(answer, PG_DIAG_SQLSTATE) : nullptr;
            discarded = discarded || (state && qstrcmp(state, "26000") == 0);
            results[i] = answer;
            answer = nullptr;
        }
        for (PGresult* r : answers)
            PQclear(r);
        // Someone deallocated them (DISCARD ALL, say). Outside a transaction
        // nothing of the pipeline stayed: prepare them again and run it once more.
        if (attempt == 0 && discarded) {
            m_prepared.clear();
            if (PQtransactionStatus(conn) == PQTRANS_IDLE) {
                for (PGresult*& r : results) {
                    PQclear(r);
                    r = nullptr;
                }
                continue;
            }
        }
        break;
    }
    return results;
}

void Database::savepoint(Savepoint passo) {
    const auto lock = turn();
    if (std::exchange(m_beginPending, false))
        simple("BEGIN"); // the transaction the screen asked for starts here
    switch (passo) {
    case Savepoint::Marca:
        simple("SAVEPOINT desossa_isolado");
        break;
    case Savepoint::Libera:
        simple("RELEASE SAVEPOINT desossa_isolado");
        break;
    case Savepoint::Desfaz:
        simple("ROLLBACK TO SAVEPOINT desossa_isolado");
        break;
    }
}

void Database::startTransaction() {
    const auto lock = turn();
    if (inTransaction())
        throw Error(QStringLiteral("Já existe uma transação ativa nesta conexão."));
    simple("BEGIN");
}

void Database::startTransactionWithNextStatement() {
    const auto lock = turn();
    if (inTransaction())
        throw Error(QStringLiteral("Já existe uma transação ativa nesta conexão."));
    handle(); // attached
    m_beginPending = true;
}

void Database::commit() {
    const auto lock = turn();
    if (std::exchange(m_beginPending, false))
        return; // nothing was sent: nothing to commit
    // PostgreSQL answers COMMIT on a failed transaction by rolling it back; that
    // must not look like success to the caller.
    if (PQtransactionStatus(handle()) == PQTRANS_INERROR) {
        simple("ROLLBACK");
        throw DatabaseError(
            QStringLiteral("A transação foi desfeita por causa de um erro anterior."),
            QStringLiteral("25P02"), QStringLiteral("COMMIT"));
    }
    simple("COMMIT");
}

void Database::rollback() {
    const auto lock = turn();
    if (std::exchange(m_beginPending, false))
        return;
    simple("ROLLBACK");
}

bool Database::inFailedTransaction() const {
    const auto lock = turn();
    return m_conn && PQtransactionStatus(m_conn) == PQTRANS_INERROR;
}

bool Database::inTransaction() const {
    const auto lock = turn();
    if (m_beginPending)
        return true;
    const PGTransactionStatusType status = PQtransactionStatus(handle());
    return status == PQTRANS_INTRANS || status == PQTRANS_INERROR || status == PQTRANS_ACTIVE;
}

void Database::registerDataset(Dataset* dataset) {
    const auto lock = turn();
    m_datasets.push_back(dataset);
}

void Database::unregisterDataset(Dataset* dataset) {
    const auto lock = turn();
    m_datasets.erase(std::remove(m_datasets.begin(), m_datasets.end(), dataset), m_datasets.end());
}

void Database::closeDatasets() {
    const auto open = [this] {
        const auto lock = turn();
        return m_datasets;
    }();
    for (Dataset* ds : open)
        ds->close();
}

bool conninfoTemSenha(const QString& conninfo) {
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(conninfo.toUtf8().constData(), &error);
    PQfreemem(error);
    bool found = false;
    for (PQconninfoOption* o = options; o && o->keyword; ++o)
        found = found || (qstrcmp(o->keyword, "password") == 0 && o->val && *o->val);
    PQconninfoFree(options);
    return found;
}

} // namespace desossa::db

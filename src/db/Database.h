#pragma once

#include "ParamList.h"

#include <QByteArray>
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <atomic>
#include <functional>
#include <mutex>
#include <type_traits>
#include <vector>

struct pg_conn;
struct pg_result;

namespace desossa {
class DatabaseError;
}

namespace desossa::db {

class Dataset;

// The module's connection component. In normal use it adopts the host's open
// connection, so the module shares the host's session and transaction state.
// Background jobs (label printing) use it too: every exchange with the server
// takes the connection's turn, so statements of different threads never
// overlap on the session; a job's statement simply joins whatever transaction
// the connection has open.
class Database {
public:
    explicit Database(QString name);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const QString& name() const { return m_name; }
    // Databases are found by name, letter case ignored; nullptr when unknown.
    static Database* find(const QString& name);
    // The database of that name; throws Error when there is none.
    static Database& require(const QString& name);

    // The server's refusal in `result` (or the connection's error when there is
    // no result) as a DatabaseError; the result is freed.
    static DatabaseError errorOf(pg_result* result, pg_conn* conn, const QString& statement);
    // The same for a statement of this connection, read in its turn.
    DatabaseError errorOf(pg_result* result, const QString& statement) const;

    // The connection's turn, for a caller whose several steps must not be
    // split by another thread's statement. Held for one exchange at a time
    // by everything here; never held while an operator is asked something.
    std::unique_lock<std::recursive_mutex> turn() const {
        return std::unique_lock<std::recursive_mutex>(*m_turn.load());
    }

    // Takes over an open PostgreSQL connection handle; throws Error otherwise.
    void attach(const QSqlDatabase& handle);
    void detach();
    bool isAttached() const { return m_conn != nullptr; }
    // The server connection is gone (nothing attached, or libpq saw it end):
    // a statement sent last may or may not have taken effect.
    bool connectionLost() const;
    const QSqlDatabase& connection() const { return m_handle; }
    // The libpq connection; throws Error when nothing is attached.
    pg_conn* handle() const;

    // Opens a connection of its own (tools, stand-alone use) and then runs the
    // after-connect routine. `params` is a libpq keyword string or URI.
    void open(const QString& connectionName, const QString& params);
    void setAfterConnect(std::function<void(Database&)> handler) {
        m_afterConnect = std::move(handler);
    }

    ParamList& params() { return m_params; }
    const ParamList& params() const { return m_params; }
    void setParams(const QString& text) { m_params = ParamList::fromText(text); }

    // Runs a statement with `$n` parameters as a prepared statement of this
    // connection, prepared on first use: the server plans each text once, not
    // on every run. Returns what libpq returns (the caller owns it).
    pg_result* execPrepared(const QByteArray& sql, int count, const unsigned* types,
                            const char* const* values, const int* lengths, const int* formats);

    // One statement of a pipeline: text with `$n` parameters, and the values
    // in the server's text form (null pointers for SQL NULL).
    struct Call {
        Call() = default;
        Call(Call&&) = default;
        Call& operator=(Call&&) = default;
        Call(const Call&) = delete; // `values` points into this call's storage
        Call& operator=(const Call&) = delete;
        QByteArray sql;
        std::vector<QByteArray> storage; // what `values` points into
        std::vector<unsigned> types;
        std::vector<const char*> values;
        std::vector<int> lengths;
        std::vector<int> formats;
        // Run with the server's generic plan (the server would otherwise plan
        // some statements anew on every run), the session's own setting put
        // back afterwards, all in the same exchange.
        bool genericPlan = false;
    };
    // Sends the statements in one exchange and returns one result per call,
    // in order (the caller owns them). After a refusal the server skips the
    // rest: their results say PGRES_PIPELINE_ABORTED (or are null when the
    // connection is gone). Outside a transaction the calls run as one.
    std::vector<pg_result*> execPipeline(const std::vector<const Call*>& calls);

    // Exchanges with the server so far (a pipeline counts once): what a
    // screen's operation costs, for benchmarks and diagnostics.
    quint64 roundTrips() const { return m_roundTrips; }

    // Runs `passo` in the connection's turn; inside an open transaction under
    // a savepoint of its own, so that a statement of it that fails leaves the
    // transaction as it was and usable (a background job's statement must
    // not doom the screen's work).
    template <typename F>
    auto isolado(F&& passo) -> decltype(passo()) {
        const auto vez = turn();
        if (!inTransaction())
            return passo();
        savepoint(Savepoint::Marca);
        try {
            if constexpr (std::is_void_v<decltype(passo())>) {
                passo();
                savepoint(Savepoint::Libera);
            } else {
                auto resultado = passo();
                savepoint(Savepoint::Libera);
                return resultado;
            }
        } catch (...) {
            try {
                savepoint(Savepoint::Desfaz);
            } catch (...) {
                // The transaction was already lost; the first error says why.
            }
            throw;
        }
    }

    void startTransaction();
    // Starts a transaction whose BEGIN travels with the next statement sent,
    // whoever sends it: no statement can run outside it, and it costs no
    // exchange of its own. Commit or rollback before any statement is sent
    // simply drop it.
    void startTransactionWithNextStatement();
    void commit();
    void rollback();
    bool inTransaction() const;
    // A statement of the open transaction failed: it can only be rolled back.
    bool inFailedTransaction() const;

    // Datasets on this connection register themselves so that replacing the
    // connection can close them first.
    void registerDataset(Dataset* dataset);
    void unregisterDataset(Dataset* dataset);
    void closeDatasets();

private:
    enum class Savepoint { Marca, Libera, Desfaz };
    void savepoint(Savepoint passo);
    void simple(const char* command);
    void forgetPrepared();
    // The name `sql` is prepared under on this connection, preparing it on
    // first use; empty with the server's answer in `refusal` when refused.
    QByteArray prepared(const QByteArray& sql, int count, const unsigned* types,
                        pg_result** refusal);

    QString m_name;
    QSqlDatabase m_handle;
    pg_conn* m_conn = nullptr;
    QString m_ownConnection;
    ParamList m_params;
    std::function<void(Database&)> m_afterConnect;
    std::vector<Dataset*> m_datasets;
    // Statement text (with its parameter types) -> name prepared in the
    // session of m_preparedOn, which outlives a detach.
    QHash<QByteArray, QByteArray> m_prepared;
    QSqlDatabase m_preparedOn;
    quint64 m_roundTrips = 0;
    bool m_beginPending = false;
    // Shared by every component attached to the same server connection.
    std::atomic<std::recursive_mutex*> m_turn;
};

// The connection text names a password (tools refuse it: it would show in the
// process list; PGPASSWORD or ~/.pgpass keep it out of sight).
bool conninfoTemSenha(const QString& conninfo);

} // namespace desossa::db

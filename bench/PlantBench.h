#pragma once

// Shared by the benchmarks that run against the generated plant
// (DESOSSA_BENCH_DB, made by scripts/bench): the connection, the busiest line
// and day of the generated history, and a primary-key lookup to compare with.
#include "db/Database.h"
#include "db/Query.h"
#include "production/ProductionEntryQueries.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QVariant>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>

namespace desossa::bench {

struct Plant {
    db::Database* db = nullptr;
    QVariant line;
    QVariant date;
    QVariant order; // the order of that day with the most weighings
};

inline Plant& plant() {
    static Plant p;
    return p;
}

inline void lookup() {
    benchmark::DoNotOptimize(
        db::selectValue(*plant().db,
                        QStringLiteral("SELECT descricao FROM kaldo_pcp.ordem_producao o JOIN "
                                       "kaldo_pcp.tabela_pcp t USING (id_tabela_pcp) "
                                       "WHERE o.id_ordem_producao = :ID"),
                        {{QStringLiteral("ID"), 1011}}));
}

// The production-entry list's refresh of the busiest line and day, as the
// list screen runs it; the rows it listed.
inline int refreshOrderList() {
    db::Query q(*plant().db, production::Q_PesagemDesossa);
    q.bind(QStringLiteral("ID_LINHA_PRODUCAO"), plant().line)
        .bind(QStringLiteral("DATA_DESOSSA"), plant().date)
        .bind(QStringLiteral("ID_LOCAL_PRODUCAO"), 0)
        .bind(QStringLiteral("TERMINAL"), QStringLiteral("DEMO-ESTACAO"))
        .bind(QStringLiteral("CONTROLA_PRODUCAO_TERMINAL"), 0)
        .bind(QStringLiteral("ID_PROCESSO"), 0)
        .bind(QStringLiteral("FILTRA_SITUACAO"), 0)
        .bind(QStringLiteral("PROGRAMADA"), QStringLiteral("X"))
        .bind(QStringLiteral("ATIVA"), QStringLiteral("X"))
        .bind(QStringLiteral("DESATIVADA"), QStringLiteral("X"))
        .preferGenericPlan()
        .exec();
    return q.result().rowCount();
}

// Wall time of one primary-key lookup, measured next to each benchmark (this
// machine's load changes between them): the counter x_lookup is the ratio.
inline double lookupSeconds() {
    constexpr int kRuns = 300;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kRuns; ++i)
        lookup();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kRuns;
}

class Ratio {
public:
    explicit Ratio(benchmark::State& state)
        : m_state(state)
        , m_start(std::chrono::steady_clock::now()) {}
    ~Ratio() {
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
        const double each =
            seconds
            / static_cast<double>(std::max<benchmark::IterationCount>(1, m_state.iterations()));
        m_state.counters["x_lookup"] = each / lookupSeconds();
    }
    Ratio(const Ratio&) = delete;
    Ratio& operator=(const Ratio&) = delete;

private:
    benchmark::State& m_state;
    std::chrono::steady_clock::time_point m_start;
};

// Connects, finds the busiest line and day, runs the registered benchmarks.
// A benchmark of screens makes its own QApplication first.
inline int runPlantBenchmarks(int argc, char** argv) {
    std::unique_ptr<QCoreApplication> app;
    if (!QCoreApplication::instance())
        app = std::make_unique<QCoreApplication>(argc, argv);
    const QString conninfo = qEnvironmentVariable("DESOSSA_BENCH_DB");
    if (conninfo.isEmpty()) {
        std::fputs("DESOSSA_BENCH_DB is not set: run scripts/bench\n", stderr);
        return 2;
    }
    {
        QSqlDatabase qdb =
            QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("bench"));
        qdb.setConnectOptions(conninfo);
        if (!qdb.open()) {
            std::fputs("cannot connect to DESOSSA_BENCH_DB\n", stderr);
            return 2;
        }
        db::Database database(QStringLiteral("Data_Base"));
        database.attach(qdb);
        plant().db = &database;
        db::Query busiest(
            database,
            QStringLiteral("SELECT t.id_linha_producao, t.data_programacao, o.id_ordem_producao"
                           "  FROM kaldo_pcp.tabela_pcp t"
                           "  JOIN kaldo_pcp.ordem_producao o USING (id_tabela_pcp)"
                           "  JOIN kaldo_pec.pesagem_desossa p USING (id_ordem_producao)"
                           " GROUP BY 1, 2, 3 ORDER BY count(*) DESC LIMIT 1"));
        busiest.exec();
        plant().line = busiest.value(0);
        plant().date = busiest.value(1);
        plant().order = busiest.value(2);
        ::benchmark::Initialize(&argc, argv);
        ::benchmark::RunSpecifiedBenchmarks();
        ::benchmark::Shutdown();
        plant().db = nullptr;
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench"));
    return 0;
}

} // namespace desossa::bench

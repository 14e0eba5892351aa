// The production-entry list's queries on a plant with a million weighings, each
// against a primary-key lookup on the same connection (the goal: the order
// list under 20 times that lookup). DESOSSA_BENCH_DB names the database
// (libpq keywords); scripts/bench prepares one.
#include "db/Database.h"
#include "db/Query.h"
#include "production/ProductionEntryQueries.h"

#include <QApplication>
#include <QDate>
#include <QSqlDatabase>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>

namespace {

desossa::db::Database* g_db = nullptr;
QVariant g_line;
QVariant g_date;

void lookup() {
    benchmark::DoNotOptimize(desossa::db::selectValue(
        *g_db,
        QStringLiteral("SELECT descricao FROM kaldo_pcp.ordem_producao o JOIN "
                       "kaldo_pcp.tabela_pcp t USING (id_tabela_pcp) "
                       "WHERE o.id_ordem_producao = :ID"),
        {{QStringLiteral("ID"), 1011}}));
}

// Wall time of one primary-key lookup, measured next to each benchmark (this
// machine's load changes between them): the counter x_lookup is the ratio.
double lookupSeconds() {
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
            seconds / static_cast<double>(std::max<int64_t>(1, m_state.iterations()));
        m_state.counters["x_lookup"] = each / lookupSeconds();
    }

private:
    benchmark::State& m_state;
    std::chrono::steady_clock::time_point m_start;
};

void primaryKeyLookup(benchmark::State& state) {
    for (auto _ : state)
        lookup();
}
BENCHMARK(primaryKeyLookup)->Unit(benchmark::kMicrosecond);

void orderList(benchmark::State& state) {
    Ratio ratio(state);
    for (auto _ : state) {
        desossa::db::Query q(*g_db, desossa::production::Q_PesagemDesossa);
        q.bind(QStringLiteral("ID_LINHA_PRODUCAO"), g_line)
            .bind(QStringLiteral("DATA_DESOSSA"), g_date)
            .bind(QStringLiteral("ID_LOCAL_PRODUCAO"), 0)
            .bind(QStringLiteral("TERMINAL"), QStringLiteral("DEMO-ESTACAO"))
            .bind(QStringLiteral("CONTROLA_PRODUCAO_TERMINAL"), 0)
            .bind(QStringLiteral("ID_PROCESSO"), 0)
            .bind(QStringLiteral("FILTRA_SITUACAO"), 0)
            .bind(QStringLiteral("PROGRAMADA"), QStringLiteral("X"))
            .bind(QStringLiteral("ATIVA"), QStringLiteral("X"))
            .bind(QStringLiteral("DESATIVADA"), QStringLiteral("X"))
            .preferGenericPlan() // as the list screen runs it
            .exec();
        benchmark::DoNotOptimize(q.result().rowCount());
    }
}
BENCHMARK(orderList)->Unit(benchmark::kMicrosecond);

void lineList(benchmark::State& state) {
    Ratio ratio(state);
    for (auto _ : state) {
        desossa::db::Query q(*g_db, desossa::production::Q_Linha);
        q.bind(QStringLiteral("VERSAO_CONTROLE_ESTOQUE"), 1).exec();
        benchmark::DoNotOptimize(q.result().rowCount());
    }
}
BENCHMARK(lineList)->Unit(benchmark::kMicrosecond);

void scaleParameters(benchmark::State& state) {
    Ratio ratio(state);
    for (auto _ : state) {
        desossa::db::Query q(*g_db, desossa::production::Q_Parametro_Balanca);
        q.bind(QStringLiteral("CODIGO_EMPRESA"), 1)
            .bind(QStringLiteral("ESTACAO"), QStringLiteral("DEMO-ESTACAO"))
            .exec();
        benchmark::DoNotOptimize(q.result().rowCount());
    }
}
BENCHMARK(scaleParameters)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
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
        desossa::db::Database db(QStringLiteral("Data_Base"));
        db.attach(qdb);
        g_db = &db;
        // The busiest day of the generated history on the demo's first line.
        desossa::db::Query busiest(
            db, QStringLiteral(
                    "SELECT t.id_linha_producao, t.data_programacao FROM kaldo_pcp.tabela_pcp t "
                    "JOIN kaldo_pcp.ordem_producao o USING (id_tabela_pcp) "
                    "JOIN kaldo_pec.pesagem_desossa p USING (id_ordem_producao) "
                    "GROUP BY 1, 2 ORDER BY count(*) DESC LIMIT 1"));
        busiest.exec();
        g_line = busiest.value(0);
        g_date = busiest.value(1);
        ::benchmark::Initialize(&argc, argv);
        ::benchmark::RunSpecifiedBenchmarks();
        ::benchmark::Shutdown();
        g_db = nullptr;
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench"));
    return 0;
}

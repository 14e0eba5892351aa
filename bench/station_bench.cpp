// What the weighing station runs when it opens and after every weighing
// (AtualizaGrids), on a plant with a million weighings, each against a
// primary-key lookup on the same connection (goal: under 20 times each).
// DESOSSA_BENCH_DB names the database; scripts/bench prepares one.
#include "PlantBench.h"
#include "db/Query.h"
#include "devices/PeripheralParametrization.h"
#include "production/station/StationQueries.h"

#include <QDate>

namespace {

using desossa::bench::plant;
using desossa::bench::Ratio;
namespace st = desossa::production::station;

// The column name is pasted into the SQL because an identifier cannot be a bind value, so pass
// literals only. The o. prefix limits it to columns of ordem_producao.
QVariant orderField(const char* column) {
    return desossa::db::selectValue(
        *plant().db,
        QStringLiteral("SELECT o.%1 FROM kaldo_pcp.ordem_producao o"
                       " LEFT JOIN kaldo_ven.produto p USING (sequencial_produto)"
                       " WHERE o.id_ordem_producao = :ID")
            .arg(QLatin1String(column)),
        {{QStringLiteral("ID"), plant().order}});
}

// `generic`: as the station runs it (see Dataset::setPreferGenericPlan).
void run(benchmark::State& state, const QString& sql,
         const std::vector<std::pair<QString, QVariant>>& binds, bool generic = false) {
    // Constructed before the loop and destroyed after it, so its lifetime spans every iteration.
    Ratio ratio(state);
    for (auto _ : state) {
        // A new Query per iteration puts construction and binding inside the measured time, along
        // with exec().
        desossa::db::Query q(*plant().db, sql);
        for (const auto& [name, value] : binds)
            q.bind(name, value);
        // Has to come before exec(), since it affects how that execution is planned.
        if (generic)
            q.preferGenericPlan();
        q.exec();
        // Using the row count keeps the compiler from discarding the result as unused.
        benchmark::DoNotOptimize(q.result().rowCount());
    }
}

// The yardstick itself, so it runs the bare lookup without a Ratio.
void primaryKeyLookup(benchmark::State& state) {
    for (auto _ : state)
        desossa::bench::lookup();
}
BENCHMARK(primaryKeyLookup)->Unit(benchmark::kMicrosecond);

void ordemProducao(benchmark::State& state) {
    run(state, st::Q_OrdemProducao,
        {{QStringLiteral("ID_LINHA_PRODUCAO"), plant().line},
         {QStringLiteral("DATA_DESOSSA"), plant().date},
         {QStringLiteral("TERMINAL"), QStringLiteral("DEMO-ESTACAO")},
         {QStringLiteral("CONTROLA_PRODUCAO_TERMINAL"), 0},
         {QStringLiteral("ID_PROCESSO"), 0}},
        true);
}
BENCHMARK(ordemProducao)->Unit(benchmark::kMicrosecond);

// The product code is fetched before run() starts and stays out of the timing. It fills both
// product binds, so the main product is the order's own.
void total(benchmark::State& state) {
    const QVariant product =
        desossa::db::selectValue(*plant().db,
                                 QStringLiteral("SELECT p.codigo_produto FROM "
                                                "kaldo_pcp.ordem_producao o JOIN kaldo_ven.produto "
                                                "p USING (sequencial_produto) WHERE "
                                                "o.id_ordem_producao = :ID"),
                                 {{QStringLiteral("ID"), plant().order}});
    // orderField() is evaluated while the arguments are built, so its query is not timed either.
    run(state, st::Q_Total,
        {{QStringLiteral("ID_TABELA_PCP"), orderField("id_tabela_pcp")},
         {QStringLiteral("CODIGO_PRODUTO"), product},
         {QStringLiteral("CODIGO_PRODUTO_PRINCIPAL"), product},
         {QStringLiteral("TIPO_LINHA"), QStringLiteral("P")},
         {QStringLiteral("DATA_PRODUCAO"), plant().date}},
        true);
}
BENCHMARK(total)->Unit(benchmark::kMicrosecond);

void principal(benchmark::State& state) {
    run(state, st::Q_Principal,
        {{QStringLiteral("ID_ORDEM_PRODUCAO"), plant().order},
         {QStringLiteral("ID_LOCAL_PRODUCAO"), 0}},
        true);
}
BENCHMARK(principal)->Unit(benchmark::kMicrosecond);

// Leaves generic at its default of false, so preferGenericPlan() is not called; parametros and
// verificaDestino do the same.
void especie(benchmark::State& state) {
    run(state, st::Q_Especie,
        {{QStringLiteral("CODIGO_EMPRESA"), 1},
         {QStringLiteral("USUARIO"), QStringLiteral("postgres")},
         {QStringLiteral("FAMILIA"), 1},
         {QStringLiteral("ORIGEM"), QStringLiteral("P")}});
}
BENCHMARK(especie)->Unit(benchmark::kMicrosecond);

void parametros(benchmark::State& state) {
    run(state, st::Q_Parametros, {{QStringLiteral("CODIGO_EMPRESA"), 1}});
}
BENCHMARK(parametros)->Unit(benchmark::kMicrosecond);

void verificaDestino(benchmark::State& state) {
    run(state, st::Q_VerificaDestino, {{QStringLiteral("ID_ORDEM_PRODUCAO"), plant().order}});
}
BENCHMARK(verificaDestino)->Unit(benchmark::kMicrosecond);

// Calls the loader the devices code offers instead of a SQL text, so it cannot go through run()
// and keeps its own Ratio and loop. Everything the loader does counts towards the time.
void parametrizacaoPeriferico(benchmark::State& state) {
    Ratio ratio(state);
    for (auto _ : state) {
        benchmark::DoNotOptimize(desossa::devices::CarregaParametrizacaoPeriferico(
            *plant().db, 1, QStringLiteral("DEMO-ESTACAO"), 0));
    }
}
BENCHMARK(parametrizacaoPeriferico)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // The BENCHMARK lines register during static initialization, so all of them are known by the
    // time main() starts.
    return desossa::bench::runPlantBenchmarks(argc, argv);
}

// The production-entry list's queries on a plant with a million weighings, each
// against a primary-key lookup on the same connection (the goal: the order
// list under 20 times that lookup). DESOSSA_BENCH_DB names the database
// (libpq keywords); scripts/bench prepares one.
#include "PlantBench.h"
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

using desossa::bench::plant;
using desossa::bench::Ratio;

void primaryKeyLookup(benchmark::State& state) {
    for (auto _ : state)
        desossa::bench::lookup();
}
BENCHMARK(primaryKeyLookup)->Unit(benchmark::kMicrosecond);

void orderList(benchmark::State& state) {
    Ratio ratio(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(desossa::bench::refreshOrderList());
}
BENCHMARK(orderList)->Unit(benchmark::kMicrosecond);

void lineList(benchmark::State& state) {
    Ratio ratio(state);
    for (auto _ : state) {
        desossa::db::Query q(*plant().db, desossa::production::Q_Linha);
        q.bind(QStringLiteral("VERSAO_CONTROLE_ESTOQUE"), 1).exec();
        benchmark::DoNotOptimize(q.result().rowCount());
    }
}
BENCHMARK(lineList)->Unit(benchmark::kMicrosecond);

void scaleParameters(benchmark::State& state) {
    Ratio ratio(state);
    for (auto _ : state) {
        desossa::db::Query q(*plant().db, desossa::production::Q_Parametro_Balanca);
        q.bind(QStringLiteral("CODIGO_EMPRESA"), 1)
            .bind(QStringLiteral("ESTACAO"), QStringLiteral("DEMO-ESTACAO"))
            .exec();
        benchmark::DoNotOptimize(q.result().rowCount());
    }
}
BENCHMARK(scaleParameters)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return desossa::bench::runPlantBenchmarks(argc, argv);
}

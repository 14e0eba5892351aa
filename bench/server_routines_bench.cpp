// Server routines the module calls, on a plant with a million weighings and a
// third of a million boxes, each against a primary-key lookup on the same
// connection (x_lookup). Routines that touch the box table must look only at
// the boxes they concern, so their ratio does not grow with the plant.
// DESOSSA_BENCH_DB names the database; scripts/bench prepares one.
#include "PlantBench.h"
#include "db/Query.h"

#include <benchmark/benchmark.h>

namespace {

using desossa::bench::plant;
using desossa::bench::Ratio;
using desossa::db::execute;

void primaryKeyLookup(benchmark::State& state) {
    for (auto _ : state)
        desossa::bench::lookup();
}
BENCHMARK(primaryKeyLookup)->Unit(benchmark::kMicrosecond);

// An order item with two lot rows, twenty boxes reserved through them; taken
// back afterwards.
void orderItemUpdate(benchmark::State& state) {
    desossa::db::Database& db = *plant().db;
    execute(db, QStringLiteral("INSERT INTO kaldo_ven.item_pedido_lote "
                               "(id_item_pedido_lote, sequencial_item_pedido) "
                               "VALUES (-901, -900), (-902, -900)"));
    execute(db, QStringLiteral("UPDATE kaldo_pcp.lote_entrada SET id_item_pedido_lote = "
                               "CASE WHEN id_lote_entrada % 2 = 0 THEN -901 ELSE -902 END "
                               "WHERE id_lote_entrada IN (SELECT id_lote_entrada FROM "
                               "kaldo_pcp.lote_entrada ORDER BY id_lote_entrada DESC LIMIT 20)"));
    {
        Ratio ratio(state);
        for (auto _ : state) {
            execute(
                db,
                QStringLiteral("SELECT kaldo_ven.pkg_item_pedido_lote_atualiza_item_pedido(:I)"),
                {{QStringLiteral("I"), -900}});
        }
    }
    execute(db, QStringLiteral("UPDATE kaldo_pcp.lote_entrada SET id_item_pedido_lote = NULL "
                               "WHERE id_item_pedido_lote IN (-901, -902)"));
    execute(db, QStringLiteral("DELETE FROM kaldo_ven.item_pedido_lote WHERE "
                               "sequencial_item_pedido = -900"));
}
BENCHMARK(orderItemUpdate)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return desossa::bench::runPlantBenchmarks(argc, argv);
}

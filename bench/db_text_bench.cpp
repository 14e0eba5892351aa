// Client-side work done for every statement and label: placeholder rewriting
// and the hexadecimal texts of label layouts.
#include "db/Placeholders.h"
#include "db/TextHelpers.h"

#include <benchmark/benchmark.h>

namespace {

// Colons appear here in three roles: real placeholders, one of them repeated (ID_LOCAL_PRODUCAO),
// the time format inside quotes, and the ::numeric cast. Only the first kind may be rewritten.
const QString kStatement = QStringLiteral(
    "SELECT /*PRG #5107*/ P.ID_PESAGEM_DESOSSA, P.PESO, to_char(P.DATA_MOVIMENTO, 'HH24:MI')\n"
    "  FROM KALDO_PEC.PESAGEM_DESOSSA P\n"
    " WHERE P.ID_ORDEM_PRODUCAO = :ID_ORDEM_PRODUCAO\n"
    "   AND NVL(P.ID_LOCAL_PRODUCAO, :ID_LOCAL_PRODUCAO) = :ID_LOCAL_PRODUCAO\n"
    "   AND P.PESO::numeric > :PESO_MINIMO\n"
    " ORDER BY P.NUMERO DESC");

void placeholderRewrite(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(desossa::db::toPositional(kStatement));
}
BENCHMARK(placeholderRewrite);

void hexToText(benchmark::State& state) {
    QString hex;
    // 64 rounds of eight digits give a 512-digit text, built ahead of the timed loop so that only
    // the conversion is measured.
    for (int i = 0; i < 64; ++i)
        hex += QStringLiteral("4100E900");
    for (auto _ : state)
        benchmark::DoNotOptimize(desossa::db::HexParaTexto(hex));
}
BENCHMARK(hexToText);

} // namespace

BENCHMARK_MAIN();

// Scale readings: every station parses each reading its scale sends, and the
// frame assembler sees every chunk of serial input.
#include "devices/TBalanca.h"

#include <QVariant>
#include <benchmark/benchmark.h>

#include <vector>

namespace {

using desossa::devices::TBalanca;

// Cuts put on the demo scale ("S 012345 kg\r\n"): the weight moves towards its
// value, rests there, and the empty scale follows.
std::vector<QString> demoReadings() {
    std::vector<QString> readings;
    for (int cut = 0; cut < 64; ++cut) {
        const int target = 800 + cut * 613 % 30000;
        int weight = 0;
        for (int step = 0; step < 6; ++step) {
            weight += (target - weight) * 2 / 3;
            readings.push_back(QString::asprintf("M %06d kg\r\n", weight));
        }
        for (int rest = 0; rest < 10; ++rest)
            readings.push_back(QString::asprintf("S %06d kg\r\n", target));
        readings.push_back(QStringLiteral("M 000000 kg\r\n"));
    }
    return readings;
}

TBalanca demoParser(int utilizaEstabilizacao) {
    TBalanca b;
    b.setPosicaoCaracterEstabilizacao(1);
    b.setCaracterPesoEstavel(QStringLiteral("S"));
    b.setPosicaoInicioPeso(3);
    b.setTamanhoPeso(6);
    b.setCasasDecimaisPeso(3);
    b.setUtilizaEstabilizacaoBalanca(utilizaEstabilizacao);
    b.setQuantidadeVerificacoesPeso(3);
    return b;
}

// Argument: 1 = stability by character, 0 = by repeated weights.
void processarString(benchmark::State& state) {
    const std::vector<QString> readings = demoReadings();
    TBalanca b = demoParser(static_cast<int>(state.range(0)));
    std::size_t i = 0;
    for (auto _ : state) {
        b.processarString(readings[i]);
        benchmark::DoNotOptimize(b.Peso());
        if (++i == readings.size())
            i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(processarString)->Arg(1)->Arg(0);

// The way the screens call it: the reading as a variant.
void processarStringVariant(benchmark::State& state) {
    std::vector<QVariant> readings;
    for (const QString& r : demoReadings())
        readings.emplace_back(r);
    TBalanca b = demoParser(1);
    std::size_t i = 0;
    for (auto _ : state) {
        b.processarString(readings[i]);
        benchmark::DoNotOptimize(b.Peso());
        if (++i == readings.size())
            i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(processarStringVariant);

void processarStringBracketed(benchmark::State& state) {
    std::vector<QString> readings;
    for (const QString& r : demoReadings()) {
        const int weight = r.mid(2, 6).toInt();
        readings.push_back(QString::asprintf("[%s%d.%03d]\r\n", r.startsWith(u'S') ? "" : "U",
                                             weight / 1000, weight % 1000));
    }
    TBalanca b = demoParser(1);
    b.setProtocoloCapturaPeso(2);
    std::size_t i = 0;
    for (auto _ : state) {
        b.processarString(readings[i]);
        benchmark::DoNotOptimize(b.Peso());
        if (++i == readings.size())
            i = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(processarStringBracketed);

// Frames of 11 characters after STX, arriving in chunks of 8 characters.
void geraStringLeitura(benchmark::State& state) {
    QString stream;
    for (const QString& r : demoReadings())
        stream += QChar(2) + r.left(11);
    std::vector<QString> chunks;
    for (qsizetype i = 0; i < stream.size(); i += 8)
        chunks.push_back(stream.mid(i, 8));
    TBalanca b;
    b.setTamanhoBuffer(11);
    b.setCaracterInicioString(2);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(b.geraStringLeitura(chunks[i]));
        if (++i == chunks.size())
            i = 0;
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * 8 * static_cast<int64_t>(sizeof(QChar)));
}
BENCHMARK(geraStringLeitura);

} // namespace

BENCHMARK_MAIN();

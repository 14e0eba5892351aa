// From a reading written by the scale to the parsed weight on the station's
// side: a pseudo-terminal stands in for the serial cable, read through the
// station's serial port, frame splitter and parser.
#include "devices/FrameSplitter.h"
#include "devices/TBalanca.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QSerialPort>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace {

using desossa::devices::FrameSplitter;
using desossa::devices::TBalanca;

void readingToWeight(benchmark::State& state) {
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    // The other end can be opened by name only after both grantpt and unlockpt.
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    QSerialPort port;
    port.setPortName(QString::fromLocal8Bit(::ptsname(master)));
    if (!port.open(QIODevice::ReadWrite)) {
        state.SkipWithError("cannot open the pseudo-terminal");
        ::close(master);
        return;
    }
    FrameSplitter splitter;
    // Matches the line feed that ends each reading; the packet signal waits for it.
    splitter.setStopString(QStringLiteral("\n"));
    splitter.setDevice(&port);
    TBalanca parser;
    parser.setPosicaoCaracterEstabilizacao(1);
    parser.setCaracterPesoEstavel(QStringLiteral("S"));
    parser.setPosicaoInicioPeso(3);
    parser.setTamanhoPeso(6);
    parser.setCasasDecimaisPeso(3);
    parser.setUtilizaEstabilizacaoBalanca(1);
    QEventLoop loop;
    QObject::connect(&splitter, &FrameSplitter::packet, &loop, [&](const QString& frame) {
        parser.processarString(frame);
        loop.quit();
    });
    // Counted from 1, the settings above pick S as the stable mark and the six characters from the
    // third, 012345, which three decimals make 12.345.
    const QByteArray reading("S 012345 kg\r\n");
    for (auto _ : state) {
        // A short write counts as a failure, since a frame cut before its line feed would leave
        // the loop waiting.
        if (::write(master, reading.constData(), static_cast<size_t>(reading.size()))
            != reading.size()) {
            state.SkipWithError("write failed");
            break;
        }
        // Runs until the packet handler has parsed the frame and quit the loop, so an iteration
        // covers one whole reading.
        loop.exec();
        benchmark::DoNotOptimize(parser.Peso());
    }
    port.close();
    ::close(master);
}
BENCHMARK(readingToWeight)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // The serial port's notifications and the event loop need the application object first.
    QCoreApplication app(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}

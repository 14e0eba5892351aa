// desossa-scale: tools for the technicians who set up the stations' scales.
#include "ReadCommand.h"
#include "SimulateCommand.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

// Shown on standard output when asked for, and on standard error after a missing or unknown
// command.
const char* const kUsage = R"(Usage: desossa-scale COMMAND [options]

Tools for the scales of the weighing stations.

Commands:
  simulate   play a script of weights as a scale on a TCP port or a
             pseudo-terminal (desossa-scale simulate --help)
  read       see desossa-scale read --help

  -h, --help this text
)";

} // namespace

int main(int argc, char* argv[]) {
    // Has to exist before a command runs, because event loops, timers and sockets depend on it.
    QCoreApplication app(argc, argv);
    // Drops the program name; each command likewise receives only the arguments after its own
    // name.
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const QString command = args.constFirst();
    // Help exits with 0, whereas a missing or unknown command gives 2.
    if (command == u"-h" || command == u"--help" || command == u"help") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (command == u"simulate")
        return desossa::scale::runSimulate(args.mid(1));
    if (command == u"read")
        return runRead(args.mid(1));
    std::fprintf(stderr, "desossa-scale: unknown command '%s'\n%s", qPrintable(command), kUsage);
    return 2;
}

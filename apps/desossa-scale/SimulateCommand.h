#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace desossa::scale {

// Command line of `desossa-scale simulate`.
struct SimulateOptions {
    enum class Output { Tcp, Pty };
    Output output = Output::Tcp;
    QString host = QStringLiteral("127.0.0.1");
    quint16 port = 0;
    QString link; // --pty only

    QString format = QStringLiteral("{S} {W} kg\\r\\n");
    int width = 6;
    int decimals = 3;
    QString stable = QStringLiteral("S");
    QString moving = QStringLiteral("M");
    int intervalMs = 200;

    QString scriptFile; // "-" is standard input
    std::optional<QString> scriptText;
    bool loop = false;
    // TCP: the script starts when the first client has connected.
    bool waitClient = false;
};

// Parses the arguments after "simulate". Nothing with an empty error means
// --help.
std::optional<SimulateOptions> parseSimulateOptions(const QStringList& args, QString& error);

QString simulateUsage();

// Runs the simulator until the script ends or SIGINT/SIGTERM. 0 when done,
// 1 when the output cannot be opened, 2 for bad options or a bad script.
int runSimulate(const QStringList& args);

} // namespace desossa::scale

/*
 * Turns the simulate command line into a running scale and an exit code. The arguments become
 * SimulateOptions, then the script text is read, parsed and checked against the reading format,
 * all before a port or pseudo-terminal is opened, so bad input has no side effects. Only then is
 * the output opened and announced on standard output, and a ScaleSimulator plays into it under a
 * local event loop. The loop ends when the script finishes or when TerminationSignals sees SIGINT
 * or SIGTERM, and the locals of runSimulate clean up in reverse order of declaration.
 */
#include "SimulateCommand.h"

#include "ScaleScript.h"
#include "ScaleSimulator.h"

#include <QEventLoop>
#include <QFile>
#include <QHostInfo>
#include <QSocketNotifier>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <memory>
#include <sys/socket.h>
#include <unistd.h>

namespace desossa::scale {

namespace {

constexpr int kMaxIntervalMs = 3600 * 1000;

// Both bounds are inclusive. Text that is not a whole decimal number, or that overflows an int,
// gives nothing just like a number out of range.
std::optional<int> parseInt(const QString& text, int min, int max) {
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok || n < min || n > max)
        return std::nullopt;
    return n;
}

// "[HOST:]PORT", HOST may be an IPv6 address in brackets.
bool parseEndpoint(const QString& text, SimulateOptions& o, QString& error) {
    QString host;
    // Without a colon the whole text is the port.
    QString port = text;
    if (text.startsWith(u'[')) {
        // For "[::1]:4001" the closing pair is found at 4, so the host is the 3 characters "::1"
        // and the port starts at 6.
        const qsizetype close = text.indexOf(QStringLiteral("]:"));
        if (close < 0) {
            error = QStringLiteral("bad --tcp '%1': expected [HOST]:PORT").arg(text);
            return false;
        }
        host = text.mid(1, close - 1);
        port = text.mid(close + 2);
    } else if (const qsizetype colon = text.lastIndexOf(u':'); colon >= 0) {
        host = text.left(colon);
        port = text.mid(colon + 1);
    }
    const auto n = parseInt(port, 0, 65535);
    if (!n) {
        error = QStringLiteral("bad --tcp '%1': the port must be 0 to 65535").arg(text);
        return false;
    }
    // An empty host, as in "4001" or ":4001", keeps the default already in the options.
    if (!host.isEmpty())
        o.host = host;
    o.port = static_cast<quint16>(*n);
    return true;
}

// Ends the event loop on SIGINT and SIGTERM. The handler only writes a byte;
// the loop reads it and leaves, so destructors clean up as usual.
class TerminationSignals {
public:
    // If the socket pair cannot be made, the signals keep their previous handling and notifier_
    // stays null, which tells the destructor there is nothing to undo.
    explicit TerminationSignals(QEventLoop& loop) {
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds_) != 0)
            return;
        // Set before the handlers are installed, because a signal may arrive right after
        // sigaction().
        writeEnd = fds_[1];
        struct sigaction sa {};
        sa.sa_handler = &TerminationSignals::handle;
        sigemptyset(&sa.sa_mask);
        // System calls interrupted by the signal are restarted where possible, so other code need
        // not handle EINTR on its account.
        sa.sa_flags = SA_RESTART;
        ::sigaction(SIGINT, &sa, &oldInt_);
        ::sigaction(SIGTERM, &sa, &oldTerm_);
        // A signal that came before the loop runs is not lost: its byte waits in the socket and
        // activates the notifier once events are processed.
        notifier_ = std::make_unique<QSocketNotifier>(fds_[0], QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, &loop,
                         [&loop] { loop.quit(); });
    }
    ~TerminationSignals() {
        if (!notifier_)
            return;
        ::sigaction(SIGINT, &oldInt_, nullptr);
        ::sigaction(SIGTERM, &oldTerm_, nullptr);
        // The old handlers are back by now, so nothing writes to the pair any more. The notifier
        // has to go before the descriptor it watches is closed.
        notifier_.reset();
        writeEnd = -1;
        ::close(fds_[0]);
        ::close(fds_[1]);
    }
    // A copy would restore the handlers and close the descriptors twice.
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

private:
    // Restricted to what a signal handler may do: write() is async-signal-safe, while Qt calls,
    // allocation and stdio are not.
    static void handle(int) {
        const char byte = 1;
        [[maybe_unused]] const auto n = ::write(writeEnd, &byte, 1);
    }

    // Static because a handler receives no object pointer, so only one instance may exist at a
    // time.
    static inline volatile std::sig_atomic_t writeEnd = -1;
    // The loop watches the first descriptor, the handler writes to the second.
    int fds_[2] = {-1, -1};
    struct sigaction oldInt_ {};
    struct sigaction oldTerm_ {};
    std::unique_ptr<QSocketNotifier> notifier_;
};

// Returns the exit code for bad input, so callers can report and return in one statement.
int usageError(const QString& text) {
    std::fprintf(stderr, "desossa-scale simulate: %s\n", qPrintable(text));
    return 2;
}

void printLine(const QString& text) {
    std::fprintf(stdout, "%s\n", qPrintable(text));
    // Standard output is block-buffered when it is a pipe; without the flush, a program waiting
    // for the address or device would see nothing until exit.
    std::fflush(stdout);
}

// An address literal is used without a lookup. A name is resolved synchronously, and the first
// address found is taken even when there are several.
std::optional<QHostAddress> resolve(const QString& host, QString& error) {
    const QHostAddress literal(host);
    if (!literal.isNull())
        return literal;
    const QHostInfo info = QHostInfo::fromName(host);
    if (info.addresses().isEmpty()) {
        error = QStringLiteral("cannot resolve %1: %2").arg(host, info.errorString());
        return std::nullopt;
    }
    return info.addresses().constFirst();
}

} // namespace

std::optional<SimulateOptions> parseSimulateOptions(const QStringList& args, QString& error) {
    SimulateOptions o;
    bool tcp = false;
    bool pty = false;
    bool scriptFile = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        QString name = args.at(i);
        std::optional<QString> inlineValue;
        // Splits at the first '=', so "--format=A=B" gives the name "--format" and the value
        // "A=B".
        if (const qsizetype eq = name.indexOf(u'='); name.startsWith(u"--") && eq > 0) {
            inlineValue = name.mid(eq + 1);
            name.truncate(eq);
        }
        // Without an inline value, takes the next argument and moves i past it, so the main loop
        // does not read it as an option. It is taken even if it starts with a dash, which lets
        // "--script -" work.
        const auto value = [&]() -> std::optional<QString> {
            if (inlineValue)
                return inlineValue;
            if (i + 1 >= args.size()) {
                error = QStringLiteral("%1 needs a value").arg(name);
                return std::nullopt;
            }
            return args.at(++i);
        };
        // Refuses forms such as "--pty=x" rather than ignoring the value.
        const auto flag = [&] {
            if (inlineValue) {
                error = QStringLiteral("%1 takes no value").arg(name);
                return false;
            }
            return true;
        };
        // Leaves out unchanged on failure, with the reason in error: "--width=19" yields "bad
        // --width '19': 1 to 18".
        const auto number = [&](int min, int max, int& out) {
            const auto v = value();
            if (!v)
                return false;
            const auto n = parseInt(*v, min, max);
            if (!n) {
                error = QStringLiteral("bad %1 '%2': %3 to %4").arg(name, *v).arg(min).arg(max);
                return false;
            }
            out = *n;
            return true;
        };

        if (name == u"-h" || name == u"--help") {
            // An empty error is how the caller tells help from failure. Arguments are read in
            // order, so a bad option before --help is still reported.
            error.clear();
            return std::nullopt;
        } else if (name == u"--tcp") {
            const auto v = value();
            if (!v || !parseEndpoint(*v, o, error))
                return std::nullopt;
            tcp = true;
        } else if (name == u"--pty") {
            if (!flag())
                return std::nullopt;
            pty = true;
        } else if (name == u"--link") {
            const auto v = value();
            if (!v)
                return std::nullopt;
            // An empty link means "no link" in the options, so accepting one here would silently
            // drop the request.
            if (v->isEmpty()) {
                error = QStringLiteral("--link needs a path");
                return std::nullopt;
            }
            o.link = *v;
        } else if (name == u"--format") {
            const auto v = value();
            if (!v)
                return std::nullopt;
            o.format = *v;
        } else if (name == u"--width") {
            if (!number(1, 18, o.width))
                return std::nullopt;
        } else if (name == u"--decimals") {
            // Six is the limit because weights are held as integer millionths.
            if (!number(0, 6, o.decimals))
                return std::nullopt;
        } else if (name == u"--stable" || name == u"--moving") {
            const auto v = value();
            if (!v)
                return std::nullopt;
            (name == u"--stable" ? o.stable : o.moving) = *v;
        } else if (name == u"--interval") {
            if (!number(1, kMaxIntervalMs, o.intervalMs))
                return std::nullopt;
        } else if (name == u"--script") {
            const auto v = value();
            if (!v)
                return std::nullopt;
            // An empty file name in the options selects the built-in script, so it cannot be
            // allowed as a value.
            if (v->isEmpty()) {
                error = QStringLiteral("--script needs a file (or - for standard input)");
                return std::nullopt;
            }
            o.scriptFile = *v;
            scriptFile = true;
        } else if (name == u"--script-text") {
            const auto v = value();
            if (!v)
                return std::nullopt;
            o.scriptText = *v;
        } else if (name == u"--loop") {
            if (!flag())
                return std::nullopt;
            o.loop = true;
        } else if (name == u"--wait-client") {
            if (!flag())
                return std::nullopt;
            o.waitClient = true;
        } else {
            // Quotes the argument as typed, including any "=value" that was cut from name.
            error = QStringLiteral("unknown option '%1'").arg(args.at(i));
            return std::nullopt;
        }
    }
    // Equal flags mean both or neither was given, and tcp tells which. These combination checks
    // wait until the whole line is read, so options may come in any order.
    if (tcp == pty) {
        error = tcp ? QStringLiteral("--tcp and --pty exclude each other")
                    : QStringLiteral("say where the readings go: --tcp [HOST:]PORT or --pty");
        return std::nullopt;
    }
    if (o.waitClient && !tcp) {
        error = QStringLiteral("--wait-client goes with --tcp");
        return std::nullopt;
    }
    if (!o.link.isEmpty() && !pty) {
        error = QStringLiteral("--link goes with --pty");
        return std::nullopt;
    }
    if (scriptFile && o.scriptText) {
        error = QStringLiteral("--script and --script-text exclude each other");
        return std::nullopt;
    }
    o.output = tcp ? SimulateOptions::Output::Tcp : SimulateOptions::Output::Pty;
    return o;
}

// The defaults, ranges and exit codes are written out by hand here, so changing them in the code
// means changing this text too. The raw string keeps escapes such as \r\n visible as the user
// would type them.
QString simulateUsage() {
    return QStringLiteral(
        R"(Usage: desossa-scale simulate (--tcp [HOST:]PORT | --pty [--link PATH]) [options]

Plays a script of weights as the readings of a scale, to try a weighing station
without the real device.

Where the readings go:
  --tcp [HOST:]PORT    listen on PORT (HOST defaults to 127.0.0.1; port 0 picks a
                       free port); every connected client gets every reading and
                       clients may come and go
  --pty                create a pseudo-terminal in raw mode; programs open its
                       device like a serial port
  --link PATH          with --pty: a symlink to the device at PATH, removed at
                       exit (a symlink left there by an earlier run is replaced)
On start exactly one line goes to standard output: "listening on HOST:PORT"
(the real port) or "device PATH" (the pseudo-terminal's device).

Reading format:
  --format TEMPLATE    text of one reading, default "{S} {W} kg\r\n": {S} is the
                       stability character, {W} the weight; escapes \r \n \t \\
                       and \xHH, so framing such as "\x02{S}{W}\x03" works
  --width N            digits of {W}, zero-padded, a minus sign included
                       (default 6)
  --decimals N         implied decimals of {W} (default 3): 12.345 -> 012345
  --stable CHAR        stability character of a settled weight (default S)
  --moving CHAR        stability character of a moving weight (default M)

Pacing and script:
  --interval MS        milliseconds between readings (default 200)
  --script FILE        the script; - reads it from standard input
  --script-text TEXT   the script on the command line, commands separated by
                       ';' or newlines (write ';' inside raw text as \x3B)
  --loop               play the script over and over
  --wait-client        with --tcp: start the script once the first client has
                       connected, so that it hears every reading
  -h, --help           this text
Without a script a built-in demo plays: three cuts of 9 to 19 kg.

Script: one command per line, '#' starts a comment; weights are numbers such as
8, 12.345 or -0.2 (up to 6 decimals).
  settle WEIGHT [COUNT]            COUNT settled readings of WEIGHT (default 5)
  wobble WEIGHT AMPLITUDE [COUNT]  COUNT moving readings swinging around WEIGHT
                                   within +-AMPLITUDE and dying down; always
                                   the same sequence (default 5)
  ramp FROM TO [COUNT]             COUNT moving readings going evenly from FROM
                                   to TO (default 5)
  empty [COUNT]                    COUNT settled zero readings (default 5)
  raw TEXT                         send TEXT as is, the rest of the line with the
                                   escapes of --format; paced like a reading
  pause MS                         send nothing for MS milliseconds, on top of
                                   the interval
  silence                          send nothing more but keep the link up, like
                                   a dead scale, until stopped
A script with a weight that does not fit the format is refused.

Exit: 0 when the script has been played or on SIGINT/SIGTERM (sockets closed,
link removed); 1 when the port or pseudo-terminal cannot be opened; 2 for a bad
option or a bad script (the message names the line), before anything is opened.

Example, the demo station's scale:
  desossa-scale simulate --tcp 127.0.0.1:4001 --loop --script data/scale/demo.script
)");
}

int runSimulate(const QStringList& args) {
    QString error;
    const auto options = parseSimulateOptions(args, error);
    if (!options) {
        if (error.isEmpty()) {
            std::fputs(qPrintable(simulateUsage()), stdout);
            return 0;
        }
        std::fprintf(stderr, "desossa-scale simulate: %s\n(see desossa-scale simulate --help)\n",
                     qPrintable(error));
        return 2;
    }

    QString text = builtinDemoScript();
    // Prefixed to script errors, so that a line number can be matched to its text.
    QString source = QStringLiteral("built-in script");
    if (options->scriptText) {
        text = *options->scriptText;
        source = QStringLiteral("--script-text");
    } else if (!options->scriptFile.isEmpty()) {
        QFile file(options->scriptFile);
        const bool opened = options->scriptFile == u"-" ? file.open(stdin, QIODevice::ReadOnly)
                                                        : file.open(QIODevice::ReadOnly);
        if (!opened)
            return usageError(
                QStringLiteral("cannot read %1: %2").arg(options->scriptFile, file.errorString()));
        // Reads to the end of input, so a script piped in starts only after the writer has closed
        // its side.
        text = QString::fromUtf8(file.readAll());
        source =
            options->scriptFile == u"-" ? QStringLiteral("standard input") : options->scriptFile;
    }
    // Splitting on ';' applies to command-line text only; in a file or on standard input a ';' is
    // not a separator.
    auto script = parseScript(text, error, options->scriptText.has_value());
    if (!script)
        return usageError(QStringLiteral("%1: %2").arg(source, error));
    auto format = ReadingFormat::make(options->format, options->width, options->decimals,
                                      options->stable, options->moving, error);
    if (!format)
        return usageError(error);
    // Needs both the parsed script and the format: whether a weight fits depends on width and
    // decimals.
    if (const QString bad = checkScript(*script, *format); !bad.isEmpty())
        return usageError(QStringLiteral("%1: %2").arg(source, bad));

    // A client that goes away mid-write must not end the simulator.
    std::signal(SIGPIPE, SIG_IGN);

    // The declaration order matters: the simulator is destroyed first, then the output with its
    // sockets or link, and only then are the old signal handlers restored. A second Ctrl+C during
    // cleanup therefore cannot kill the process before the link is removed.
    QEventLoop loop;
    TerminationSignals termination(loop);
    QObject outputs; // owns the output for this run
    ReadingOutput* output = nullptr;
    if (options->output == SimulateOptions::Output::Tcp) {
        const auto address = resolve(options->host, error);
        auto* server = new TcpReadingServer(&outputs);
        // A failed lookup skips listen() and leaves its own reason in error.
        if (!address || !server->listen(*address, options->port, error)) {
            std::fprintf(stderr, "desossa-scale simulate: cannot listen on %s:%u: %s\n",
                         qPrintable(options->host), options->port, qPrintable(error));
            return 1;
        }
        // Printed after listen() has succeeded, so the port is the real one even for port 0, and a
        // reader of this line can connect at once.
        printLine(QStringLiteral("listening on %1").arg(server->address()));
        output = server;
    } else {
        auto* pty = new PtyReadingDevice(&outputs);
        if (!pty->open(options->link, error)) {
            std::fprintf(stderr, "desossa-scale simulate: %s\n", qPrintable(error));
            return 1;
        }
        printLine(QStringLiteral("device %1").arg(pty->devicePath()));
        output = pty;
    }

    ScaleSimulator simulator(ScriptPlayer(std::move(*script), std::move(*format), options->loop),
                             options->intervalMs, output);
    // Connected before the start, which itself waits for the loop: quit() has no effect on a loop
    // that is not running yet, so a script that ended at once would otherwise hang exec().
    QObject::connect(&simulator, &ScaleSimulator::finished, &loop, &QEventLoop::quit);
    // The single-shot connection keeps later clients from calling start() again, which would add
    // extra steps to the script.
    if (auto* server = qobject_cast<TcpReadingServer*>(output); server && options->waitClient)
        QObject::connect(server, &TcpReadingServer::clientConnected, &simulator,
                         &ScaleSimulator::start, Qt::SingleShotConnection);
    else
        QTimer::singleShot(0, &simulator, &ScaleSimulator::start);
    loop.exec();
    return 0;
}

} // namespace desossa::scale

// desossa-scale as technicians run it: a real process, real sockets and a real
// pseudo-terminal.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

namespace {

// The limit holds for each single wait, so a test with several steps may take longer.
constexpr int kTimeoutMs = 10000;

// The readings of "ramp 1 9 9; settle 0 1", over and over.
QList<QByteArray> cycle(const QByteArray& before, const QByteArray& after) {
    QList<QByteArray> out;
    // These nine and the settled zero are ten different readings, which is what lets
    // expectInCycle() find one starting point. The fixed zeros around the digit make six digits
    // only for weights from 1 to 9.
    for (int kg = 1; kg <= 9; ++kg)
        out << before + "M 00" + QByteArray::number(kg) + "000" + after;
    out << before + "S 000000" + after;
    return out;
}
// This script and cycle() describe the same ten readings, so a change to one needs the same change
// in the other.
const char* const kCycleScript = "ramp 1 9 9; settle 0 1";

// The readings follow the script without gaps, wherever the reader came in.
void expectInCycle(const QList<QByteArray>& got, const QList<QByteArray>& cycle) {
    // The first element is read next, so an empty list has to stop the function here. A failed
    // ASSERT leaves only this function, not the test that called it.
    ASSERT_FALSE(got.isEmpty());
    // A reader may join anywhere, so its first reading fixes the position. Starting at index 3,
    // the eighth reading is compared with index 10 % 10 = 0. A lost, repeated or swapped reading
    // breaks the match.
    const qsizetype start = cycle.indexOf(got.constFirst());
    ASSERT_GE(start, 0) << "not a reading: " << got.constFirst().toStdString();
    for (qsizetype i = 0; i < got.size(); ++i)
        ASSERT_EQ(got.at(i), cycle.at((start + i) % cycle.size())) << "reading " << i;
}

// Owns one run of the program. The process is public because the tests send it signals and read
// its exit code and its two outputs directly.
class Simulator {
public:
    // Null input leaves standard input open. Any other input is written and the channel closed, so
    // that a script read from standard input has an end.
    explicit Simulator(const QStringList& args, const QByteArray& input = {}) {
        process.start(QStringLiteral(DESOSSA_SCALE_PATH), args);
        if (!input.isNull()) {
            process.waitForStarted(kTimeoutMs);
            process.write(input);
            process.closeWriteChannel();
        }
    }
    ~Simulator() {
        // A test that fails early leaves its process running, and a looping script would not end
        // by itself.
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(kTimeoutMs);
        }
    }
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    QString firstLine() {
        // Returns an empty text if the program ends or stays silent before a whole line has come.
        while (!process.canReadLine()) {
            if (!process.waitForReadyRead(kTimeoutMs))
                return {};
        }
        // The line still carries its newline, which is cut off here.
        return QString::fromLocal8Bit(process.readLine()).chopped(1);
    }
    // Reads the first line of output, so it can be called once for each process. A line without a
    // number gives 0, which is why callers check for that before they connect.
    quint16 port() {
        const QString line = firstLine();
        EXPECT_TRUE(line.startsWith(u"listening on 127.0.0.1:")) << line.toStdString();
        return static_cast<quint16>(line.section(u':', -1).toUInt());
    }
    // Meant for one call on a running process: QProcess returns false when it already knows that
    // the process has ended.
    bool finished() { return process.waitForFinished(kTimeoutMs); }

    QProcess process;
};

// Returns fewer than n lines if the connection closes or nothing comes in time, so callers check
// the size.
QList<QByteArray> readLines(QTcpSocket& socket, int n) {
    QList<QByteArray> lines;
    while (lines.size() < n) {
        if (socket.canReadLine())
            lines << socket.readLine();
        else if (!socket.waitForReadyRead(kTimeoutMs))
            break;
    }
    return lines;
}

// The caller owns the socket, and the connection lasts as long as it does. A failed connection is
// recorded and the socket returned all the same.
std::unique_ptr<QTcpSocket> connectTo(quint16 port) {
    auto socket = std::make_unique<QTcpSocket>();
    socket->connectToHost(QStringLiteral("127.0.0.1"), port);
    EXPECT_TRUE(socket->waitForConnected(kTimeoutMs)) << socket->errorString().toStdString();
    return socket;
}

} // namespace

TEST(ScaleSimulate, TcpClientsComeAndGoAndGetTheReadingsInOrder) {
    // The loop keeps readings coming however late a client connects. Port 0 takes a free port,
    // which the program then prints.
    Simulator sim({"simulate", "--tcp", "127.0.0.1:0", "--loop", "--interval", "10",
                   "--script-text", kCycleScript});
    const quint16 port = sim.port();
    ASSERT_NE(port, 0);
    const auto readings = cycle({}, " kg\r\n");

    // The first client reads on both sides of the second one's arrival, and the second on both
    // sides of the first one's leaving. A gap caused by either event would show in the joined
    // lists.
    auto first = connectTo(port);
    QList<QByteArray> gotFirst = readLines(*first, 5);
    auto second = connectTo(port);
    gotFirst += readLines(*first, 12);
    QList<QByteArray> gotSecond = readLines(*second, 12);
    first->disconnectFromHost();
    gotSecond += readLines(*second, 12);
    auto third = connectTo(port);
    const QList<QByteArray> gotThird = readLines(*third, 5);

    // The sizes are 5 + 12 and 12 + 12, so both long lists run past the end of the ten readings
    // and check the step from the last back to the first.
    ASSERT_EQ(gotFirst.size(), 17);
    ASSERT_EQ(gotSecond.size(), 24);
    ASSERT_EQ(gotThird.size(), 5);
    expectInCycle(gotFirst, readings);
    expectInCycle(gotSecond, readings);
    expectInCycle(gotThird, readings);

    // SIGTERM ends it cleanly and hangs up on the clients.
    sim.process.terminate();
    ASSERT_TRUE(sim.finished());
    EXPECT_EQ(sim.process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(sim.process.exitCode(), 0);
    // The hang-up may have been noticed already, and waitForDisconnected() returns false on an
    // unconnected socket, so the state is asked first.
    EXPECT_TRUE(second->state() == QAbstractSocket::UnconnectedState
                || second->waitForDisconnected(kTimeoutMs));
}

TEST(ScaleSimulate, EndsWhenTheScriptIsPlayed) {
    // No client ever connects here: without --wait-client the script plays to its end anyway, and
    // the program exits with 0.
    Simulator sim({"simulate", "--tcp", "127.0.0.1:0", "--interval", "1", "--script-text",
                   "settle 1 3; pause 5; empty 2"});
    EXPECT_NE(sim.port(), 0);
    ASSERT_TRUE(sim.finished());
    EXPECT_EQ(sim.process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(sim.process.exitCode(), 0);
}

// A scale that waits for its first client: the client hears the whole script,
// however late it connects.
TEST(ScaleSimulate, WaitsForItsFirstClient) {
    Simulator sim({"simulate", "--tcp", "127.0.0.1:0", "--wait-client", "--interval", "1",
                   "--script-text", "settle 1.5 3"});
    const quint16 port = sim.port();
    ASSERT_NE(port, 0);
    // Three readings 1 ms apart would be over long before 300 ms, so a process still running shows
    // that it is waiting.
    EXPECT_FALSE(sim.process.waitForFinished(300)) << "nothing is played before a client";
    auto client = connectTo(port);
    const QList<QByteArray> got = readLines(*client, 3);
    ASSERT_EQ(got.size(), 3);
    for (const QByteArray& line : got)
        EXPECT_EQ(line, QByteArray("S 001500 kg\r\n"));
    ASSERT_TRUE(sim.finished());
    EXPECT_EQ(sim.process.exitCode(), 0);
}

TEST(ScaleSimulate, PseudoTerminalPassesFramesUnchangedAndCleansUp) {
    // Both signals must take the same orderly way out, with exit code 0 and the link removed.
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal == SIGTERM ? "SIGTERM" : "SIGINT");
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString link = dir.filePath(QStringLiteral("scale"));
        // A link left by a killed run is replaced.
        ASSERT_TRUE(QFile::link(QStringLiteral("/nonexistent/scale"), link));

        // ETX is ^C and there is no newline: only a raw line lets them through.
        Simulator sim({"simulate", "--pty", "--link", link, "--loop", "--interval", "10",
                       "--format", "\\x02{S} {W}\\x03", "--script-text", kCycleScript});
        const QString line = sim.firstLine();
        ASSERT_TRUE(line.startsWith(u"device /dev/")) << line.toStdString();
        // Seven characters are cut, the word "device" and the space after it.
        const QString device = line.mid(7);
        // This also proves that the old link was replaced, as that one pointed to a path that does
        // not exist.
        EXPECT_EQ(QFileInfo(link).symLinkTarget(), device);

        // O_NOCTTY keeps the opened terminal from becoming the controlling terminal of the test
        // process.
        const int fd = ::open(QFile::encodeName(link).constData(), O_RDONLY | O_NOCTTY);
        ASSERT_GE(fd, 0);
        QByteArray bytes;
        // Reading goes on to 25 frame ends, more than the 20 frames needed, because the first
        // frame may be cut off at its start.
        while (bytes.count('\x03') < 25) {
            pollfd p{fd, POLLIN, 0};
            // Waiting with a limit before each read keeps a silent device from blocking the test
            // for good.
            if (::poll(&p, 1, kTimeoutMs) <= 0)
                break;
            char buffer[256];
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n <= 0)
                break;
            bytes.append(buffer, n);
        }
        ::close(fd);

        // Whole frames from the first STX on.
        bytes = bytes.mid(bytes.indexOf('\x02'));
        QList<QByteArray> frames;
        // Each pass takes everything up to and including the next ETX and removes it, so a partial
        // frame at the end is left out.
        for (qsizetype end = bytes.indexOf('\x03'); end >= 0; end = bytes.indexOf('\x03')) {
            frames << bytes.left(end + 1);
            bytes.remove(0, end + 1);
        }
        // Twenty frames are two full rounds of the ten readings.
        ASSERT_GE(frames.size(), 20);
        expectInCycle(frames, cycle("\x02", "\x03"));

        // The signal goes by process id, since QProcess itself offers no way to send SIGINT.
        ASSERT_EQ(::kill(static_cast<pid_t>(sim.process.processId()), signal), 0);
        ASSERT_TRUE(sim.finished());
        EXPECT_EQ(sim.process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(sim.process.exitCode(), 0);
        // exists() follows links and is false for one whose target is gone, so a link left behind
        // would show only in isSymLink().
        EXPECT_FALSE(QFileInfo(link).isSymLink());
        EXPECT_FALSE(QFileInfo::exists(link));
    }
}

TEST(ScaleSimulate, BadScriptsStopBeforeAnythingOpens) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("cuts.script"));
    {
        // The file object lives in a block of its own, so its content is written out and closed
        // before a simulator reads it.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("empty\n# the next box\nsettle x\n");
    }
    const QString link = dir.filePath(QStringLiteral("scale"));
    struct Case {
        QStringList args;
        QByteArray input;
        QString expected;
    };
    // Each message starts by naming where the script came from: the option, the file or standard
    // input. In the row with width 4, 12.5 with three decimals is 12500, one digit too many. This
    // is found before the link is made.
    const Case cases[] = {
        {{"--tcp", "0", "--script-text", "settle 1; settle 2; oops"},
         {},
         "--script-text: line 3: unknown command 'oops'"},
        {{"--tcp", "0", "--script", file}, {}, file + ": line 3: bad weight 'x'"},
        {{"--tcp", "0", "--script", "-"},
         "settle 1\nwobble 1\n",
         "standard input: line 2: usage: wobble"},
        {{"--pty", "--link", link, "--script-text", "ramp 0 12.5 3", "--width", "4"},
         {},
         "line 1: the weight 12.5 does not fit in 4 digits"},
        {{"--pty", "--link", link, "--format", "{S} kg"}, {}, "no {W}"},
        {{"--tcp", "0", "--script", dir.filePath(QStringLiteral("missing"))}, {}, "cannot read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        Simulator sim(QStringList{"simulate"} + c.args, c.input);
        ASSERT_TRUE(sim.finished());
        // Script mistakes end with 2, like mistakes in the options.
        EXPECT_EQ(sim.process.exitCode(), 2);
        const QString err = QString::fromLocal8Bit(sim.process.readAllStandardError());
        EXPECT_TRUE(err.contains(c.expected)) << err.toStdString();
        // Empty output means that no address or device was ever announced.
        EXPECT_EQ(sim.process.readAllStandardOutput(), QByteArray());
        EXPECT_FALSE(QFileInfo(link).isSymLink());
    }
}

TEST(ScaleSimulate, OutputThatCannotBeOpenedFails) {
    // This server stays alive through the whole test and keeps its port taken, so the simulator
    // cannot listen on it.
    QTcpServer busy;
    ASSERT_TRUE(busy.listen(QHostAddress::LocalHost, 0));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // An ordinary file stands where the link should go. Unlike a stale link, it must not be
    // replaced.
    const QString occupied = dir.filePath(QStringLiteral("notes.txt"));
    {
        QFile f(occupied);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("keep me");
    }
    struct Case {
        QStringList args;
        QString expected;
    };
    const Case cases[] = {
        {{"--tcp", QStringLiteral("127.0.0.1:%1").arg(busy.serverPort())}, "cannot listen"},
        {{"--pty", "--link", occupied}, "cannot link"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        Simulator sim(QStringList{"simulate"} + c.args);
        ASSERT_TRUE(sim.finished());
        // An output that cannot be opened gives 1, which sets it apart from the 2 of a bad command
        // line.
        EXPECT_EQ(sim.process.exitCode(), 1);
        const QString err = QString::fromLocal8Bit(sim.process.readAllStandardError());
        EXPECT_TRUE(err.contains(c.expected)) << err.toStdString();
    }
    QFile f(occupied);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The content is compared after the failed run, to show that the file was not truncated or
    // written over.
    EXPECT_EQ(f.readAll(), QByteArray("keep me"));
}

TEST(ScaleSimulate, CommandLineHelpAndMistakes) {
    // Each row names a piece of text for one of the two outputs. An empty entry is contained in
    // everything, so that output is then not checked.
    struct Case {
        QStringList args;
        int exitCode;
        QByteArray out; // in stdout
        QByteArray err; // in stderr
    };
    // Help that was asked for goes to standard output with 0. A missing command or a mistake
    // writes to standard error and gives 2.
    const Case cases[] = {
        {{}, 2, {}, "Usage: desossa-scale COMMAND"},
        {{"--help"}, 0, "simulate", {}},
        {{"simulate", "--help"}, 0, "--script-text", {}},
        {{"simulate", "-h"}, 0, "wobble WEIGHT AMPLITUDE [COUNT]", {}},
        {{"frobnicate"}, 2, {}, "unknown command 'frobnicate'"},
        {{"simulate", "--tcp", "0", "--nope"}, 2, {}, "unknown option '--nope'"},
        {{"simulate"}, 2, {}, "--tcp [HOST:]PORT or --pty"},
        {{"simulate", "--pty", "--wait-client"}, 2, {}, "--wait-client goes with --tcp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        // The arguments go in unchanged, with no "simulate" put before them, so that rows can also
        // test the program without a command or with a wrong one.
        Simulator sim(c.args);
        ASSERT_TRUE(sim.finished());
        EXPECT_EQ(sim.process.exitCode(), c.exitCode);
        const QByteArray out = sim.process.readAllStandardOutput();
        const QByteArray err = sim.process.readAllStandardError();
        EXPECT_TRUE(out.contains(c.out)) << out.toStdString();
        EXPECT_TRUE(err.contains(c.err)) << err.toStdString();
    }
}

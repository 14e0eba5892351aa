// `desossa-scale read` against real scales played by `desossa-scale simulate`.
#include "support/DbFixture.h"

#include <QProcess>
#include <QVariant>
#include <gtest/gtest.h>

using namespace desossa;

namespace {

// The limit applies to each wait separately, not to a test as a whole.
constexpr int kTimeoutMs = 20000;

// Runs desossa-scale to its end and keeps what it printed.
struct Outcome {
    int exitCode = -1;
    QStringList out;
    QString err;
};

// Standard input is closed in every case, so a command that reads to the end of its input also
// ends when none was given. Standard output and standard error stay apart, because the tests check
// readings in one and messages in the other.
Outcome run(const QStringList& args, const QByteArray& input = {}) {
    QProcess p;
    p.start(QStringLiteral(DESOSSA_SCALE_PATH), args);
    p.waitForStarted(kTimeoutMs);
    if (!input.isNull())
        p.write(input);
    p.closeWriteChannel();
    // A program that hangs is killed, so that it cannot hold up the test run.
    if (!p.waitForFinished(kTimeoutMs))
        p.kill();
    Outcome r;
    r.exitCode = p.exitCode();
    // The text after the last newline is empty and is dropped, so the size of the list is the
    // number of lines printed.
    r.out = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// A scale played in the background for as long as the test needs it.
class Scale {
public:
    explicit Scale(const QStringList& args) {
        m_p.start(QStringLiteral(DESOSSA_SCALE_PATH),
                  QStringList{QStringLiteral("simulate")} + args);
        // Output can arrive in pieces, so this waits until a whole line is there, or until the
        // wait times out or the process ends. The simulator prints its address on that line, so
        // once the constructor returns a reader can be pointed at it.
        while (!m_p.canReadLine() && m_p.waitForReadyRead(kTimeoutMs)) {
        }
        m_where = QString::fromUtf8(m_p.readLine()).trimmed();
    }
    ~Scale() {
        // The simulator may have readings left to play, so it is asked to end first and killed
        // only if it does not.
        m_p.terminate();
        if (!m_p.waitForFinished(kTimeoutMs))
            m_p.kill();
    }
    // "127.0.0.1:PORT" or the device path.
    QString where() const { return m_where.section(u' ', -1); }

private:
    QProcess m_p;
    QString m_where;
};

} // namespace

TEST(ScaleRead, ParsesStandardInputAsTheStationWould) {
    const struct {
        QStringList options;
        const char* input;
        QStringList lines;
    } cases[] = {
        {{},
         "S 012345 kg\r\nM 011000 kg\n",
         {"\"S 012345 kg\" peso=12.345 estavel=sim processada=sim",
          "\"M 011000 kg\" peso=11.000 estavel=nao processada=sim"}},
        {{"--stability-mode", "0", "--repeats", "1"},
         "S 000500\nS 000500\n",
         {"\"S 000500\" peso=0.500 estavel=nao processada=sim",
          "\"S 000500\" peso=0.500 estavel=sim processada=sim"}},
        {{"--weight-pos", "1", "--weight-len", "5", "--decimals", "1", "--prt1"},
         "01234\x01\n",
         {"\"01234\\x01\" peso=123.400 estavel=sim processada=sim"}},
        {{"--count", "1"},
         "S 000100\nS 000200\n",
         {"\"S 000100\" peso=0.100 estavel=sim processada=sim"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options.join(' ').toStdString());
        const Outcome r =
            run(QStringList{QStringLiteral("read"), QStringLiteral("--stdin")} + c.options,
                QByteArray(c.input));
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(r.out, c.lines);
    }
}

TEST(ScaleRead, BadOptionsAndUnreachableScales) {
    // Mistakes in the command line end with 2. A scale that cannot be reached, or a station
    // without one, ends with 1, as the calls further down show.
    const QStringList bad[] = {{"read"},
                               {"read", "--stdin", "--tcp", "h:1"},
                               {"read", "--stdin", "--decimals", "x"},
                               {"read", "--tcp", "nohost"},
                               {"read", "--stdin", "--bogus"},
                               {"read", "--station", "X", "--db", "dbname=x password=segredo"}};
    for (const QStringList& args : bad)
        EXPECT_EQ(run(args).exitCode, 2) << args.join(' ').toStdString();

    // Nothing normally listens on port 1 of the local machine, so the connection is refused at
    // once instead of timing out.
    const Outcome refused = run({"read", "--tcp", "127.0.0.1:1"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains(QStringLiteral(
        "Porta de Comunicação parametrizada \"127.0.0.1:1\" não existe ou está indisponível.")))
        << refused.err.toStdString();
    const Outcome missing = run({"read", "--serial", "ttyNAOEXISTE7"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("\"ttyNAOEXISTE7\"")))
        << missing.err.toStdString();
}

TEST(ScaleRead, ReadsASerialScaleThroughItsFrames) {
    // A thousand readings 20 ms apart last about 20 seconds, so the scale is still sending when
    // the reader opens the device. The weight 1.5 goes out as 001500.
    Scale scale({"--pty", "--interval", "20", "--script-text", "settle 1.5 1000"});
    const Outcome r = run({"read", "--serial", scale.where(), "--count", "3"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The size is asserted first, because the loop below would pass on an empty list.
    ASSERT_EQ(r.out.size(), 3);
    for (const QString& line : r.out)
        EXPECT_EQ(line,
                  QStringLiteral("\"S 001500 kg\\r\\n\" peso=1.500 estavel=sim processada=sim"));
}

// A reading split over two segments, and two in one segment: each reading is
// one frame, whole. The scale waits for the reader, however busy the machine.
TEST(ScaleRead, TcpReadingsAreFramedWhateverTheSegments) {
    // The first two raw texts join into one reading. The third holds a whole reading and the start
    // of another, which the fourth completes. With the first reading of settle that makes 1 + 2 +
    // 1 = 4, the count asked for below. Port 0 lets the system choose a free port.
    Scale scale({"--tcp", "127.0.0.1:0", "--wait-client", "--interval", "30", "--script-text",
                 "pause 100; raw S 00; raw 2250 kg\\r\\n; raw S 002250 kg\\r\\nS 00;"
                 " raw 2250 kg\\r\\n; settle 2.25 1000"});
    // Character 10 is the newline. It closes a frame and stays in it, so the expected text ends in
    // both line-end characters.
    const Outcome r = run({"read", "--tcp", scale.where(), "--stop-char", "10", "--count", "4"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    ASSERT_EQ(r.out.size(), 4);
    for (const QString& line : r.out)
        EXPECT_EQ(line,
                  QStringLiteral("\"S 002250 kg\\r\\n\" peso=2.250 estavel=sim processada=sim"));
}

class ScaleReadStation : public test::DemoDbFixture {};

TEST_F(ScaleReadStation, ReadsTheStationsDefaultScale) {
    Scale scale({"--tcp", "127.0.0.1:0", "--interval", "20", "--script-text", "settle 2.25 1000"});
    // Only the port is changed, to the one the simulator was given, and this must happen before
    // the reader looks the station up. The rest of the row stays as the fixture set it.
    sql(QStringLiteral("UPDATE kaldo_pcp.parametro_balanca_item SET ip_porta = %1"
                       " WHERE id_parametro_balanca_item = 1")
            .arg(scale.where().section(u':', -1)));
    const Outcome r = run({"read", "--station", "DEMO-ESTACAO", "--company", "1", "--db",
                           testDb().conninfo(), "--count", "2"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    ASSERT_EQ(r.out.size(), 2);
    // Only the end of the last line is compared, so the raw text of the frame is left open here.
    EXPECT_TRUE(r.out.last().endsWith(QStringLiteral(" peso=2.250 estavel=sim processada=sim")))
        << r.out.last().toStdString();

    // A station name that has no scale is a failure at run time, so it gives 1 and not the 2 of a
    // usage mistake.
    const Outcome none = run({"read", "--station", "NINGUEM", "--db", testDb().conninfo()});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_TRUE(none.err.contains(QStringLiteral("no scale parametrized")))
        << none.err.toStdString();
}

// The scale simulator's script language, reading texts and command line.
#include "ScaleScript.h"
#include "SimulateCommand.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace desossa::scale;

namespace {

// Builds the short format that most tests here use: 12.345 settled becomes S012345. A refused
// format is recorded as a failure and replaced by a default one, because a function that returns a
// value cannot use the ASSERT macros.
ReadingFormat format(const QString& templ = QStringLiteral("{S}{W}"), int width = 6,
                     int decimals = 3) {
    QString error;
    auto f = ReadingFormat::make(templ, width, decimals, QStringLiteral("S"), QStringLiteral("M"),
                                 error);
    EXPECT_TRUE(f.has_value()) << error.toStdString();
    return f.value_or(ReadingFormat());
}

// Turns decimal text into the fixed-point unit that the script code counts in. Bad text fails the
// test, and 0 is returned so that the caller can go on.
Micro weight(const char* text) {
    const auto w = parseWeight(QString::fromLatin1(text));
    EXPECT_TRUE(w.has_value()) << text;
    return w.value_or(0);
}

// The emissions of a script as texts: a reading's bytes, "pause N", "silence".
std::vector<QByteArray> play(const QString& text, std::size_t max = 100, bool loop = false,
                             const ReadingFormat& f = format()) {
    QString error;
    // The last argument switches on splitting at semicolons, so a whole script fits in one string.
    auto script = parseScript(text, error, true);
    EXPECT_TRUE(script.has_value()) << error.toStdString();
    if (!script)
        return {};
    // The player takes the parsed script over; it must not be used after this line.
    ScriptPlayer player(std::move(*script), f, loop);
    std::vector<QByteArray> out;
    // The limit is what ends a looping script. One that does not loop ends earlier, when the
    // player returns nothing.
    while (out.size() < max) {
        const auto e = player.next();
        if (!e)
            break;
        switch (e->kind) {
        case Emission::Kind::Send:
            out.push_back(e->bytes);
            break;
        // The length of a pause is written down and not waited for, so these tests do not depend
        // on the clock.
        case Emission::Kind::Pause:
            out.push_back("pause " + QByteArray::number(e->ms));
            break;
        case Emission::Kind::Silence:
            out.push_back("silence");
            break;
        }
    }
    return out;
}

std::vector<QByteArray> repeat(const QByteArray& text, int n) {
    return std::vector<QByteArray>(static_cast<std::size_t>(n), text);
}

} // namespace

TEST(ScaleReading, TextsOfWeights) {
    // One row holds the arguments of the format, a weight and the exact bytes expected. The two
    // stability characters are given as text and may be escapes.
    struct Case {
        const char* templ;
        int width;
        int decimals;
        const char* stable;
        const char* moving;
        const char* weight;
        bool settled;
        QByteArray expected;
    };
    // The sign takes one place of the field: -1.5 with width 6 is -01500. Rounding 8.125 to two
    // decimals gives 813 hundredths, padded to 0000813. A brace written as \x7B does not open a
    // placeholder, so only the second {W} of that row is replaced, and unknown names such as {X}
    // or {s} stay as they are. Text outside ASCII is sent as UTF-8. The last expected text is
    // split in two literals because C++ would read the digits after \x15 as part of the escape.
    const Case cases[] = {
        {"{S} {W} kg\\r\\n", 6, 3, "S", "M", "12.345", true, "S 012345 kg\r\n"},
        {"{S} {W} kg\\r\\n", 6, 3, "S", "M", "11.9", false, "M 011900 kg\r\n"},
        {"{S} {W} kg\\r\\n", 6, 3, "S", "M", "0", true, "S 000000 kg\r\n"},
        {"{S} {W} kg\\r\\n", 6, 3, "S", "M", "-1.5", true, "S -01500 kg\r\n"},
        {"{S} {W} kg\\r\\n", 6, 3, "S", "M", "999.999", true, "S 999999 kg\r\n"},
        // Rounding to the field's decimals is half away from zero; a negative
        // that rounds to zero has no sign.
        {"{W}", 7, 2, "S", "M", "8.125", true, "0000813"},
        {"{W}", 7, 2, "S", "M", "-8.125", true, "-000813"},
        {"{W}", 5, 0, "S", "M", "25.5", true, "00026"},
        {"{W}", 6, 3, "S", "M", "-0.0004", true, "000000"},
        {"{W}", 4, 0, "S", "M", "-999", true, "-999"},
        {"{W}", 10, 6, "S", "M", "1.000001", true, "0001000001"},
        // Framing and escapes.
        {"\\x02{S}{W}\\x03", 6, 3, "S", "M", "8.6", true, "\x02S008600\x03"},
        {"{W}\\t{S}\\\\", 3, 1, "S", "M", "1.2", false, "012\tM\\"},
        {"\\x7BW}{W}", 2, 0, "S", "M", "7", true, "{W}07"},
        {"{X}{W} {s}", 2, 0, "S", "M", "7", true, "{X}07 {s}"},
        {"{W} ±", 2, 0, "S", "M", "7", true, "07 \xC2\xB1"},
        // Other stability characters, escapes allowed.
        {"{S}{W}", 6, 3, " ", "U", "5", true, " 005000"},
        {"{S}{W}", 6, 3, "\\x06", "\\x15", "5", false,
         "\x15"
         "005000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.templ) + " " + c.weight);
        QString error;
        // Template and characters are read as UTF-8, since one of the rows holds a character
        // outside ASCII.
        const auto f =
            ReadingFormat::make(QString::fromUtf8(c.templ), c.width, c.decimals,
                                QString::fromUtf8(c.stable), QString::fromUtf8(c.moving), error);
        ASSERT_TRUE(f.has_value()) << error.toStdString();
        EXPECT_EQ(f->reading(weight(c.weight), c.settled), c.expected);
    }
}

TEST(ScaleReading, RefusesBadFormats) {
    struct Case {
        const char* templ;
        int width;
        int decimals;
        const char* stable;
        const char* expected;
    };
    // Widths 0 and 19 and decimals -1 and 7 lie just outside what is accepted; six decimals pass
    // in the test above. The letter é is refused although it is one letter, being two bytes in
    // UTF-8.
    const Case cases[] = {
        {"{S} kg", 6, 3, "S", "no {W}"},
        {"{W}\\q", 6, 3, "S", "unknown escape '\\q'"},
        {"{W}\\x4", 6, 3, "S", "two hex digits"},
        {"{W}\\xG0", 6, 3, "S", "two hex digits"},
        {"{W}\\", 6, 3, "S", "lone '\\'"},
        {"{W}", 0, 3, "S", "width"},
        {"{W}", 19, 3, "S", "width"},
        {"{W}", 6, 7, "S", "decimals"},
        {"{W}", 6, -1, "S", "decimals"},
        {"{W}", 6, 3, "", "--stable must be one character"},
        {"{W}", 6, 3, "SS", "--stable must be one character"},
        {"{W}", 6, 3, "é", "--stable must be one character"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templ);
        // A fresh string for each row keeps the message of an earlier row from satisfying the
        // check.
        QString error;
        EXPECT_FALSE(ReadingFormat::make(QString::fromUtf8(c.templ), c.width, c.decimals,
                                         QString::fromUtf8(c.stable), QStringLiteral("M"), error));
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.expected))) << error.toStdString();
    }
}

TEST(ScaleScript, RefusesBadLinesNamingThem) {
    struct Case {
        const char* text;
        bool semicolons;
        const char* expected;
    };
    const Case cases[] = {
        {"settle", false, "line 1: usage: settle WEIGHT [COUNT]"},
        {"# the first box\n\nsettle abc", false, "line 3: bad weight 'abc'"},
        {"settle 1 0", false, "line 1: bad count '0'"},
        {"settle 1 100001", false, "line 1: bad count"},
        {"settle 1 2 3", false, "line 1: usage: settle"},
        {"settle 1,5", false, "bad weight '1,5'"},
        {"settle 1.1234567", false, "bad weight"},
        {"settle +1", false, "bad weight"},
        {"settle 1234567890", false, "bad weight"},
        {"wobble 10", false, "usage: wobble WEIGHT AMPLITUDE [COUNT]"},
        {"wobble 10 -1", false, "amplitude cannot be negative"},
        {"ramp 1", false, "usage: ramp FROM TO [COUNT]"},
        {"empty 1 2", false, "usage: empty [COUNT]"},
        {"pause", false, "usage: pause MS"},
        {"pause 0", false, "bad pause '0'"},
        {"pause soon", false, "bad pause"},
        {"silence now", false, "usage: silence"},
        {"raw", false, "usage: raw TEXT"},
        {"raw abc\\q", false, "line 1: unknown escape"},
        {"settle 1\njump 3", false, "line 2: unknown command 'jump'"},
        {"settle 1\r\nbogus\r\n", false, "line 2: unknown command 'bogus'"},
        {"settle 1; settle 2;bad", true, "line 3: unknown command 'bad'"},
        {"settle 1\nsettle 2; bad", true, "line 3: unknown command 'bad'"},
        // Only semicolon mode splits on ';'.
        {"settle 1; settle 2", false, "line 1: usage: settle"},
        {"", false, "no commands"},
        {"# nothing\n   \n", false, "no commands"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QString error;
        EXPECT_FALSE(parseScript(QString::fromUtf8(c.text), error, c.semicolons));
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.expected))) << error.toStdString();
    }
}

TEST(ScaleScript, WeightsThatDoNotFitTheFieldAreRefused) {
    // The scripts here all parse. Whether a weight fits depends on the format, so it is a separate
    // check made once both are known.
    struct Case {
        const char* text;
        int width;
        int decimals;
        const char* expected; // empty: fits
    };
    // 999.9995 rounds to 1000.000, which needs seven digits where six are allowed. A minus sign
    // uses one place: -99.999 fills six as -99999, while -100 would need seven. A wobble is judged
    // by its extremes, so 999.9 with 0.2 is refused for 1000.1, and 0 with 0.5 needs four places
    // for -500. Raw text is not measured against the field.
    const Case cases[] = {
        {"settle 999.999", 6, 3, ""},
        {"settle 999.9995", 6, 3, "line 1: the weight 999.9995 does not fit in 6 digits"},
        {"empty\nsettle 1000", 6, 3, "line 2: the weight 1000 does not fit"},
        {"settle -99.999", 6, 3, ""},
        {"settle -100", 6, 3, "the weight -100 does not fit"},
        {"wobble 999.7 0.2", 6, 3, ""},
        {"wobble 999.9 0.2", 6, 3, "line 1: the weight 1000.1 does not fit"},
        {"wobble 0 0.5", 4, 3, ""},
        {"wobble 0 0.5", 3, 3, "the weight -0.5 does not fit"},
        {"ramp 0 1000 3", 6, 3, "the weight 1000 does not fit"},
        {"ramp 0 1000 3", 7, 3, ""},
        {"settle -1", 1, 0, "the weight -1 does not fit in 1 digits"},
        {"raw 1234567890", 1, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QString error;
        // Without the third argument, only line ends separate commands.
        const auto script = parseScript(QString::fromUtf8(c.text), error);
        ASSERT_TRUE(script.has_value()) << error.toStdString();
        // checkScript() reports by its text: an empty one means that every weight fits.
        const QString why =
            checkScript(*script, format(QStringLiteral("{W}"), c.width, c.decimals));
        if (*c.expected == '\0')
            EXPECT_TRUE(why.isEmpty()) << why.toStdString();
        else
            EXPECT_TRUE(why.contains(QString::fromUtf8(c.expected))) << why.toStdString();
    }
}

TEST(ScaleScript, PlaysCommandsAsReadings) {
    // The limit matters for the looping row; the others end before they reach 100.
    struct Case {
        const char* text;
        bool loop;
        std::size_t max;
        std::vector<QByteArray> expected;
    };
    // Without a count a command gives five readings, so a ramp from 10 to 0 moves in steps of 2.5.
    // A ramp of one reading gives its end, not its start. Four readings from 0 to 0.001 are thirds
    // of a gram, which round to 0, 0, 1 and 1. The wobble swings by +0.5, -0.3, +0.15 and about
    // -0.112 around 10. Only settle and empty send the stable character. In raw text a # is no
    // comment, and outer blanks are cut unless written as an escape. The looping script has three
    // readings, so seven of them wrap twice.
    const Case cases[] = {
        {"settle 12.345 2", false, 100, {"S012345", "S012345"}},
        {"settle 3", false, 100, repeat("S003000", 5)},
        {"settle 1 # a comment", false, 100, repeat("S001000", 5)},
        {"empty", false, 100, repeat("S000000", 5)},
        {"empty 2", false, 100, repeat("S000000", 2)},
        {"ramp 0 10 3", false, 100, {"M000000", "M005000", "M010000"}},
        {"ramp 10 0", false, 100, {"M010000", "M007500", "M005000", "M002500", "M000000"}},
        {"ramp 1 2 1", false, 100, {"M002000"}},
        {"ramp 0 0.001 4", false, 100, {"M000000", "M000000", "M000001", "M000001"}},
        // A swing that dies down, the same every time.
        {"wobble 10 0.5 4", false, 100, {"M010500", "M009700", "M010150", "M009888"}},
        {"wobble 10 0 2", false, 100, {"M010000", "M010000"}},
        {"raw \\x02abc\\x03",
         false,
         100,
         {"\x02"
          "abc\x03"}},
        {"raw a # b", false, 100, {"a # b"}},
        {"raw   spaced\\x20  ", false, 100, {"spaced "}},
        {"pause 300; settle 1 1; silence; settle 2 1",
         false,
         100,
         {"pause 300", "S001000", "silence", "S002000"}},
        {"settle 1 1; settle 2 1", false, 100, {"S001000", "S002000"}},
        {"settle 1 1; ramp 2 3 2",
         true,
         7,
         {"S001000", "M002000", "M003000", "S001000", "M002000", "M003000", "S001000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(play(QString::fromUtf8(c.text), c.max, c.loop), c.expected);
    }
}

// The fit check judges a wobble by weight plus or minus amplitude, so a swing beyond that could
// overflow the field after the script had been accepted.
TEST(ScaleScript, WobbleStaysWithinItsAmplitude) {
    // The readings must stay between 18.12 and 19.32. The high count also covers the late, small
    // swings.
    const Wobble w{weight("18.72"), weight("0.6"), 200};
    for (int i = 0; i < w.count; ++i) {
        // The weight depends only on the command and the index, counted from 0, so no player has
        // to run.
        const Micro v = ScriptPlayer::wobbleWeight(w, i);
        EXPECT_LE(v, w.weight + w.amplitude) << i;
        EXPECT_GE(v, w.weight - w.amplitude) << i;
    }
}

TEST(ScaleScript, DemoScriptsPlayCutsOfBoxes) {
    QFile demo(QStringLiteral(DESOSSA_SOURCE_DIR "/data/scale/demo.script"));
    ASSERT_TRUE(demo.open(QIODevice::ReadOnly));
    // The script file and the one built into the program are held to the same rules, so a change
    // to either is checked here.
    const QString scripts[] = {QString::fromUtf8(demo.readAll()), builtinDemoScript()};
    QString error;
    // This format has six digits and three decimals, the field the demo weights have to fit.
    const auto defaultFormat = ReadingFormat::make(QStringLiteral("{S} {W} kg\\r\\n"), 6, 3,
                                                   QStringLiteral("S"), QStringLiteral("M"), error);
    ASSERT_TRUE(defaultFormat.has_value());
    for (const QString& text : scripts) {
        const auto script = parseScript(text, error);
        ASSERT_TRUE(script.has_value()) << error.toStdString();
        EXPECT_EQ(checkScript(*script, *defaultFormat), QString());
        // Every settled weight is an empty scale or a box of 8 to 25 kg.
        for (const ScriptStep& step : *script) {
            // get_if gives null for every other kind of command, so ramps and wobbles may pass
            // through weights outside the range. A settle at 0 is the empty scale and is skipped.
            if (const auto* s = std::get_if<Settle>(&step.command); s && s->weight != 0) {
                EXPECT_GE(s->weight, 8 * kMicroPerUnit) << "line " << step.line;
                EXPECT_LE(s->weight, 25 * kMicroPerUnit) << "line " << step.line;
            }
        }
    }
}

TEST(SimulateOptions, ParsesWhereAndHow) {
    // The defaults let a refused row give just its arguments and message, and a pseudo-terminal
    // row leave out host and port.
    struct Case {
        QStringList args;
        const char* error; // empty: accepted
        SimulateOptions::Output output = SimulateOptions::Output::Tcp;
        const char* host = "127.0.0.1";
        quint16 port = 0;
    };
    using O = SimulateOptions::Output;
    // A port alone, or one after a bare colon, means the local machine. Brackets around an IPv6
    // address are taken off and must be followed by a colon. Port 0 is accepted, 70000 and an
    // empty port are not. An option can take its value after an equals sign or as the next
    // argument, but --pty takes none. Options that belong to one output are refused with the
    // other.
    const Case cases[] = {
        {{"--tcp", "4001"}, "", O::Tcp, "127.0.0.1", 4001},
        {{"--tcp", "0.0.0.0:4001", "--loop"}, "", O::Tcp, "0.0.0.0", 4001},
        {{"--tcp=[::1]:0"}, "", O::Tcp, "::1", 0},
        {{"--tcp", ":4002"}, "", O::Tcp, "127.0.0.1", 4002},
        {{"--pty", "--link", "/tmp/scale"}, "", O::Pty},
        {{"--pty", "--script", "-"}, "", O::Pty},
        {{}, "say where the readings go"},
        {{"--tcp"}, "--tcp needs a value"},
        {{"--tcp", "70000"}, "the port must be 0 to 65535"},
        {{"--tcp", "host:"}, "the port must be"},
        {{"--tcp", "[::1]4001"}, "expected [HOST]:PORT"},
        {{"--tcp", "1", "--pty"}, "exclude each other"},
        {{"--tcp", "1", "--link", "x"}, "--link goes with --pty"},
        {{"--pty=yes"}, "--pty takes no value"},
        {{"--pty", "--width", "0"}, "bad --width '0'"},
        {{"--pty", "--decimals", "7"}, "bad --decimals '7'"},
        {{"--pty", "--interval", "0"}, "bad --interval '0'"},
        {{"--pty", "--interval=fast"}, "bad --interval 'fast'"},
        {{"--pty", "--script", "a", "--script-text", "b"}, "exclude each other"},
        {{"--pty", "--bogus"}, "unknown option '--bogus'"},
        {{"--pty", "extra"}, "unknown option 'extra'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        QString error;
        const auto o = parseSimulateOptions(c.args, error);
        // A refused row must give both no options and a message. It leaves the loop early because
        // there is no result to look into.
        if (*c.error != '\0') {
            EXPECT_FALSE(o.has_value());
            EXPECT_TRUE(error.contains(QString::fromUtf8(c.error))) << error.toStdString();
            continue;
        }
        ASSERT_TRUE(o.has_value()) << error.toStdString();
        EXPECT_EQ(o->output, c.output);
        // Host and port mean something only for TCP, so they are not compared for a
        // pseudo-terminal.
        if (c.output == O::Tcp) {
            EXPECT_EQ(o->host, QString::fromUtf8(c.host));
            EXPECT_EQ(o->port, c.port);
        }
    }
    // The string starts filled to show that parsing clears it. Help also returns no options, so
    // the empty message is how a caller tells it from a mistake.
    QString error = QStringLiteral("stale");
    EXPECT_FALSE(parseSimulateOptions({"--tcp", "1", "--help"}, error));
    EXPECT_TRUE(error.isEmpty()) << "--help is not an error";
}

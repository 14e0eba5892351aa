// Cutting a device's byte stream into frames.
#include "devices/FrameSplitter.h"

#include <QBuffer>
#include <QSignalSpy>
#include <gtest/gtest.h>

using desossa::devices::FrameSplitter;

TEST(FrameSplitter, CutsFramesOutOfChunks) {
    struct Case {
        const char* name;
        const char* start;
        const char* stop;
        int size;
        bool include;
        std::vector<const char*> chunks;
        QStringList frames;
    };
    // Literals such as "\x02" "A1" are split because a hex escape takes every hex digit after it,
    // and A1 would become part of the number. With a start text and size 4, the size counts only
    // what follows the start: "12" and "345" give the start plus "1234", and the 5 is not emitted.
    // With a start text alone, a frame ends when the next one begins, so S1 and S2 come out and S3
    // stays waiting.
    const Case cases[] = {
        {"nothing set: each chunk",
         "",
         "",
         0,
         true,
         {"S 01", "2345 kg\r\n"},
         {"S 01", "2345 kg\r\n"}},
        {"stop text, split over chunks",
         "",
         "\n",
         0,
         true,
         {"S 01", "2345\r\nM 0", "1\r\n"},
         {"S 012345\r\n", "M 01\r\n"}},
        {"start and stop kept",
         "\x02",
         "\x03",
         0,
         true,
         {"junk\x02"
          "A1\x03\x02",
          "B2\x03tail"},
         {"\x02"
          "A1\x03",
          "\x02"
          "B2\x03"}},
        {"start and stop dropped",
         "\x02",
         "\x03",
         0,
         false,
         {"\x02"
          "A1\x03"},
         {"A1"}},
        {"size after the start",
         "\x02",
         "",
         4,
         true,
         {"xx\x02"
          "12",
          "345"},
         {"\x02"
          "1234"}},
        {"start alone: up to the next start", "S", "", 0, true, {"S1S2", "S3"}, {"S1", "S2"}},
        {"garbage without start is dropped",
         "\x02",
         "\x03",
         0,
         true,
         {"abc", "def\x02"
                 "x\x03"},
         {"\x02"
          "x\x03"}},
        {"two-character stop split", "", "\r\n", 0, false, {"A\r", "\nB\r\n"}, {"A", "B"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs its own splitter, since an unfinished tail such as S3 stays buffered and
        // would run into the next case.
        FrameSplitter splitter;
        splitter.setStartString(QString::fromLatin1(c.start));
        splitter.setStopString(QString::fromLatin1(c.stop));
        splitter.setSize(c.size);
        splitter.setIncludeStrings(c.include);
        QStringList frames;
        // The connection is direct, so frames is complete when the last feed() returns.
        QObject::connect(&splitter, &FrameSplitter::packet,
                         [&frames](const QString& f) { frames << f; });
        for (const char* chunk : c.chunks)
            splitter.feed(QByteArray(chunk));
        EXPECT_EQ(frames, c.frames);
    }
}

TEST(FrameSplitter, ReadsItsDeviceUntilDetached) {
    QBuffer device;
    device.open(QIODevice::ReadWrite);
    FrameSplitter splitter;
    splitter.setStopString(QStringLiteral("\n"));
    splitter.setDevice(&device);
    QSignalSpy spy(&splitter, &FrameSplitter::packet);
    device.write("S 001000 kg\n");
    // QBuffer uses one position for reading and writing. Without going back to 0 the splitter
    // would find nothing after the write.
    device.seek(0);
    // QBuffer announces its own writes through the event loop, which does not run here, so the
    // signal is given by hand.
    emit device.readyRead();
    ASSERT_EQ(spy.size(), 1);
    EXPECT_EQ(spy.at(0).at(0).toString(), QStringLiteral("S 001000 kg\n"));
    splitter.setDevice(nullptr);
    emit device.readyRead();
    EXPECT_EQ(spy.size(), 1);
}

TEST(FrameSplitter, EndlessInputWithoutStopStaysBounded) {
    FrameSplitter splitter;
    splitter.setStopString(QStringLiteral("\n"));
    QStringList frames;
    QObject::connect(&splitter, &FrameSplitter::packet,
                     [&frames](const QString& f) { frames << f; });
    const QByteArray noise(1024, 'x');
    for (int i = 0; i < 200; ++i)
        splitter.feed(noise);
    splitter.feed("END\n");
    ASSERT_EQ(frames.size(), 1);
    // 200 chunks of 1024 make 204800 characters without a stop. The frame may hold at most 65536
    // of them plus the four of "END\n". The oldest are dropped, so the end of the stream survives.
    EXPECT_LE(frames.first().size(), 64 * 1024 + 4);
    EXPECT_TRUE(frames.first().endsWith(QStringLiteral("xEND\n")));
}

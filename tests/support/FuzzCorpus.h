#pragma once

// Replays a fuzz target's stored corpus through its entry, so every test run
// checks the fuzzer's invariants. The test program links the target's source
// built to report a broken invariant to the test (DESOSSA_FUZZ_REPORTS_TO_TEST)
// and defines desossa::fuzz::invariantBroken.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace desossa::test {

inline void replayCorpus(const char* folder) {
    const QDir corpus(QString::fromUtf8(folder));
    const QFileInfoList files = corpus.entryInfoList(QDir::Files, QDir::Name);
    ASSERT_FALSE(files.isEmpty()) << "no corpus in " << folder;
    for (const QFileInfo& info : files) {
        SCOPED_TRACE(info.fileName().toStdString());
        QFile file(info.filePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray input = file.readAll();
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.constData()),
                               static_cast<std::size_t>(input.size()));
    }
}

} // namespace desossa::test

// The scale parser's fuzz entry over its stored corpus, so every test run checks
// the fuzzer's invariants on realistic readings of each mode.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace desossa::fuzz {

void invariantBroken(const char* invariant) {
    ADD_FAILURE() << "scale parser invariant broken: " << invariant;
}

} // namespace desossa::fuzz

TEST(ScaleParserFuzzCorpus, StoredInputsKeepTheInvariants) {
    const QDir corpus(QStringLiteral(DESOSSA_SCALE_CORPUS));
    const QFileInfoList files = corpus.entryInfoList(QDir::Files, QDir::Name);
    ASSERT_FALSE(files.isEmpty()) << "no corpus in " << DESOSSA_SCALE_CORPUS;
    for (const QFileInfo& info : files) {
        SCOPED_TRACE(info.fileName().toStdString());
        QFile file(info.filePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray input = file.readAll();
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.constData()),
                               static_cast<std::size_t>(input.size()));
    }
}

// The code screening's fuzz entry over its stored corpus, so every test run
// checks the fuzzer's invariants on reader input of every kind.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace desossa::fuzz {

void invariantBroken(const char* invariant) {
    ADD_FAILURE() << "code screening invariant broken: " << invariant;
}

} // namespace desossa::fuzz

TEST(CodeScreeningFuzzCorpus, StoredInputsKeepTheInvariants) {
    const QDir corpus(QStringLiteral(DESOSSA_CODE_CORPUS));
    const QFileInfoList files = corpus.entryInfoList(QDir::Files, QDir::Name);
    ASSERT_FALSE(files.isEmpty()) << "no corpus in " << DESOSSA_CODE_CORPUS;
    for (const QFileInfo& info : files) {
        SCOPED_TRACE(info.fileName().toStdString());
        QFile file(info.filePath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray input = file.readAll();
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.constData()),
                               static_cast<std::size_t>(input.size()));
    }
}

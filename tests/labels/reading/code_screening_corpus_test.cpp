// The code screening's fuzz entry over its stored corpus: reader input of
// every kind keeps the fuzzer's invariants on every test run.
#include "support/FuzzCorpus.h"

namespace desossa::fuzz {

void invariantBroken(const char* invariant) {
    ADD_FAILURE() << "code screening invariant broken: " << invariant;
}

} // namespace desossa::fuzz

TEST(CodeScreeningFuzzCorpus, StoredInputsKeepTheInvariants) {
    desossa::test::replayCorpus(DESOSSA_CODE_CORPUS);
}

// The scale parser's fuzz entry over its stored corpus, so every test run checks
// the fuzzer's invariants on realistic readings of each mode.
#include "support/FuzzCorpus.h"

namespace desossa::fuzz {

void invariantBroken(const char* invariant) {
    ADD_FAILURE() << "scale parser invariant broken: " << invariant;
}

} // namespace desossa::fuzz

TEST(ScaleParserFuzzCorpus, StoredInputsKeepTheInvariants) {
    desossa::test::replayCorpus(DESOSSA_SCALE_CORPUS);
}

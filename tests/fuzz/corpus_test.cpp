// Replays the fuzzers' seeds, and every input with which they once found a fault.

#include "engine/core/files.h"
#include "fuzz/targets.h"

namespace {

class Corpus : public support::OnlineDriver, public ::testing::WithParamInterface<fuzz::Target> {};

TEST_P(Corpus, IsSurvived) {
    int fed = 0;
    for (const auto& file :
         std::filesystem::directory_iterator(std::filesystem::path(TORVI_CORPUS) / GetParam().name)) {
        SCOPED_TRACE(file.path());
        // Each on a new game, as an input that found a fault may need the state in which it did.
        if (fed++ > 0) Restart();
        const std::string input = engine::ReadFile(file).value();
        GetParam().prepare(*this);
        GetParam().feed(*this, input);
        if (!GetParam().exchange) continue;
        Restart();
        GetParam().prepare(*this);
        GetParam().exchange(*this, input);
    }
    EXPECT_GT(fed, 0);
    TakeError("");
}

INSTANTIATE_TEST_SUITE_P(Fuzzed, Corpus, ::testing::ValuesIn(fuzz::Targets().begin(), fuzz::Targets().end()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// Not a test but a measure: it plays both games over several seeds in every style, and prints how each stage went.
// A stage counts as won when it took no continue.

#include <map>

#include "story/story_battle.h"
#include "story/story_flow.h"
#include "support/battle_bot.h"
#include "support/story_driver.h"

namespace torvi {
namespace {

constexpr int kSeeds = 6;
/// By seed, so that every character has a turn in every slot.
const std::vector<int> kNewGameParties[] = {{1010, 1009}, {1009, 1011}, {1011, 1010}};
const std::vector<int> kPlusParties[] = {{1010, 1009, 1011}, {2, 1011, 1009}, {1009, 2, 1010}};

/// The first fight of every visit to one stage.
struct Tally {
    void Print(std::string_view heading) const {
        const auto mean = [this](auto field) {
            double sum = 0;
            for (const support::BattleReport& report : reports) sum += report.*field;
            return sum / static_cast<double>(reports.size());
        };
        std::string grades, scores;
        for (const support::BattleReport& report : reports) {
            grades += "-DCBAS"[report.grade];
            scores += fmt::format(" {}", report.score);
        }
        using Report = support::BattleReport;
        fmt::print("{}: won {:3.0f}%, {:4.1f} rounds, {:3.0f} s, {:3.0f}% HP left, grades {}, scores{}\n", heading,
                   100 * mean(&Report::won), mean(&Report::rounds), mean(&Report::seconds), 100 * mean(&Report::health),
                   grades, scores);
    }

    std::vector<support::BattleReport> reports;
};

class Balance : public support::StoryDriver,
                public testing::WithParamInterface<std::tuple<support::PlayStyle, GameType>> {
protected:
    void StartStory(int seed, GameType type) {
        environment.randomSeed = seed + 1;
        Relaunch();
        Save().InitPlayerInfo(true);
        Save().gameType = type;
        Save().gameRoute = seed % 2 == 0 ? GameRoute::RouteOne : GameRoute::RouteTwo;
        Save().clearCharacterDatas();
        int slot = 0;
        for (const int id : (type == GameType::NewGame ? kNewGameParties : kPlusParties)[seed % 3])
            JoinParty(++slot, id);
    }

    /// After a defeat it fights on, if it may; false when the story ends here.
    bool PlayStage(support::BattleBot& bot, Tally& tally) {
        EnterCurrentStage(UISystem::Instance().TopWindow());
        tally.reports.push_back(bot.Fight());
        if (!tally.reports.back().won && !bot.FightOn().won) return false;
        bot.SpendPoints();
        bot.Press("Victory/Next");
        WaitUntil("the next screen", [] { return UISystem::Instance().TopWindow() && IsScreenClear(); });
        return true;
    }
};

TEST_P(Balance, Report) {
    const auto [style, type] = GetParam();
    const int lastStage = type == GameType::NewGame ? kSpecialStage - 1 : kSpecialStage;
    std::map<int, Tally> stages;
    for (int seed = 0; seed < kSeeds; ++seed) {
        StartStory(seed, type);
        support::BattleBot bot(*this, style);
        while (Save().stageProgress <= lastStage && PlayStage(bot, stages[Save().stageProgress])) {
        }
    }
    for (const auto& [number, tally] : stages) {
        tally.Print(fmt::format("{:8} {} stage {}", style.name, type == GameType::NewGame ? "NG " : "NG+", number));
    }
}

INSTANTIATE_TEST_SUITE_P(Styles, Balance,
                         testing::Combine(testing::Values(support::kCareless, support::kSteady, support::kExpert),
                                          testing::Values(GameType::NewGame, GameType::NewGameAdd)));

}  // namespace
}  // namespace torvi

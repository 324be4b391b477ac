/*
 * Builds the parameter lists of the game's events and sends them through `SetMiningData`. The
 * lists grow in layers: stage keys, then the route, then an event's own numbers, and for events in
 * a fight the time since it began. Progress is read from the save at the moment of sending, so a
 * call must come before the save moves on if the event is to describe the old state.
 */
#include "battle/field/battle_ground.h"
#include "online/analytics/statistic_tools.h"
#include "story/torvi_user_data.h"

namespace torvi {
namespace {

using Parameters = StatisticTools::Parameters;

Parameters StageKeys() {
    const TorviUserData& save = TorviUserData::Instance();
    // The enum travels as its number, so reordering its values would change the meaning of data
    // already collected.
    return {{StatisticTools::Difficulty, std::to_string(static_cast<int>(save.gameLockState))},
            {StatisticTools::StageNumber, std::to_string(save.stageProgress)}};
}

Parameters StoryKeys() {
    Parameters keys = StageKeys();
    keys.emplace_back(StatisticTools::Route, std::to_string(static_cast<int>(TorviUserData::Instance().gameRoute)));
    return keys;
}

}  // namespace

void StatisticTools::SendFightEvent(const std::string& name, const std::vector<std::pair<const char*, int>>& numbers) {
    Parameters keys = StoryKeys();
    for (const auto& [key, number] : numbers) keys.emplace_back(key, std::to_string(number));
    // At most seven significant digits, without trailing zeros: 1234.5678 is sent as 1234.568, and
    // 83.50 as 83.5.
    keys.emplace_back(Timestamp, fmt::format("{:.7G}", engine::Time().Game() - BattleGround::startTime()));
    SetMiningData(name, keys);
}

void StatisticTools::SetMiningCharacterSelect(int first, int second, int third, int fourth) {
    // The keys are the same in every language, so that all players' choices add up.
    const std::pair<const char*, int> choices[] = {
        {"Kaia", first}, {"Bram", second}, {"Suvi", third}, {"Orin", fourth}};
    Parameters keys = StoryKeys();
    for (const auto& [name, chosen] : choices) keys.emplace_back(name, std::to_string(chosen));
    SetMiningData("CharacterSelect", keys);
}

// The stage events carry difficulty and stage only, with neither route nor time.
void StatisticTools::setStageStartData() {
    SetMiningData("StageStart", StageKeys());
}

void StatisticTools::setStageEndData() {
    SetMiningData("StageEnd", StageKeys());
}

// The values are sent as they come, with no conversion to percent, so the caller must pass
// percentages.
void StatisticTools::setMiningBattleResult(int rank, int c1Hp, int c1Sp, int c2Hp, int c2Sp, int c3Hp, int c3Sp) {
    SendFightEvent("BattleResult", {{ClearedRank, rank},
                                    {Chara1HpPercent, c1Hp},
                                    {Chara1SpPercent, c1Sp},
                                    {Chara2HpPercent, c2Hp},
                                    {Chara2SpPercent, c2Sp},
                                    {Chara3HpPercent, c3Hp},
                                    {Chara3SpPercent, c3Sp}});
}

void StatisticTools::setMiningBattleFail(int continueRemainNum) {
    SendFightEvent("Fail", {{ContinueRemain, continueRemainNum}});
}

// Five plain integers, with `sp` before `hp`: a swapped pair would compile and be filed under the
// wrong key.
void StatisticTools::setMiningUpgrade(int atk, int def, int sp, int hp, int upgradePoint) {
    SendFightEvent("AbilityUpgrade", {{Atk, atk}, {Def, def}, {Sp, sp}, {Hp, hp}, {UpgradePoint, upgradePoint}});
}

void StatisticTools::SetMiningSkip(const std::vector<std::string>& diaIdList) {
    Parameters keys = StoryKeys();
    // The index keeps the keys of one event apart: two skipped dialogues go out as dlId0 and
    // dlId1. An empty list still sends the story's keys.
    for (std::size_t i = 0; i < diaIdList.size(); ++i) keys.emplace_back(DialogueId + std::to_string(i), diaIdList[i]);
    SetMiningData("Skip", keys);
}

}  // namespace torvi

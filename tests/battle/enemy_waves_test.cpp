/*
 * Checks how the text of an enemy list becomes waves and how the roster is filled from the story's
 * save or the editor's settings. A list reads group_formation:id_level|id_level, with groups
 * parted by semicolons. The manager hands the groups out in pieces, and the roster is shared, so a
 * later set-up replaces what an earlier one left there.
 */
#include "battle/rules/character_data.h"
#include "battle/waves/character_batch_manager.h"
#include "data/tables/battle_tables.h"
#include "framework/game_client.h"
#include "story/torvi_user_data.h"
#include "support/game_driver.h"

namespace torvi {
namespace {

using EnemyWavesTest = support::GameDriver;

// Writes a wave as one line, such as "formation 0: 101@5 102@5", so that a whole wave can be
// compared at once.
std::string Describe(const EnemyGroupInfo& wave) {
    std::string text = fmt::format("formation {}:", wave.teamType);
    for (const auto& enemy : wave.ememyList) text += fmt::format(" {}@{}", enemy->id, enemy->level);
    return text;
}

std::string DescribeParty() {
    std::string text;
    for (const auto& unit : BattleRoster::Instance().battleUnitList)
        text += fmt::format("{}={} ", unit->teamIndex, unit->charaResource);
    return text;
}

TEST_F(EnemyWavesTest, GroupsAreHandedOutThreeEnemiesAtATime) {
    CharacterBatchManager waves;
    ASSERT_TRUE(waves.setCharacterDatas("1_0:101_5|102_5|103_5|104_6;2_0:9_9;2_1:1_1|2_1|3_1;3_0:201_9"));
    // Group 1 has four enemies and is split into 3 and 1 under the same label. Group 2 is given
    // twice, and the later text wins. Asking again after the last batch gives an empty wave, and
    // the manager still counts as finished.
    const std::tuple<const char*, const char*, bool> steps[] = {
        {"1/3", "formation 0: 101@5 102@5 103@5", false},
        {"1/3", "formation 0: 104@6", false},
        {"2/3", "formation 1: 1@1 2@1 3@1", false},
        {"3/3", "formation 0: 201@9", true},
        {"3/3", "formation 0:", true},
    };
    for (const auto& [label, wave, last] : steps) {
        EXPECT_EQ(waves.getBatchIdAndLength(), label);
        EXPECT_EQ(Describe(waves.getNextCharacterBatch()), wave);
        EXPECT_EQ(waves.ifTheLastEnemyBatch(), last) << wave;
    }
    waves.resetBatchManager();
    EXPECT_EQ(Describe(waves.getNextCharacterBatch()), "formation 0: 101@5 102@5 103@5");
}

TEST_F(EnemyWavesTest, AMalformedListLeavesNoWaveAndNeverCountsAsFinished) {
    CharacterBatchManager waves;
    for (const char* text :
         {"", "3|3|3", "1:101_1", "1_0:", "1_0:101", "1_0:x_1", "1_0:101_1;", "1_0:101_1;3_0:101_1"}) {
        // A good list goes in first, so a rejected one must also clear the waves that were there
        // before.
        waves.setCharacterDatas("1_0:101_1");
        EXPECT_FALSE(waves.setCharacterDatas(text)) << text;
        EXPECT_TRUE(TakeError("the enemy list"));
        EXPECT_TRUE(waves.getNextCharacterBatch().ememyList.empty());
        EXPECT_FALSE(waves.ifTheLastEnemyBatch());
    }
}

TEST_F(EnemyWavesTest, TheRosterNamesTheModelsOfTheStorysOrTheEditorsUnits) {
    // The tables get one monster and one character, so monster 5 and character 8 further down have
    // no entry and are named "NULL".
    MonsterMgr::_Infos().Add(101, std::make_shared<MonsterInfo>())->monsterResource = "Wisp";
    CharacterInfoMgr::_Infos().Add(7, std::make_shared<UnitCharacterInfo>())->charaResource = "Kaia";
    // The number before the underscore is the slot, so this member appears in slot 2 although no
    // other slot is filled.
    TorviUserData::Instance().AddCharacterInfo("2_7", std::make_shared<CharacterData>());
    CharacterBatchManager story;
    story.initTorviCharacterBatchManager("1_0:101_1|5_1");
    const EnemyGroupInfo wave = story.getNextCharacterBatch();
    EXPECT_EQ(wave.ememyList.at(0)->charaResource, "Wisp");
    EXPECT_EQ(wave.ememyList.at(1)->charaResource, "NULL");
    EXPECT_EQ(DescribeParty(), "2=Kaia ");

    GameClient::Instance()->SetEnemiesIds("1_1:101_2");
    GameClient::Instance()->SetPlayersIds("8|7");
    // Built with true, the manager takes both sides from the editor's ids. Party slots then follow
    // the order in the text, and an unknown id still takes up its slot.
    EXPECT_EQ(Describe(CharacterBatchManager(true).getNextCharacterBatch()), "formation 1: 101@2");
    EXPECT_EQ(DescribeParty(), "0=NULL 1=Kaia ");
}

}  // namespace
}  // namespace torvi

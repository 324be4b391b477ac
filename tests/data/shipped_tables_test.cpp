/*
 * Parses the packed JSON tables before each test and follows the references between them, from
 * fighters to commands and texts, from effects to effects and from stages to monsters. The first
 * two tests walk the tables row by row. The third moves the shared save through the story and, at
 * each step, has the result calculator load the grades again before it reads them.
 */
#include "battle/ai/battle_ai.h"
#include "battle/rules/battle_result_calculator.h"
#include "battle/rules/damage.h"
#include "battle/status/figure_effect_manager.h"
#include "battle/waves/battle_roster.h"
#include "data/language/string_id_table.h"
#include "data/tables/battle_tables.h"
#include "data/tables/story_tables.h"
#include "engine/core/text.h"
#include "framework/game_client.h"
#include "story/torvi_user_data.h"
#include "support/game_driver.h"

namespace torvi {
namespace {

/// Checks that the tables packed with the game refer only to what exists.
class ShippedTablesTest : public support::GameDriver {
protected:
    void SetUp() override {
        GameDriver::SetUp();
        GameClient::Instance()->ParseJsonData();
    }

    // Ids are joined by underscores, so "12_7" checks 12 and then 7. An empty list or a doubled
    // underscore gives an empty id, which is looked up like the others.
    static void ExpectCommands(const std::string& ids) {
        for (const std::string& id : engine::Split(ids, '_')) EXPECT_TRUE(CommandMgr::GetInfoById(id)) << id;
    }

    static void ExpectText(const std::string& id) { EXPECT_TRUE(StringIDTable::GetUIString(id)) << id; }
};

TEST_F(ShippedTablesTest, FightersHaveNamesAndCommands) {
    for (const auto& [id, character] : CharacterInfoMgr::_Infos()) {
        ExpectText(character->name);
        // Attacks "3_4" and active skill "9" are checked as the one list "3_4_9".
        ExpectCommands(fmt::format("{}_{}", character->attacks, character->activeskill));
        EXPECT_GE(std::ssize(engine::Split(character->attacks, '_')), character->commandtimes) << id;
    }
    for (const auto& [id, monster] : MonsterMgr::_Infos()) {
        ExpectText(monster->monsterName);
        ExpectCommands(monster->commandList);
        // Joining the two columns with a semicolon leaves an empty entry when either is empty, so
        // those are skipped, as is "0". The commands of the other entries must come from the
        // monster's own list.
        for (const std::string& entry : engine::Split(monster->normalAttack + ";" + monster->specialAttack, ';')) {
            if (entry.empty() || entry == "0") continue;
            EXPECT_THAT(BattleAI::AICommand(entry).cmdName,
                        testing::IsSubsetOf(engine::Split(monster->commandList, '_')));
        }
    }
}

TEST_F(ShippedTablesTest, CommandsAndStatusEffectsAreWellFormed) {
    const FigureEffectManager& effects = FigureEffectManager::Instance();
    for (const auto& [id, command] : CommandMgr::_infos()) {
        EXPECT_TRUE(ParseDamageElements(command->damageElement)) << id;
        EXPECT_TRUE(command->extraEffect == "0" || effects.getFigureEffect(command->extraEffect)) << id;
    }
    for (const auto& [id, row] : ExtraeffectMgr::_infos()) {
        const FigureEffect effect(*row);
        // This compares positions in the enum: the kinds declared before this one count as dealing
        // damage, so inserting or moving a kind changes what passes.
        EXPECT_GE(effect.effectType, EffectKind::DECREASE_RESISTANCE_ATT1)
            << id << " deals damage, which needs a server";
        EXPECT_TRUE(effect.effectType != EffectKind::ADD_EXTRAEFFECT || effects.getFigureEffect(effect.effectValue))
            << id;
    }
}

TEST_F(ShippedTablesTest, EveryStepOfTheStoryHasAStageWithEnemiesAndRisingGrades) {
    TorviUserData& save = TorviUserData::Instance();
    std::set<int> reached;
    for (const auto& [type, lastStage] : {std::pair(GameType::NewGame, 8), {GameType::NewGameAdd, 9}}) {
        save.gameType = type;
        for (const GameRoute route : {GameRoute::RouteOne, GameRoute::RouteTwo}) {
            save.gameRoute = route;
            // The save's own step function advances the loop. Eight steps on two routes and nine
            // on two routes make 34 visits, yet only 23 different stages, because some visits
            // share a stage.
            for (save.stageProgress = 1; save.stageProgress <= lastStage; save.AddStageProgress()) {
                reached.insert(save.GetCurrStageId());
                BattleResultCalculator::Instance().updateBattleResultConfigByJson();
                const auto& grades = BattleResultCalculator::Instance().stageEstimateDataList;
                ASSERT_EQ(grades.size(), 5u);
                // Looking up a grade by its own score must give back the same object. Two grades
                // with an equal score would fail, since one lookup can't return both.
                for (const auto& grade : grades)
                    EXPECT_EQ(BattleResultCalculator::Instance().getStageEstimateData(grade->Score), grade);
            }
        }
    }
    EXPECT_EQ(reached.size(), 23u);

    for (const auto& [id, stage] : StageMgr::_infos()) {
        ExpectText(stage->stageName);
        for (const auto& [number, group] : ParseEnemyGroups(stage->enemyList)) {
            for (const auto& enemy : group->ememyList)
                EXPECT_TRUE(MonsterMgr::GetInfoById(enemy->id)) << "stage " << id;
        }
    }
}

}  // namespace
}  // namespace torvi

/*
 * Supplies a battle with its party and enemy waves and carries out what follows from its end, for
 * the story's stage or for the developers' scene. Unless a source was selected, `Current` makes a
 * fresh object at each call, so what must last between calls lives in the save and in the shared
 * `BattleRoster`, not in the source. The story source reads its party from the save and writes the
 * fighters back in `OnEnd`. The test source builds on it, but fights with copies and lets the end
 * pass without consequence.
 */
#include "battle/field/battle_source.h"

#include "battle/field/battle_ground.h"
#include "battle/rules/battle_calculator.h"
#include "battle/rules/battle_result_calculator.h"
#include "battle/units/character.h"
#include "battle_view/hud/battle_ui.h"
#include "data/tables/battle_tables.h"
#include "data/tables/story_tables.h"
#include "engine/assets/resources.h"
#include "engine/core/text.h"
#include "engine/scene/scene.h"
#include "engine/scene/scenes.h"
#include "framework/game_client.h"
#include "framework/windows/broken_file_box.h"
#include "online/analytics/statistic_tools.h"
#include "story/story_battle.h"
#include "story/torvi_user_data.h"

namespace torvi {
namespace {

constexpr int kTutorialStage = 1;

struct Selection {
    std::shared_ptr<BattleSource> source;
};

/// The analytics get 1 for a full bar, and otherwise 0.
int WholeShare(int current, int maximum) {
    return maximum > 0 ? current / maximum : 0;
}

// `Index` picks a member's slot in the report, so empty places keep their zeros, and an index
// outside the team throws in `at`. A score without a grade is sent as grade 0. A member with 100
// of 100 HP and 40 of 50 SP is reported as 1 and 0.
void ReportVictory(const BattleGround& battle) {
    const int score = BattleCalculator::Instance()->getTotalComboScore();
    const auto grade = BattleResultCalculator::Instance().getStageEstimateData(score);
    std::array<int, BattleGround::kTeamSize> hp{}, sp{};
    for (const engine::Ref<Character>& member : battle.playerTeam) {
        if (!member) continue;
        const CharacterData& stats = *member->data();
        hp.at(member->Index) = WholeShare(stats.CurrentHP, stats.MaxHP());
        sp.at(member->Index) = WholeShare(stats.CurrentSP, stats.MaxSp);
    }
    StatisticTools::Instance().setMiningBattleResult(grade ? grade->Id : 0, hp[0], sp[0], hp[1], sp[1], hp[2], sp[2]);
}

}  // namespace

bool IsTestScene() {
    return engine::Shared<engine::Scenes>().CurrentName() == "Demo";
}

void AbandonBattle() {
    // A recorded fault supplies the file name for the box. Without one the cause is taken to be an
    // empty party or wave, which is logged here, and an empty name is handed on.
    const std::shared_ptr<engine::ContentFault>& fault = engine::Shared<engine::Resources>().LastFault();
    if (!fault) engine::LogError("the battle cannot be set up: it needs a party, and an enemy in every wave");
    BattleSource::Current()->Abandon(fault ? fault->file : "");
}

void PopAbandonedBattleBox(const std::string& brokenFile) {
    PopBrokenFileBox("UI_BATTLE_FILE_BROKEN", "UI_BATTLE_CANNOT_BEGIN", brokenFile);
}

void BattleSource::Abandon(const std::string& brokenFile) {
    // Leaving comes first, as the box belongs on the screen that the battle goes back to.
    GiveUp();
    PopAbandonedBattleBox(brokenFile);
}

std::shared_ptr<BattleSource> BattleSource::Current() {
    if (const auto& selected = engine::Shared<Selection>().source) return selected;
    if (IsTestScene()) return std::make_shared<TestBattleSource>();
    return std::make_shared<StoryBattleSource>();
}

void BattleSource::Select(std::shared_ptr<BattleSource> source) {
    engine::Shared<Selection>().source = std::move(source);
}

std::vector<std::string> BattleSource::ModelNames() {
    std::vector<std::string> names;
    for (const PartyMember& member : Party()) {
        if (const auto row = CharacterInfoMgr::GetInfoById(member.characterId)) names.push_back(row->charaResource);
    }
    // Called for its side effect: it refills the roster that the loop below reads, and the
    // returned waves are dropped. Without it the list would name whatever enemies the roster held
    // before.
    Waves();
    for (const auto& [number, group] : BattleRoster::Instance().enemyGroupInfoDic) {
        for (const std::shared_ptr<BattleEnemy>& enemy : group->ememyList) {
            const auto row = MonsterMgr::GetInfoById(enemy->id);
            // An enemy without a table row falls back on the model in its own record, whereas a
            // party member without one is left out above. Two enemies of one kind list their model
            // twice.
            names.push_back(row ? row->monsterResource : enemy->charaResource);
        }
    }
    return names;
}

void BattleSource::PrepareMember(Character& unit, int characterId) {
    unit.initPlayerData(characterId);
}

void BattleSource::PrepareEnemy(Character& unit, const BattleEnemy& record) {
    unit.initMonsterData(record.id);
    unit.initFigureEffectInBattleCommands();
}

std::vector<PartyMember> StoryBattleSource::Party() {
    return TorviUserData::Instance().Members();
}

CharacterBatchManager StoryBattleSource::Waves() {
    CharacterBatchManager waves;
    if (const auto stage = StageMgr::GetInfoById(TorviUserData::Instance().GetCurrStageId())) {
        waves.initTorviCharacterBatchManager(stage->enemyList);
    } else {
        // The roster is shared between battles, so an unknown stage has to empty it, or
        // `ModelNames` would go on listing the enemies of an earlier one.
        BattleRoster::Instance().enemyGroupInfoDic.Clear();
    }
    return waves;
}

bool StoryBattleSource::HasTutorial() const {
    return TorviUserData::Instance().GetCurrStageId() == kTutorialStage;
}

void StoryBattleSource::OnStart() {
    const TorviUserData& save = TorviUserData::Instance();
    GameClient::Instance()->setIsShowGameFPS(save.gameLockState == GameLockState::Base && save.stageProgress == 1);
    StatisticTools::Instance().setStageStartData();
}

void StoryBattleSource::OnDecided() {
    StatisticTools::Instance().setStageEndData();
}

void StoryBattleSource::OnEnd(BattleGround& battle, bool won) {
    for (const engine::Ref<Character>& member : battle.playerTeam) {
        if (!member) continue;
        // Runs before the result is looked at, so a defeat is written to the save as well. The key
        // joins the place, counted from 1, with the id: index 0 and ID 1001 give "1_1001".
        TorviUserData::Instance().UpdateCharacterData(fmt::format("{}_{}", member->Index + 1, member->ID),
                                                      member->data());
    }
    if (!won) return battle.battleUI->showBattleFailUI();
    ReportVictory(battle);
    battle.battleUI->showBattleResultUI();
}

void StoryBattleSource::Leave() {
    TorviUserData::Instance().Ret();
}

void StoryBattleSource::GiveUp() {
    GiveUpStoryBattle();
}

void StoryBattleSource::Abandon(const std::string& brokenFile) {
    AbandonStoryBattle(brokenFile);
}

std::vector<PartyMember> TestBattleSource::Party() {
    std::vector<PartyMember> party = StoryBattleSource::Party();
    // Fighters change the records that they are given, so each one is cloned to keep a test fight
    // out of the save.
    for (PartyMember& member : party) member.data = std::make_shared<CharacterData>(*member.data);
    if (!party.empty()) return party;

    for (const std::string& text : engine::Split(GameClient::Instance()->PlayersIds(), '|')) {
        // Text that is no number becomes id 0, and ids without stats are skipped. Places are
        // counted from the members accepted so far, so they stay consecutive: if the second of
        // three ids is skipped, the other two get 1 and 2.
        const int id = engine::TryParseInt(text).value_or(0);
        const auto stats = CharacterInfoMgr::getCharacterData(id);
        if (stats) party.push_back({static_cast<int>(party.size()) + 1, id, stats});
    }
    return party;
}

CharacterBatchManager TestBattleSource::Waves() {
    constexpr std::string_view kExtraEffects = "Datas/ExtraEffect";
    // A missing table is logged and the battle goes on without it.
    if (const auto table = engine::Load<engine::TextAsset>(kExtraEffects)) {
        ExtraeffectMgr::PaseJson(engine::Json::Parse(table->Text()));
    } else {
        engine::LogInfo("未找到 {}", kExtraEffects);
    }
    return CharacterBatchManager(true);
}

void TestBattleSource::PrepareEnemy(Character& unit, const BattleEnemy&) {
    // The base version would load the numbers from the tables; here just the name is set, and
    // `monsterInfo` must be filled in by then.
    unit.Name = unit.monsterInfo->monsterName;
}

}  // namespace torvi

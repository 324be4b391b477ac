/*
 * Runs the two faces that end a battle: defeat, with a choice to continue or leave, and victory,
 * with a grade, recovery and points to spend. showBattleResultUI books the points, draws the cards
 * as the battle left them and puts the recovery off for a few seconds. Each purchase goes through
 * SpendPoint, which redraws the rows from the save. The save singleton holds levels, points and
 * party, so changes are written there first and the widgets are then refreshed from it.
 */
#include "battle_view/panels/battle_result.h"

#include <algorithm>

#include "battle/field/battle_source.h"
#include "battle/rules/battle_calculator.h"
#include "battle/rules/battle_result_calculator.h"
#include "battle/rules/character_data.h"
#include "battle/rules/rates.h"
#include "battle_view/hud/battle_ui.h"
#include "battle_view/hud/score_progress_bar.h"
#include "battle_view/panels/attribute_info.h"
#include "battle_view/panels/player_info.h"
#include "data/language/string_id_table.h"
#include "data/tables/character_tables.h"
#include "engine/audio/audio.h"
#include "engine/core/text.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "framework/audio_system.h"
#include "framework/game_client.h"
#include "framework/widgets/dynamic_ui.h"
#include "online/analytics/statistic_tools.h"
#include "story/torvi_user_data.h"

namespace torvi {
namespace {

constexpr float kRecoveryDelay = 4, kGuideDelay = 6;
constexpr int kRewardsGuide = 5;
/// The guide comes after the victory that leads to this stage.
constexpr int kGuideStageId = 2;
/// The progress once the last stage of a first game is won, and once the special stage is.
constexpr int kStoryWon = 9, kSpecialStageWon = 10;

/// Where an attribute's level is saved, and its bonus in the level-up table.
struct Attribute {
    int StoryProgress::*level;
    int LevelUpData::*bonus;
};

/// In the order of the rows and of the cards' icons.
constexpr Attribute kAttributes[] = {{&StoryProgress::AtckLevel, &LevelUpData::Atk},
                                     {&StoryProgress::DefLevel, &LevelUpData::Def},
                                     {&StoryProgress::SpLevel, &LevelUpData::Sp},
                                     {&StoryProgress::HpLevel, &LevelUpData::MaxHp}};
constexpr int kAttributeCount = std::size(kAttributes);

TorviUserData& Save() {
    return TorviUserData::Instance();
}

// Gives the level-up row for the saved level, or for one further on. Callers must expect null,
// which they take to mean that there is no such level. The sum is made in 64 bits and saturated,
// so it cannot overflow.
std::shared_ptr<LevelUpData> LevelRow(int attribute, int levelsAhead = 0) {
    const int level = Save().*kAttributes[attribute].level;
    return BattleResultCalculator::Instance().getLevelUpData(Saturate(std::int64_t{level} + levelsAhead));
}

bool IsFallen(const PartyMember& member) {
    return member.data->CurrentHP <= 0;
}

int PercentOf(int value, int maximum) {
    return maximum == 0 ? 0 : ShareOf(value, kWholePercent, maximum);
}

// Adds percentage points to HP and passes what exceeds the whole on to SP. With HP 80 of 100, SP
// 20 of 50 and 50 percent to give, HP reaches 130 percent: it is filled to 100, and the remaining
// 30 raise SP from 40 to 70 percent, which is 35.
void Recover(CharacterData& stats, int percent) {
    const std::int64_t hp = std::int64_t{PercentOf(stats.CurrentHP, stats.MaxHP())} + percent;
    const int hpPercent = Saturate(std::min<std::int64_t>(hp, kWholePercent));
    // Whole percents round down, which must not cost anyone HP.
    stats.CurrentHP = std::max(stats.CurrentHP, ShareOf(stats.MaxHP(), hpPercent, kWholePercent));
    if (hp <= kWholePercent) return;
    const std::int64_t sp = PercentOf(stats.CurrentSP, stats.MAXSP()) + hp - kWholePercent;
    stats.CurrentSP = ShareOf(stats.MAXSP(), Saturate(std::min<std::int64_t>(sp, kWholePercent)), kWholePercent);
}

void UnlockAfterLastStage(TorviUserData& save) {
    // The lock state keeps each branch to its own playthrough: stage progress 9 unlocks Difficult
    // just from Base, and progress 10 counts just under Difficult.
    if (save.stageProgress == kStoryWon && save.gameLockState == GameLockState::Base) {
        save.SetGameLockState(GameLockState::Difficult);
        save.SetGameState(GameState::NoContiune);
        save.SetIsShowLockBox(true);
    } else if (save.stageProgress == kSpecialStageWon && save.gameLockState == GameLockState::Difficult) {
        save.SetGameState(GameState::NoContiune);
    }
}

/// The music holds its breath meanwhile.
void PlayJingle(const std::shared_ptr<engine::AudioClip>& jingle) {
    if (!jingle) return;
    engine::PlaySound(jingle, AudioSystem::BGMVolume());
    AudioSystem::SetBGMSound(0);
    // The volume is read when the jingle ends, so a setting changed meanwhile is respected. The
    // callback captures nothing and does not depend on the panel.
    GameClient::Instance()->NextTick([] { AudioSystem::SetBGMSound(AudioSystem::BGMVolume()); }, jingle->Length());
}

}  // namespace

void BattleResult::Describe(engine::Schema<BattleResult>& schema) {
    schema.Required("battleFailUI", &BattleResult::battleFailUI)
        .Required("battleFinished", &BattleResult::battleFinished)
        .Required("playerInfos", &BattleResult::playerInfos)
        .Required("attributeInfos", &BattleResult::attributeInfos)
        .Required("grade", &BattleResult::grade)
        .Required("grade_visual", &BattleResult::grade_visual)
        .Required("num", &BattleResult::num)
        .Required("continueFightNumLabel", &BattleResult::continueFightNumLabel)
        .Required("continueButton", &BattleResult::continueButton)
        .Optional("victorySound", &BattleResult::victorySound_)
        .Optional("defeatSound", &BattleResult::defeatSound_)
        .Operation("nextStage", &BattleResult::nextStage)
        .Operation("returnToTheMain", &BattleResult::returnToTheMain)
        .Operation("addAtkLevel", &BattleResult::addAtkLevel)
        .Operation("addDefLevel", &BattleResult::addDefLevel)
        .Operation("addSpLevel", &BattleResult::addSpLevel)
        .Operation("addMaxHpLevel", &BattleResult::addMaxHpLevel)
        .Operation("recoveryAllCharacterHp", &BattleResult::recoveryAllCharacterHp)
        .Operation("reviveOneCharacter", &BattleResult::reviveOneCharacter)
        .Operation("resetPlayersHpAndSpBar", &BattleResult::resetPlayersHpAndSpBar);
}

// The flag lives in a shared struct, not in the component. It is returned by reference so that
// ScheduleFirstGuide can clear it through the same call.
bool& BattleResult::isFirstVictory() {
    struct Run {
        bool isFirstVictory = true;
    };
    return engine::Shared<Run>().isFirstVictory;
}

// Grants one revival, one continue and one full healing, and lets the defeat buttons work again.
void BattleResult::initNums() {
    reviveNum = continueFightNum = recoveryAllCharacterHpNum = 1;
    isClickBtnInFailUI = false;
}

void BattleResult::Animate(engine::Object& face, bool reverse) {
    DynamicUIPlayer& player = *Get<DynamicUIPlayer>();
    // A choice made while the face is still opening must close it all the same.
    player.resetDynamicUI();
    player.playDynamic(face, reverse);
}

void BattleResult::Leave() {
    BattleSource::Current()->Leave();
}

void BattleResult::showBattleFailUI() {
    Animate(*battleFailUI, false);
    continueFightNumLabel->SetText(
        engine::ReplaceAll(UIString("BATTLE_CONTINUE"), "%", std::to_string(continueFightNum)));
    continueButton->SetInteractable(canContinue());
    battleFailUI->SetActive(true);
    battleFinished->SetActive(false);
    PlayJingle(defeatSound_);
    StatisticTools::Instance().setMiningBattleFail(continueFightNum);
}

void BattleResult::exitBattleFailUI(bool isReturnToBattle) {
    // Once returnToTheMain has been chosen, the face no longer reacts.
    if (isClickBtnInFailUI) return;
    if (isReturnToBattle) {
        StatisticTools::Instance().setMiningBattleContinue();
        // The continue is used up here; a further one needs initNums.
        continueFightNum = 0;
    }
    Animate(*battleFailUI, true);
}

void BattleResult::returnToTheMain() {
    // The exchange sets the flag and tests its old value in one step, so a second click does not
    // leave twice.
    if (!std::exchange(isClickBtnInFailUI, true)) Leave();
}

void BattleResult::showBattleResultUI() {
    battleFailUI->SetActive(false);
    battleFinished->SetActive(true);

    const int score = BattleCalculator::Instance()->getTotalComboScore();
    const auto earned = BattleResultCalculator::Instance().getStageEstimateData(score);
    // Has to come before the rows are refreshed below, since they read the points from the save.
    BattleResultCalculator::Instance().setAttributeLevelUpPoint(score);
    // Ids count from 1 and sprites from 0: Id 3 gives grade_2. An Id below 1, or no estimate at
    // all, gives grade_0.
    grade->SetSpriteName(GradeSprite(earned ? std::max(earned->Id, 1) - 1 : 0));
    grade_visual->SetSpriteName(grade->SpriteName());
    updateAttributeLevelUpPoint();
    updateCharactersAttLevel();
    UnlockAfterLastStage(Save());
    updatePlayerInfo(false);

    // The cards have just been drawn without the recovery. It is kept as a debt until the timer
    // fires, so that the player can watch the bars rise.
    if (earned) owedRecovery_ = earned->HpRecoveryValue;
    const auto recover = [this] {
        SettleRecovery();
        updatePlayerInfo(true);
    };
    GameClient::Instance()->NextTick({this, recover}, kRecoveryDelay);
    Animate(*battleFinished, false);
    PlayJingle(victorySound_);
    ScheduleFirstGuide();
}

// Pays the recovery out at most once. The timer and nextStage both call this, and the exchange
// empties the debt for whichever comes second.
void BattleResult::SettleRecovery() {
    if (!owedRecovery_) return;
    addCharacterHpByEstimate(*std::exchange(owedRecovery_, std::nullopt));
    Save().UpdatePlayerInfo();
}

void BattleResult::ScheduleFirstGuide() {
    if (!isFirstVictory() || Save().GetCurrStageId() != kGuideStageId) return;
    const auto showGuide = [this] {
        GetInParents<BattleUI>()->showGuideUI(kRewardsGuide);
        // Cleared when the guide is really shown, not when it is scheduled. Its delay of 6 seconds
        // puts it after the recovery at 4.
        isFirstVictory() = false;
    };
    GameClient::Instance()->NextTick({this, showGuide}, kGuideDelay);
}

void BattleResult::nextStage() {
    const TorviUserData& save = Save();
    StatisticTools::Instance().setMiningUpgrade(save.AtckLevel, save.DefLevel, save.SpLevel, save.HpLevel,
                                                save.AttributeLevelUpPoint);
    // A player who moves on before the timer fires must still get the recovery, so it is settled
    // before leaving.
    SettleRecovery();
    Leave();
}

void BattleResult::updateAttributeLevelUpPoint() {
    num->SetText(std::to_string(Save().AttributeLevelUpPoint));
}

void BattleResult::updateCharactersAttLevel() {
    const int points = Save().AttributeLevelUpPoint;
    for (int i = 0; i < kAttributeCount; ++i) {
        // A missing next row marks the highest level: the row reads "MAX" and its button is off
        // however many points are left. A missing present row reads as Lv0.
        const auto present = LevelRow(i), next = LevelRow(i, 1);
        attributeInfos[i]->level->SetText(next ? fmt::format("Lv{}", present ? present->Level : 0) : "MAX");
        attributeInfos[i]->setAddBtnEnabled(points != 0 && next);
    }
    // These two rows follow the attributes and depend on their own allowances too, so callers must
    // lower an allowance before this refresh.
    attributeInfos[kRecoverAll]->setAddBtnEnabled(points > 0 && recoveryAllCharacterHpNum > 0);
    attributeInfos[kReviveOne]->setAddBtnEnabled(points > 0 && reviveNum > 0 && hasDeadPlayer());
}

void BattleResult::updatePlayerInfo(bool useDynamicUI) {
    std::array<bool, TorviUserData::kPartySize> filled{};
    for (const PartyMember& member : Save().Members()) {
        // Slots count from 1, so slot 3 is card 2. Members with a slot out of range or an unknown
        // character are passed over, and a card that nobody fills is shown as empty further down.
        if (member.slot < 1 || member.slot > std::ssize(playerInfos)) continue;
        if (!CharacterInfoMgr::GetInfoById(member.characterId)) continue;
        PlayerInfo& card = *playerInfos[member.slot - 1];
        filled.at(member.slot - 1) = true;
        if (useDynamicUI) {
            card.updatePlayerInfoByDynamicUI(member.characterId, *member.data);
        } else {
            card.updatePlayerInfoNoDynamicUI(member.characterId, *member.data);
        }
        // The fallen get their card but no attribute icons. For the others an icon appears when
        // the bonus at the saved level is above 0.
        if (IsFallen(member)) continue;
        for (int i = 0; i < kAttributeCount; ++i) {
            const auto row = LevelRow(i);
            if (row && (*row).*kAttributes[i].bonus > 0) card.setAttributeIcon(i);
        }
    }
    for (std::size_t i = 0; i < playerInfos.size(); ++i) {
        if (!filled.at(i)) playerInfos[i]->setButtonEmpty(true);
    }
    Save().UpdatePlayerInfo();
}

void BattleResult::resetPlayersHpAndSpBar() {
    for (const engine::Ref<PlayerInfo>& card : playerInfos) card->resetPlayerHpAndSpBar();
}

// Takes one point without testing for it; callers make sure that there is one, by the saved points
// or by the button's state. The level or allowance must already be changed, as the rows are
// redrawn here.
void BattleResult::SpendPoint() {
    --Save().AttributeLevelUpPoint;
    updateAttributeLevelUpPoint();
    updateCharactersAttLevel();
}

void BattleResult::RaiseLevel(Row attribute, const AttributeInfo& row) {
    if (!row.isAddBtnEnabled || Save().AttributeLevelUpPoint <= 0) return;
    // Raised before SpendPoint, so that the redrawn row shows the new level and knows whether
    // another follows.
    ++(Save().*kAttributes[attribute].level);
    SpendPoint();
    for (const engine::Ref<PlayerInfo>& card : playerInfos) card->setAttributeIcon(attribute);
    // A higher maximum would make the HP bars shrink, which reads as a loss.
    attribute == kMaxHp ? Save().UpdatePlayerInfo() : updatePlayerInfo(false);
}

void BattleResult::recoveryAllCharacterHp(const engine::Ref<AttributeInfo>& row) {
    if (!row->isAddBtnEnabled || recoveryAllCharacterHpNum <= 0) return;
    // Lowered first, so that the refresh in SpendPoint already finds the allowance spent and turns
    // the button off.
    --recoveryAllCharacterHpNum;
    SpendPoint();
    recoveryPlayerTeamHp();
    updatePlayerInfo(true);
    StatisticTools::Instance().setMiningHealing();
}

void BattleResult::reviveOneCharacter(const engine::Ref<AttributeInfo>& row) {
    if (!row->isAddBtnEnabled || reviveNum <= 0) return;
    --reviveNum;
    SpendPoint();
    reviveOnePlayer();
    updatePlayerInfo(true);
    StatisticTools::Instance().setMiningRevive();
}

// The fallen get nothing. A member healed or revived before the debt is settled is already at full
// HP, so the whole recovery goes to SP.
void BattleResult::addCharacterHpByEstimate(int HpRecoveryValue) {
    for (const PartyMember& member : Save().Members()) {
        if (!IsFallen(member)) Recover(*member.data, HpRecoveryValue);
    }
}

bool BattleResult::hasDeadPlayer() {
    return std::ranges::any_of(Save().Members(), IsFallen);
}

void BattleResult::recoveryPlayerTeamHp() {
    for (const PartyMember& member : Save().Members()) {
        if (!IsFallen(member)) member.data->CurrentHP = member.data->MaxHP();
    }
}

void BattleResult::reviveOnePlayer() {
    std::vector<PartyMember> party = Save().Members();
    // Revives the fallen member with the lowest slot, whatever order the save lists them in. The
    // sort touches just the local list, while HP is written through data to the character itself;
    // SP stays as it was.
    std::ranges::sort(party, {}, &PartyMember::slot);
    const auto first = std::ranges::find_if(party, IsFallen);
    if (first != party.end()) first->data->CurrentHP = first->data->MaxHP();
}

}  // namespace torvi

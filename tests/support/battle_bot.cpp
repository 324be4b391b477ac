/*
 * Plays a battle through the driver's touches and measures how it went. Play is the loop behind
 * each kind of fight: it finds the running battle, then until its end condition holds it closes
 * the guide, picks a party member, gives the order and lets frames pass. Later calls work on the
 * battle_ that Play found, so a fight has to come before spending points or pressing a panel's
 * control.
 */
#include "support/battle_bot.h"

#include "battle/field/battle_ground.h"
#include "battle/rules/battle_calculator.h"
#include "battle/rules/battle_result_calculator.h"
#include "battle/units/character.h"
#include "battle_view/hud/battle_ui.h"
#include "battle_view/hud/character_button.h"
#include "battle_view/panels/attribute_info.h"
#include "battle_view/panels/battle_result.h"
#include "battle_view/panels/guide_ui.h"
#include "engine/ui/button.h"
#include "story/torvi_user_data.h"

namespace support {
namespace {

using namespace torvi;

/// A slow device's frame, which halves the work.
constexpr double kBotFrame = 1.0 / 30;
constexpr double kLongestBattle = 20 * 60;

/// The rows of the victory panel.
enum Reward { kAttack, kDefence, kSp, kMaxHp, kRecoverAll, kReviveOne };

float PartyHealth() {
    float left = 0, full = 0;
    for (const PartyMember& member : TorviUserData::Instance().Members()) {
        left += static_cast<float>(member.data->CurrentHP);
        full += static_cast<float>(member.data->MaxHP());
    }
    return left / full;
}

}  // namespace

BattleResult& BattleBot::Result() const {
    return *battle_->battleUI->battleResult;
}

void BattleBot::Wait(double seconds) {
    // At least one frame passes even for zero seconds, so a loop that waits here moves the game
    // on. Half a second is 15 frames.
    driver_.Step(std::max(engine::RoundToInt(seconds / kBotFrame), 1), kBotFrame);
}

void BattleBot::CloseGuide() {
    const engine::Ref<GuideUI> guide = battle_->battleUI->guideUI;
    if (guide->Owner().IsActive()) driver_.TapWhenReady(guide->Owner().Find("Close"));
}

void BattleBot::Press(const UiTarget& control) {
    // The guide is closed on each poll, so one that opens during the wait does not hold it up.
    driver_.WaitUntil("the panel takes touches", [&] {
        CloseGuide();
        return driver_.CanTap(control);
    });
    driver_.Tap(control);
}

BattleReport BattleBot::Fight() {
    return Play([this] { return Result().Owner().IsActive(); });
}

BattleReport BattleBot::FightUntilDecided() {
    // battle_ can become empty here, so it is tested before it is read; Play then returns without
    // a result.
    return Play([this] { return !battle_ || battle_->isPlayerWin != 0; });
}

BattleReport BattleBot::Play(const std::function<bool()>& over) {
    driver_.WaitUntil("the fight is on", [this] {
        // The battle is looked up anew on each frame. After a continue, the defeat panel must have
        // closed first, or Fight would end at once.
        battle_ = engine::FindComponent<BattleGround>();
        return battle_ && !battle_->GameFinished && !Result().Owner().IsActive();
    });
    const float start = engine::Time().Game();
    BattleReport report;
    while (!over()) {
        report.seconds = engine::Time().Game() - start;
        report.rounds = std::max(report.rounds, BattleGround::NRound());
        if (report.seconds > kLongestBattle) throw engine::Error("the battle is stuck in round {}", report.rounds);
        CloseGuide();
        const engine::Ref<Character> member = NextToOrder();
        if (member) Order(*member);
        // With nobody to order, a single frame passes before the bot looks again.
        Wait(member ? style_.pause : 0);
    }
    if (!battle_) return report;
    report.won = battle_->isPlayerWin > 0;
    report.score = BattleCalculator::Instance()->getTotalComboScore();
    if (report.won) report.grade = BattleResultCalculator::Instance().getStageEstimateData(report.score)->Id;
    report.health = PartyHealth();
    return report;
}

BattleReport BattleBot::FightOn() {
    Press("Fail/Box/Continue");
    return Fight();
}

engine::Ref<Character> BattleBot::NextToOrder() {
    if (!battle_->playerCanOperate || battle_->GameFinished) return nullptr;
    const BattleGround::Team& team = battle_->playerTeam;
    for (std::size_t i = 0; i < team.size(); ++i) {
        // Attacking together, turn_ carries on from the last call, so orders go round the party.
        // Otherwise the search restarts at slot 0 and stays with the first member who has a turn
        // left.
        const engine::Ref<Character>& member = team[style_.attacksTogether ? ++turn_ % team.size() : i];
        if (member && member->HasTurnLeft()) return driver_.CanTap(member->characterBtn) ? member : nullptr;
    }
    return nullptr;
}

void BattleBot::Order(Character& member) {
    constexpr engine::Vec2 kSwipe{0, 90};
    const engine::Vec2 button = driver_.ScreenPositionOf(member.characterBtn);
    // A skill is a swipe of 90 along y, in three moves of 30; a plain attack is a tap on the same
    // button.
    if (style_.usesSkills && member.CanCastSkill() && member.data()->CurrentSP >= Character::kSkillCost) {
        driver_.Drag(button, button + kSwipe, 3);
    } else {
        driver_.TapAt(button);
    }
}

std::optional<int> BattleBot::BestReward() const {
    constexpr float kWorthHealing = 0.65f;
    const TorviUserData& save = TorviUserData::Instance();
    const std::array levels{save.AtckLevel, save.DefLevel, save.SpLevel, save.HpLevel};
    std::vector<int> wishes{kAttack, kDefence, kSp, kMaxHp};
    // The sort is stable, so equal levels keep the panel's order: levels 3, 1, 2, 1 give defence,
    // max HP, SP, attack. Reviving goes before these, and healing second when health is below
    // 0.65.
    std::ranges::stable_sort(wishes, {}, [&levels](int row) { return levels.at(row); });
    if (PartyHealth() < kWorthHealing) wishes.insert(wishes.begin(), kRecoverAll);
    wishes.insert(wishes.begin(), kReviveOne);
    for (const int row : wishes) {
        if (Result().attributeInfos.at(row)->isAddBtnEnabled) return row;
    }
    return std::nullopt;
}

void BattleBot::SpendPoints() {
    constexpr double kUntilRecovery = 4.2;
    Wait(kUntilRecovery);
    if (!style_.spendsPoints) return;
    while (const std::optional<int> row = BestReward()) {
        const int points = TorviUserData::Instance().AttributeLevelUpPoint;
        Press(Result().attributeInfos.at(*row)->addBtn);
        // Each press must change the points, or the loop could repeat the same row for ever.
        if (TorviUserData::Instance().AttributeLevelUpPoint == points)
            throw engine::Error("row {} took no point", *row);
    }
}

}  // namespace support

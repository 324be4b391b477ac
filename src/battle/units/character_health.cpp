// A fighter's HP, shield and death, and how the HUD learns of them.

#include "battle/field/battle_ground.h"
#include "battle/field/battle_source.h"
#include "battle/hits/attacked.h"
#include "battle/hits/battle_data.h"
#include "battle/hits/hit_collider.h"
#include "battle/rules/battle_calculator.h"
#include "battle/rules/rates.h"
#include "battle/units/animator_ext.h"
#include "battle/units/character.h"
#include "battle_view/effects/battle_effect.h"
#include "battle_view/effects/effect_manager.h"
#include "battle_view/hud/battle_ui.h"
#include "battle_view/hud/character_button.h"
#include "battle_view/hud/score_progress_bar.h"
#include "engine/animation/animator.h"
#include "engine/core/text.h"
#include "engine/scene/scene.h"

namespace torvi {
namespace {

/// The frames over which the look of a broken shield wears off.
constexpr int kShieldEaseFrames = 10;

// Reached through `engine::Shared`, so the fighters have one flag between them, and a hint opened
// for one is not opened again for another.
struct SkillHint {
    bool isSPFirstMax = true;
};

}  // namespace

// A shield that is up takes the whole hit, and what exceeds it is not carried over to HP: a hit of
// 50 on a shield of 30 leaves -20, which breaks it, with HP unchanged. Only the next hit reaches
// HP, unless `ignoreShield` is set.
void Character::Damage(int value, bool ignoreShield) {
    if (ifBattleEditorMode) return;
    // Any hit starts the wait for the shield's recovery from the beginning.
    fShieldRecoverCounter = 0;
    CharacterData& stats = *data();
    if (IsWeakened() || ignoreShield) {
        if (!IsDead()) {
            stats.CurrentHP = std::max(engine::TruncateToInt(static_cast<double>(stats.CurrentHP) - value), 0);
            stats.setHitSPGain(value);
            stats.updateSp();
            // The hit has just given SP, which a unit killed by it must not keep.
            if (stats.CurrentHP == 0) stats.CurrentSP = 0;
        }
        RefreshHpBar();
        updateSPLine();
        if (!bIsControlSide && battleMainLogic) battleMainLogic->OnHitEnemy(static_cast<float>(value));
    } else {
        SetCurrentShieldValue(_curShieldValue - static_cast<float>(value));
    }
    if (stats.CurrentHP <= 0) Die();
}

// The effect is created only to read its first collider, which supplies the damage rate and the
// hit data. Without an effect or a collider there is no hit.
void Character::TakeEffectDamage(Combatant& attacker, const BattleCommand& command) {
    const engine::Ref<BattleEffect> effect = EffectManager::Instance()->createEffectByName(command.AnimId);
    if (!effect) return;
    // Removal waits for the end of the frame because the collider is still used below.
    effect->Owner().DestroyAtFrameEnd();
    if (effect->colliders.empty()) return;
    const HitCollider& volume = *effect->colliders.front();
    const DamageValue damage = BattleCalculator::getHitDamageValue(attacker, *this, command, volume.HitDamageRate);
    Get<Attacked>()->attacked(*volume.Get<BattleData>(), damage, volume);
}

void Character::SetCurrentShieldValue(float value) {
    _curShieldValue = value;
    SetIsWeakened(value <= 0);
}

// Does nothing if the state stays the same or the unit has no shield by its data, so repeated hits
// on a broken shield do not restart anything.
void Character::SetIsWeakened(bool weakened) {
    if (weakened == _isWeakened || data()->fShieldValue <= 0) return;
    // An ease-back still running would go on lowering the weakened look over the frames to come,
    // even though the shield has just broken again.
    shieldRecovery_.Stop();
    _isWeakened = weakened;
    if (weakened) {
        animPlayer->SetFloat(anim::kWeakened, 1);
        fShieldRecoverCounter = 0;
    } else {
        shieldRecovery_ = Run(EaseShieldBack());
    }
}

// Sets 0.9 at once, then 0.8 and so on, reaching 0 on the tenth step, one step per frame.
engine::Task Character::EaseShieldBack() {
    for (int left = kShieldEaseFrames - 1; left >= 0; --left) {
        animPlayer->SetFloat(anim::kWeakened, static_cast<float>(left) / kShieldEaseFrames);
        co_await engine::NextFrame();
    }
}

// The shield does not refill bit by bit: once the time has passed without a hit it returns to its
// full value in one step, which also ends the weakened state.
void Character::UpdateShield() {
    if (!IsWeakened()) return;
    fShieldRecoverCounter += engine::Time().Delta();
    if (fShieldRecoverCounter > ShieldRecoverTime) SetCurrentShieldValue(data()->fShieldValue);
}

// The animator's flag is the record of death, not HP, so a unit can have no HP and not be dead
// until `Die` runs. Without an animator a unit counts as alive.
bool Character::IsDead() const {
    return animPlayer && animPlayer->GetBool(anim::kIsDead);
}

void Character::SetIsDead(bool dead) {
    animPlayer->SetBool(anim::kIsDead, dead);
}

// A second call returns early, so the battle is told of a death once. The flag is set before that
// call, so whatever it sets off already sees the unit as dead.
void Character::Die() {
    if (IsDead()) return;
    data()->CurrentHP = data()->CurrentSP = 0;
    SetIsDead(true);
    if (battleMainLogic) battleMainLogic->OnCharacterDie(this);
}

// Goes straight to the end of a death: no delay, no fade, and no `OnCharacterDie`. The alpha
// fields are set to match what a finished fade-out leaves behind.
void Character::setDeadStatus() {
    SetIsDead(true);
    currentAlphaValue = 0;
    setCharacterAlpha(0);
    isTransparent = true;
    Owner().SetActive(false);
}

// A unit whose HP ran out while it was down does not rise: it is marked as lying and dies there.
void Character::StandUp() {
    if (data()->CurrentHP > 0) {
        SetCurStatus(CharacterStatus::Stand);
        PlayAnim(Command::StandUp);
    } else if (!IsDead()) {
        // No attack is left this round. The count stays a count of attacks made, so the way back, which looks up the
        // distance of the last one, does not read past the unit's attacks.
        nAttackCnt = data()->nMaxAttackNum;
        SetCurStatus(CharacterStatus::Lying);
        Die();
    }
}

void Character::Victory() {
    if (!IsDead()) PlayAnim(Command::Victory);
}

// The pose may be playing, may be next in a transition, or may still be waiting as a trigger, and
// all three are checked. The trigger is reset before idle is played, or it would bring the pose
// back. Last, the lock set by `PlayAnim` is released.
void Character::LeaveVictoryPose() {
    const std::string_view pose = NameOf(Command::Victory);
    if (!IsInState(pose) && !animPlayer->NextState().IsName(pose) && !animPlayer->GetBool(pose)) return;
    animPlayer->ResetTrigger(pose);
    animPlayer->Play(anim::kIdle);
    OperateLocked = false;
}

void Character::updateHPLine() {
    if (characterBtn) characterBtn->SetHP(data()->CurrentHP, data()->MaxHP());
}

void Character::updateSPLine() {
    if (characterBtn) characterBtn->SetSP(data()->CurrentSP, data()->MAXSP());
}

void Character::RefreshHpBar() {
    updateHPLine();
    if (battleMainLogic && battleMainLogic->curEnemyTank == this)
        battleMainLogic->battleUI->OnReloadEnemyHP(this, true);
}

void Character::updateComboScoreBar(int score) {
    if (battleMainLogic) battleMainLogic->battleUI->scoreProgressBar->updateScore(score);
}

// The guide opens only when SP is exactly full. The flag falls after it has opened, so calls that
// return early do not use it up.
void Character::openGuide4() {
    bool& isSPFirstMax = engine::Shared<SkillHint>().isSPFirstMax;
    if (!isSPFirstMax || !battleMainLogic || !battleMainLogic->Source().HasTutorial()) return;
    if (data()->CurrentSP != data()->MAXSP()) return;
    battleMainLogic->openGuide4();
    isSPFirstMax = false;
}

bool Character::IsShownOnEnemyBar() const {
    return !bIsControlSide && battleMainLogic && battleMainLogic->battleUI->currentTarget == this;
}

void Character::showFigureEffectAnim(const std::shared_ptr<FigureEffect>& effect, bool showValueLabel, bool showIcon) {
    if (showValueLabel && battleMainLogic) battleMainLogic->battleUI->showCharacterValueInfo(this, effect);
    if (!showIcon) return;
    if (characterBtn) characterBtn->addFigureEffectInfo(effect);

    // The enemy bar shows one icon for a type of effect, so nothing is added if an active one of
    // that type is already held. The effect itself counts too, if it is in the list and active by
    // then.
    const auto isShown = [&effect](const auto& held) {
        return held->actived && held->effectType == effect->effectType;
    };
    if (IsShownOnEnemyBar() && std::ranges::none_of(figureEffects, isShown)) {
        battleMainLogic->battleUI->addFigureEffectInfoToTheBar(effect);
    }
}

void Character::removeFigureEffectAndShowIt(const std::string& id) {
    if (characterBtn) characterBtn->removeFigureEffectInfo(id);
    if (IsShownOnEnemyBar()) battleMainLogic->battleUI->removeFigureEffectInfoFromTheBar(id);
}

// The HUD is told in any case; an entry that is not in the list just leaves the list as it is.
void Character::updateSpecialAttack(const std::string& entry) {
    if (battleMainLogic) battleMainLogic->battleUI->setLaunchPointStatus(entry, true);
    const auto used = std::ranges::find(specialAttackList, entry, &SpecialAttackData::data);
    if (used != specialAttackList.end()) used->isActive = true;
}

// The roll runs from 95 to 105 with both ends included, which is why the upper bound is passed as
// one more. With an attack of 200 and neither critical power nor base injury, a roll of 105 gives
// 210.
float Character::getDamageParamAsAtk() {
    constexpr int kLowestRoll = 95, kHighestRoll = 105;
    const auto roll = static_cast<float>(BattleCalculator::RandomInstance().Next(kLowestRoll, kHighestRoll + 1));
    const CharacterData& stats = *data();
    const float critical = (stats.CritPower() / kWholeRate + 1) * static_cast<float>(stats.ATK());
    return (1 - stats.BaseInjury() / kWholeRate) * (roll / 100 * critical);
}

// Sums the rates and the matching defences over all elements before scaling. Rates of half of
// `kWholeRate` against defences of a tenth of it give 1.4. Malformed text is logged and treated as
// having no elements, which gives 1.
float Character::getDamageParamAsDef(std::string_view damageElement) {
    const auto shares = ParseDamageElements(damageElement);
    if (!shares) engine::LogError("the damage elements \"{}\" are malformed", damageElement);
    float rates = 0, defences = 0;
    for (const ElementShare& share : shares.value_or(std::vector<ElementShare>{})) {
        rates += share.rate;
        defences += ElementDefenceOf(*data(), share.element);
    }
    return (rates - defences) / kWholeRate + 1;
}

}  // namespace torvi

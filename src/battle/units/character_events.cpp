// The events of a fighter's moves, and the effects that they start.

#include "battle/field/battle_ground.h"
#include "battle/units/animator_ext.h"
#include "battle/units/character.h"
#include "battle_view/effects/effect.h"
#include "battle_view/effects/effect_manager.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/core/text.h"
#include "engine/render/trails.h"
#include "engine/scene/scene.h"
#include "framework/resources/resource_manager.h"

namespace torvi {
namespace {

using engine::Ref;
using Kind = CharacterAnimEvent::Kind;

// Marks a state of which no event has fired since it was rewound. It lies below zero, so it cannot
// be mistaken for a time within a state.
constexpr float kNothingFired = -1;
constexpr float kBlinkDuration = 0.1f;
constexpr float kMoveSoundVolume = 0.3f;

Character::Command DashOf(Kind kind) {
    return kind == Kind::GoAhead ? Character::Command::GoAhead : Character::Command::BackAway;
}

}  // namespace

// Makes the events of the state due again from its beginning. Attack states do this both on entry
// and on leaving.
void Character::RewindAnimEvents(std::string_view stateId) {
    preAnimTimesInState[std::string(stateId)] = kNothingFired;
}

// Fires the events whose time lies after the last firing and up to now. If the last firing was at
// 0.30 and the time is 0.45, an event at 0.30 stays quiet while those at 0.40 and 0.45 fire. After
// a rewind there is no lower bound, so an event at 0 is not lost.
void Character::updateCharacterAnimEvents(std::string_view stateId, float normalizedTime) {
    float& lastFired = preAnimTimesInState.try_emplace(std::string(stateId), kNothingFired).first->second;
    // A copy, because `lastFired` moves on as soon as one event fires, and the others due in this
    // frame must still be measured against the old value.
    const float before = lastFired;
    const auto isDue = [&](double time) {
        return time != CharacterAnimEvent::kNever && time <= normalizedTime &&
               (before == kNothingFired || time > before);
    };
    for (const CharacterAnimEvent& event : events) {
        const bool starts = isDue(event.StartTime);
        // On the first sample of a state, an end counts only together with its start, so an event
        // without a start time does not act on it.
        const bool ends = isDue(event.EndTime) && (starts || before != kNothingFired);
        if ((!starts && !ends) || !event.BelongsTo(stateId)) continue;
        lastFired = normalizedTime;

        // Only these have two halves, and one long frame may pass both. Any other acts at either of its times.
        const Kind kind = event.GetKind();
        const bool hasEnd = kind == Kind::GoAhead || kind == Kind::BackAway || kind == Kind::WeaponTrial;
        if (starts || !hasEnd) FireEvent(event, stateId, normalizedTime);
        if (ends && hasEnd) kind == Kind::WeaponTrial ? SetTrail(false) : EndMove(DashOf(kind));
    }
}

void Character::FireEvent(const CharacterAnimEvent& event, std::string_view stateId, float normalizedTime) {
    const std::string& parameter = event.EventParameter;
    switch (const Kind kind = event.GetKind()) {
        case Kind::None: break;
        case Kind::GoAhead:
        case Kind::BackAway: {
            // The times are shares of the clip: from 0.25 to 0.75 of a clip of 1.2 seconds gives a
            // move of 0.6 seconds.
            const auto share = static_cast<float>(event.EndTime - event.StartTime);
            BeginMove(DashOf(kind), AnimatorExt::GetClipLength(animPlayer, event.EventName) * share);
            PlaceGeneralEffect(kind == Kind::GoAhead ? "FX_Smoke_GOAhead" : "FX_Smoke_BackAway", Owner().Position(),
                               false);
            break;
        }
        case Kind::CharaTransparent: beTransparent(kBlinkDuration); break;
        case Kind::CharaOpaque: beOpaque(kBlinkDuration); break;
        case Kind::NextState:
            // An attack ends once. The end half of this event, or a second one, must not end what has followed it.
            onAllEffectFinished = nullptr;
            // The flag is lowered before the attack ends, so when the state is left
            // `LeaveAttackState` finds it down and does not end the attack a second time.
            if (std::exchange(isAttackingState, false)) {
                OperateFinished(stateId == anim::kSkill ? Command::Skill : Command::Attack);
            }
            break;
        case Kind::WeaponTrial: SetTrail(true); break;
        case Kind::PlayAudio: OnAttackAudioClipEvent(parameter); break;
        case Kind::EffectInGameObj:
        case Kind::EffectInScene:
            if (!parameter.empty()) FireEffectEvent(event, stateId, normalizedTime);
            break;
        case Kind::ToGround:
            if (!parameter.empty()) playEffectInScene(parameter, Owner().Position());
            break;
        case Kind::VelocityLineStart:
            if (!parameter.empty()) playEffectInCharacterBip(parameter);
            break;
        case Kind::VelocityLineEnd: clearEffectInCharacterBip(); break;
    }
}

// Starts an effect and keeps `playEffectReMainCount` right, on which the end of the attack
// depends. What is counted here or at the state's entry must be taken off again by
// `CountEffectFinished`, or the attack would not end through its effects.
void Character::FireEffectEvent(const CharacterAnimEvent& event, std::string_view stateId, float normalizedTime) {
    const std::string& id = event.EventParameter;
    const bool attached = event.GetKind() == Kind::EffectInGameObj;
    const bool inDash = stateId == NameOf(Command::GoAhead) || stateId == NameOf(Command::BackAway);
    // A loose effect of a dash is just for show: it is started without a callback and stays out of
    // the count.
    if (inDash && !attached) return receiveCharaEffectEvt(id, 0);

    // An event that its state did not count at its entry is counted now.
    if (unfiredEffects_ > 0) {
        --unfiredEffects_;
    } else {
        ++playEffectReMainCount;
    }
    // An enemy shows only the effects of its current command. One that is passed over has been
    // counted all the same, so it is reported as finished at once.
    if (!bIsControlSide && !(currentBattleCommand && currentBattleCommand->AnimId == event.AnimationId)) {
        return CountEffectFinished();
    }
    if (!attached) return receiveEnemyEffectEvt(id, 0);
    // The second part of the id names the clip: `FX_Attack1_A` gives `Attack1`. With a clip of 2
    // seconds and a time of 0.4, the offset is 0.8 seconds. An id without a second part gets 0.
    const std::vector<std::string> parts = engine::Split(id, '_');
    const float clipLength = parts.size() > 1 ? AnimatorExt::GetClipLength(animPlayer, parts[1]) : 0;
    receivePlayerEffectEvt(id, clipLength * normalizedTime);
}

// All the effects the state is going to start are counted at its entry. Otherwise the first could
// finish before the second began, and the count would touch zero in the middle of the attack.
void Character::EnterAttackState(std::string_view stateId) {
    RewindAnimEvents(stateId);
    isAttackingState = true;
    startedEffect_ = false;
    unfiredEffects_ = getBattleEffectPlayCount(stateId);
    // Added rather than assigned, as effects of an earlier attack may still be running and will
    // take themselves off the count.
    playEffectReMainCount += unfiredEffects_;
    setAttackFinishedFunc(stateId == anim::kSkill ? Command::Skill : Command::Attack);
}

// Effects whose time did not come, as when the state is cut short, are taken off the count, since
// nothing else would report them finished. The attack then ends here, unless a `NextState` event
// has ended it already or effects of its own are still running.
void Character::LeaveAttackState(std::string_view stateId, Command command) {
    RewindAnimEvents(stateId);
    SetTrail(false);
    playEffectReMainCount -= std::exchange(unfiredEffects_, 0);
    if (playEffectReMainCount == 0) isEffectPlaying = false;
    if (!std::exchange(isAttackingState, false)) return;

    // What lingers from an earlier attack ends in its own time, seconds later or not at all while the fighter is held
    // still, so an attack that started none of its own does not wait for it.
    if (isEffectPlaying && startedEffect_) return;
    // Dropped before the attack ends, so an effect that finishes later cannot end it again.
    onAllEffectFinished = nullptr;
    OperateFinished(command);
}

// The caller has already counted the effect. `CountEffectFinished` is handed over as its finishing
// callback and takes it off again.
void Character::ShowAttackEffect(const std::string& effectId, float offset, bool attached) {
    isEffectPlaying = startedEffect_ = true;
    EffectManager::Instance()->showEffect(effectId, offset, attached, this, CurrentAtkTarget,
                                          {this, &Character::CountEffectFinished});
}

void Character::receiveCharaEffectEvt(const std::string& effectId, float offset) {
    EffectManager::Instance()->showEffect(effectId, offset, true, this, CurrentAtkTarget, nullptr);
}

// The state counted only the table's effects at its entry, so an effect that a clip starts is counted here, or its end
// would take the count below zero and the attack would never be over.
void Character::receivePlayerEffectEvt(const engine::AnimationEvent& event) {
    ++playEffectReMainCount;
    receivePlayerEffectEvt(event.stringParameter, event.time);
}

void Character::receiveEnemyEffectEvt(const engine::AnimationEvent& event) {
    ++playEffectReMainCount;
    receiveEnemyEffectEvt(event.stringParameter, event.time);
}

// The attack is over when both its state has been left and the last effect has finished. If the
// effects finish first, this only lowers `isEffectPlaying`, and `LeaveAttackState` then ends the
// attack. If the state goes first, the kept callback ends it here.
void Character::CountEffectFinished() {
    if (--playEffectReMainCount != 0) return;
    const bool endsAttack = std::exchange(isEffectPlaying, false) && !isAttackingState;
    if (endsAttack) onAllEffectFinished.CallOnce();
    if (battleMainLogic) battleMainLogic->updateEnemiesTransparent(bIsControlSide);
}

void Character::SetTrail(bool on) const {
    if (weaponTrial) weaponTrial->SetEmitting(on);
}

void Character::OnTrialEvent(const engine::AnimationEvent& event) {
    SetTrail(event.intParameter > 0);
}

void Character::OnAttackAudioClipEvent(const std::string& soundName) const {
    engine::PlaySound(engine::Load<engine::AudioClip>(audioResPath + soundName), kMoveSoundVolume);
}

void Character::TestEffect() {
    const Ref<engine::Object> effect =
        engine::Spawn("GUI/Effects/Effects/FX_Test_Attack4_A01", &EffectManager::Instance()->Owner());
    effect->SetPosition(Owner().Position());
    effect->SetLocalEuler({0, -90, 0});
    effect->SetActive(true);
}

// The effect is listed in `generalEffects`, unlike the smoke of a dash, which is placed with
// false.
void Character::playEffectInScene(const std::string& id, engine::Vec3 position) {
    PlaceGeneralEffect(id, position, true);
}

// The effect is placed in a callback, so the position is captured by value and stays the one at
// the time of the call. Effects of the enemy side are turned by 180 degrees to face the other way.
void Character::PlaceGeneralEffect(const std::string& id, engine::Vec3 position, bool pausesWithFighter) {
    const auto place = [this, position, pausesWithFighter](const Ref<Effect>& effect) {
        effect->Owner().SetParent(&EffectManager::Instance()->Owner());
        effect->Owner().SetPosition(position);
        effect->Owner().SetLocalEuler({0, bIsControlSide ? 0 : 180, 0});
        if (pausesWithFighter) generalEffects.push_back(effect);
    };
    // Entries that have become null are swept out whenever an effect is added, so the list does
    // not grow throughout a battle.
    std::erase(generalEffects, nullptr);
    Effect::CreateGeneralEffect(id, {this, place});
}

// Only one such effect is held at a time, so the previous one is removed first, even if the new
// prefab then turns out not to exist.
void Character::playEffectInCharacterBip(const std::string& id) {
    clearEffectInCharacterBip();
    const Ref<engine::Object> prefab = ResourceManager::Instance().getGeneralEffectPrefab(id);
    if (!prefab) return;
    velocityLine = engine::Instantiate(prefab);
    AdjustEffectRenderers(*velocityLine);
    velocityLine->SetParent(getBip001());
    velocityLine->SetLocalPosition(engine::Vec3(0));
    generalEffects.push_back(velocityLine->Get<Effect>());
    // The prefab may carry no `Effect` on its root, in which case the entry just added is null and
    // is taken out again.
    std::erase(generalEffects, nullptr);
}

void Character::clearEffectInCharacterBip() {
    // Destroyed at once rather than at the end of the frame, so the sweep on the next line can
    // already drop its entry.
    if (velocityLine) velocityLine->DestroyNow();
    std::erase(generalEffects, nullptr);
}

void Character::CreateEffect(int type, const engine::Object& place) {
    CreateEffect(type != 0 ? "_VFX/_skills/fx_hit_charge" : "_VFX/_skills/fx_hit_normal", place);
}

void Character::CreateEffect(const std::string& name, const engine::Object& place) {
    CreateEffect(name, place.Position(), place.Rotation());
}

void Character::CreateEffect(const std::string& name, engine::Vec3 position, engine::Quat rotation) {
    Effect::CreateLoose(name, position, rotation);
}

// Must count just what `FireEvent` would start. An event with an empty parameter starts nothing
// there, so counting it would leave the attack waiting for an effect that does not come.
int Character::getBattleEffectPlayCount(std::string_view stateId) const {
    return static_cast<int>(std::ranges::count_if(events, [stateId](const CharacterAnimEvent& event) {
        return event.BelongsTo(stateId) && event.IsBattleEffect() && !event.EventParameter.empty();
    }));
}

// Compares the event's own `AnimationId`, not the state it belongs to, and accepts an event with
// an empty parameter too.
bool Character::hasEffectAnimEvent(std::string_view animationId) const {
    return std::ranges::any_of(events, [animationId](const CharacterAnimEvent& event) {
        return event.AnimationId == animationId && event.IsBattleEffect();
    });
}

// Names are listed in table order, with repeats and empty ones left in.
std::vector<std::string> Character::getBattleEffectUsed() const {
    std::vector<std::string> names;
    for (const CharacterAnimEvent& event : events) {
        if (event.IsBattleEffect()) names.push_back(event.EventParameter);
    }
    return names;
}

// Reads the clips instead of the event table. The clips call the two receiving methods by name, so
// renaming either means changing the strings here too. Each effect is listed once, in the order of
// its first appearance.
std::vector<std::string> Character::getAllBattleEffectsName() const {
    std::vector<std::string> names;
    for (const auto& clip : GetInChildren<engine::Animator>()->Clips()) {
        for (const engine::AnimationEvent& event : clip->Events()) {
            const bool startsEffect =
                event.functionName == "receivePlayerEffectEvt" || event.functionName == "receiveEnemyEffectEvt";
            if (startsEffect && std::ranges::count(names, event.stringParameter) == 0) {
                names.push_back(event.stringParameter);
            }
        }
    }
    return names;
}

}  // namespace torvi

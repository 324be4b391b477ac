/*
 * Turns entering, playing and leaving an animator state into calls on the fighter found through
 * the animator. The attack and dash listeners look the fighter up on entering and keep it, so
 * their updates and exits work on what the last entry stored. While such a state plays, its
 * normalized time goes to the fighter's animation events under the name of the state. The speed
 * controller stands apart: it needs no fighter and only reads and writes the animator's own
 * floats.
 */
#include "battle/units/state_listeners.h"

#include "battle/units/animator_ext.h"
#include "engine/animation/animator.h"
#include "engine/core/text.h"
#include "engine/scene/scene.h"

namespace torvi {

using engine::Animator;
using engine::StateInfo;

void AnimSpeedController::Describe(engine::Schema<AnimSpeedController>& schema) {
    schema.Required("curveAnimSpeed", &AnimSpeedController::curveAnimSpeed);
}

void AnimSpeedController::OnStateUpdate(Animator& animator, const StateInfo& state) {
    // The product is built afresh from the effect speed in each update, so it does not pile up: an
    // effect speed of 2 where the curve gives 0.5 sets the speed to 1, however often this runs.
    animator.SetFloat(anim::kSpeed,
                      animator.GetFloat(anim::kEffectSpeed) * curveAnimSpeed.Evaluate(state.normalizedTime));
}

void AnimStateListener::Describe(engine::Schema<AnimStateListener>& schema) {
    schema.Optional("command", &AnimStateListener::command);
}

void AnimStateListener::OnStateExit(Animator& animator, const StateInfo&) {
    // When it is an order that cuts the state short, the lock is that order's own.
    const engine::Ref<Character> character = animator.Get<Character>();
    if (character && !character->IsActing()) character->OperateLocked = false;
}

void AttackStateListener::Describe(engine::Schema<AttackStateListener>& schema) {
    // A default of 0 would pass for the skill, so the number has to be given.
    schema.Required("Index", &AttackStateListener::Index);
}

// For an enemy the number plays no part, as its current command is taken whatever the state. On
// the controlled side 0 gives the skill's command and 2 that of the second attack. The result can
// be null, and both callers check for that.
std::shared_ptr<BattleCommand> AttackStateListener::CommandOfState() const {
    if (!character->bIsControlSide) return character->currentBattleCommand;
    return Index <= 0 ? character->getSkillBattleCommand() : character->getAttackBattleCommand(Index);
}

void AttackStateListener::OnStateEnter(Animator& animator, const StateInfo& state) {
    character = animator.Get<Character>();
    if (!character) return;
    // The name is kept because the updates and the exit must address the same events as the entry
    // did.
    stateId = Index == 0 ? std::string(anim::kSkill) : fmt::format("{}{}", anim::kAttack, Index);
    character->EnterAttackState(stateId);

    const std::shared_ptr<BattleCommand> command = CommandOfState();
    // A missing command also makes this false, so the command can be dereferenced once the return
    // below is passed.
    hasEffectAnimEvent = command && character->hasEffectAnimEvent(command->AnimId);
    if (!hasEffectAnimEvent) return;
    // The entry hands over its time at once instead of waiting for the first update, and does so
    // before the effects of the beginning fire.
    character->updateCharacterAnimEvents(stateId, state.normalizedTime);

    using enum FigureEffect::TimePoint;
    // The effect tied to this command goes first and the general one follows; the exit keeps the
    // same order.
    character->figureEffectActive(CountsAsSkill() ? RELATED_SKILL_BEGIN : RELATED_ATTACK_BEGIN,
                                  EffectArguments::RelatedTo(command->ExtraEffect));
    character->figureEffectActive(CountsAsSkill() ? SKILL_BEGIN : ATTACK_BEGIN);
}

void AttackStateListener::OnStateUpdate(Animator&, const StateInfo& state) {
    if (character && hasEffectAnimEvent) character->updateCharacterAnimEvents(stateId, state.normalizedTime);
}

void AttackStateListener::OnStateExit(Animator& animator, const StateInfo&) {
    if (!character) return;
    const engine::AnimationClip* next = animator.NextState().clip;
    // Without a next clip, or with one whose name lacks the attack's, the fighter is told Skill;
    // only a following attack, as in a chain of blows, gives Attack.
    const bool intoAttack = next && engine::Contains(next->Name(), anim::kAttack);
    character->LeaveAttackState(stateId, intoAttack ? Character::Command::Attack : Character::Command::Skill);

    using enum FigureEffect::TimePoint;
    // The command is asked for again and may be gone by now. That skips only the effect related to
    // it, while the general end below still fires.
    if (const std::shared_ptr<BattleCommand> command = CommandOfState()) {
        character->figureEffectActive(CountsAsSkill() ? RELATED_SKILL_END : RELATED_ATTACK_END,
                                      EffectArguments::RelatedTo(command->ExtraEffect));
    }
    character->figureEffectActive(CountsAsSkill() ? SKILL_END : ATTACK_END);
}

void MoveStateListener::Describe(engine::Schema<MoveStateListener>& schema) {
    schema.Required("command", &MoveStateListener::command)
        .Optional("fMoveStartTime", &MoveStateListener::fMoveStartTime)
        .Optional("fMoveEndTime", &MoveStateListener::fMoveEndTime)
        .Optional("fExitTime", &MoveStateListener::fExitTime)
        .Optional("moveCurve", &MoveStateListener::moveCurve);
}

void MoveStateListener::OnStateEnter(Animator& animator, const StateInfo&) {
    bMoveStarted = false;
    bMoveOver = false;
    character_ = animator.Get<Character>();
    // Rewinding on entry as well as on exit lets a dash begin with its events reset, whatever was
    // done with them in between.
    if (character_) character_->RewindAnimEvents(Character::NameOf(command));
}

void MoveStateListener::OnStateUpdate(Animator&, const StateInfo& state) {
    // A fighter with an empty command list gets no dash events from here.
    if (!character_ || character_->commands.empty()) return;
    character_->updateCharacterAnimEvents(Character::NameOf(command), state.normalizedTime);
}

void MoveStateListener::OnStateExit(Animator&, const StateInfo&) {
    if (character_) character_->RewindAnimEvents(Character::NameOf(command));
}

}  // namespace torvi

/*
 * Holds an attacker's animation at speed 0 after a hit, then lets the move play out. `run` starts
 * the freeze and copies its length and the speed that follows from the hit's data. `OnFrame` ends
 * the freeze by the game clock, and the later stages by the clip's normalised time.
 */
#include "battle_view/timing/straight.h"

#include "battle/hits/battle_data.h"
#include "battle/hits/hit_collider.h"
#include "battle/units/character.h"
#include "engine/animation/animator.h"
#include "engine/scene/scene.h"

namespace torvi {

void Straight::OnCreate() {
    character_ = Get<Character>();
}

void Straight::OnFirstFrame() {
    // Taken once and not in `run`, which sets the speed to 0, so every recovery restores the same
    // speed.
    originalSpeed = character_->UnpausedAnimSpeed();
}

void Straight::run(HitCollider& hitCollider, const BattleData& data) {
    startTime = engine::Time().Game();
    state = StraightStatus::Straighting;
    straightTime = data.atk_straightTime;
    speedOfStraightFinished = data.atk_speedOfStraightFinished;
    character_->SetAnimSpeed(0);
    hitCollider.nextDeltaByStraight = straightTime;
}

void Straight::OnFrame() {
    if (state == StraightStatus::None || character_->isPause) return;
    const float played = character_->animPlayer->CurrentState().normalizedTime;
    if (state == StraightStatus::Straighting) {
        // With a startTime of 10 and a straightTime of 0.5, the freeze holds until the game clock
        // reads 10.5.
        if (engine::Time().Game() - startTime < straightTime) return;
        const bool bounces = bounceDuration > 0;
        character_->SetAnimSpeed(bounces ? bounceSpeed : speedOfStraightFinished);
        state = bounces ? StraightStatus::Bounce : StraightStatus::Recovery;
    } else if (state == StraightStatus::Bounce) {
        if (played < bounceDuration) return;
        character_->SetAnimSpeed(speedOfStraightFinished);
        state = StraightStatus::Recovery;
    } else if (played >= 1) {
        character_->SetAnimSpeed(originalSpeed);
        state = StraightStatus::None;
    }
}

}  // namespace torvi

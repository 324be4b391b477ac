#pragma once

#include <array>
#include <memory>
#include <string_view>

#include "battle/hits/shake_type.h"
#include "engine/core/curve.h"
#include "engine/scene/object.h"

namespace engine {
class Animator;
class AudioClip;
class TweenPosition;
}  // namespace engine

namespace torvi {

class BattleData;
class Character;
class HitCollider;
struct DamageValue;

/// How a fighter takes a hit. A plain hit makes it flinch. A launch or a slam runs: rise, fall, one bounce, lying, and
/// standing up; a hit on the way starts that over from the present height. Positions are local.
class Attacked : public engine::Component {
public:
    /// The animator's states in which a fighter reacts to hits.
    enum Status {
        CUR_STATUS_NONE = -1,  ///< attacking, moving or posing
        CUR_STATUS_INJURED,
        CUR_STATUS_LYING,
        CUR_STATUS_REBOUND,
        CUR_STATUS_STANDUP,
        CUR_STATUS_FALLING,
        CUR_STATUS_HITTOSKY,
        CUR_STATUS_IDLE,
        CUR_STATUS_REBOUNDFALLING,
    };
    static constexpr std::array<std::string_view, 8> stateNames{"Injured", "Lying",    "Rebound", "StandUp",
                                                                "Falling", "HitToSky", "Idle",    "ReboundFalling"};

    static void Describe(engine::Schema<Attacked>& schema);
    static bool IsStanding(Status status);

    /// The reaction, the sound, the damage and, for an enemy, the combo score.
    void attacked(const BattleData& data, const DamageValue& damage, const HitCollider& volume);
    void normalAttacked(const BattleData& data, const HitCollider& volume);
    void ascendAttacked(const BattleData& data, const HitCollider& volume);
    void descendAttacked(const BattleData& data, const HitCollider& volume);
    /// A launch of a fixed height, for the test rig.
    void ascendAttacked_test();
    bool ifAttackEffective() const { return true; }

    /// During a cross-fade, that of the state being entered.
    Status getCurrentCharacterStatus() const;
    void updateOriginalLocalPos() { character_originalLocalPos = Owner().LocalPosition(); }
    /// Holds the reaction and its movement, for the length of a stun.
    void pause(bool on);
    /// Ends a knock-down on the spot, so that no landing can cut into the action that the fighter is about to begin.
    void BreakOffKnockDown();
    /// In the air, lying, or bouncing: the reaction moves the fighter, and no step of its own can.
    bool IsKnockedDown() const;

    /// A launch gains less the nearer the fighter already is to the ceiling.
    float calculateHeightByAscendAttack(float height) const { return (k1 - Height()) * height / k1; }
    float calculateDurationByHeight(float height) const { return height > 0 ? std::sqrt(height / k2) : 0; }
    float calculateDurationByDescendAttack(float height) const {
        return hitDownRate * calculateDurationByHeight(height);
    }
    float calculateReboundHeightOfDescendAttack(float height) const { return reboundRate * height; }

    engine::Curve AscendCurve, DescendCurve, HitDownCurve, ReboundCurve;
    /// Where every fall ends.
    engine::Vec3 character_originalLocalPos{0};
    /// At the last hit.
    Status curState = CUR_STATUS_NONE;
    /// Launches so far.
    int count = 0;

    /// Bounces after a landing.
    int roundNum_value = 1;
    float reboundDuration = 0.3f;
    float lyingTime = 1.5f;
    /// The ceiling of launches, and the divisor of flight times.
    float k1 = 3.5f, k2 = 9.5f;
    float reboundRate = 0.7f;
    float hitDownRate = 0.6f;
    /// A grounded fighter is lifted this far before a slam.
    float hitToGroundStartY = 0.2f;
    std::shared_ptr<engine::AudioClip> hitAudioClip;

    /// Where the stun freezes a launch and a flinch.
    float stiffStartTimeInHitToSky = 0.002f;
    float def_stiff_duration_percent = 0.5f;
    /// The fighter's tremor at a landing.
    float stiffDurationInTheGround = 0.2f;
    float hitGroundShake = 0.05f;
    /// The camera's shake at a bounce.
    float magnitude = 0.15f, speed = 5, duration = 0.3f;
    ShakeType st = ShakeType::PerlinNoise;
    // Templates may set these, but no rule reads them.
    float m_AmplitudeGain = 0.03f, m_FrequencyGain = 15, m_vibrationDuration = 0.25f;
    /// The model's root bone "Bip001", found on the first frame. The reactions move the fighter itself, not it.
    engine::Ref<engine::Object> bipBone;

private:
    void OnCreate() override;
    void OnFirstFrame() override { bipBone = Owner().Find("Bip001"); }
    void OnFrame() override;

    float Height() const { return Owner().LocalPosition().y; }
    void Launch(const HitCollider& volume);
    void hitToSky(engine::Vec3 from, float height, float seconds);
    void hitToGround();
    void falling(Status state, float seconds, const engine::Curve& curve);
    void Land();
    void RaiseDust() const;
    void rebound(engine::Vec3 target);
    void ShakeCamera() const;
    void PlayFitted(Status state, float seconds);
    void MoveTo(engine::Vec3 target, float seconds, const engine::Curve& curve, engine::Callback<> arrived);

    engine::Ref<engine::Animator> animator;
    engine::Ref<Character> character_;
    engine::Ref<engine::TweenPosition> tp;
    float lyingDuration = 0;
    int reboundNum = 0;
    float reboundHeight = 0;
    engine::Vec3 reboundPos{0};
    bool isRebound = false;
};

}  // namespace torvi

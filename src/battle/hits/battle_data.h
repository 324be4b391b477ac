#pragma once

#include <array>
#include <memory>
#include <string>
#include <utility>

#include "engine/scene/object.h"

namespace engine {
class AudioClip;
}

namespace torvi {

/// What a hit does to a fighter's posture: a flinch, a launch or a slam.
enum class HitType { Normal, HitToSky, HitToGround };

std::array<std::pair<std::string_view, HitType>, 3> EnumNames(HitType);

/// How a hit feels. It sits beside the `HitCollider` that deals the hit.
class BattleData : public engine::Component {
public:
    static void Describe(engine::Schema<BattleData>& schema);

    HitType hitType = HitType::Normal;
    /// Plays in place of the target's own hit sound.
    std::shared_ptr<engine::AudioClip> hitAudioClip;
    /// The size of the spark, and its extra turn in degrees.
    float hitCriticalScale = 1;
    float hitFXAngle = 0;

    /// The attacker freezes this long, and then plays on at this speed.
    float atk_straightTime = 0.2f;
    float atk_speedOfStraightFinished = 1;

    /// The target's flinch: its speed, how long it freezes half-way, and from where and how fast it recovers.
    float def_hited_speed = 1.2f;
    float def_stiffTime = 0.2f;
    float def_recovery_duration_percent = 0.9f;
    float def_stiffEndSpeed = 0.5f;
    float shakeAmountDelta = 0;

    // Templates may set these, but no rule reads them.
    engine::Ref<engine::Object> cs;
    std::string effectId;
    float fBaseDamage = 0;
    int nTimeSlowLevel = -1;
    float fHitHight = 0;
    float fHitFlyTime = 0;
    float accelerate = 1;
    float atk_bounceDuration = -0.9f;
    float atk_bounceSpeed = -1.5f;
    float ascend = 0;
};

}  // namespace torvi

/*
 * Tells the schema which settings of a hit a template may give, and by which names.
 */
#include "battle/hits/battle_data.h"

#include "engine/audio/audio.h"
#include "engine/scene/scene.h"

namespace torvi {

// The argument's value is unused; its type alone selects this overload. A new `HitType` needs an
// entry here and a larger array size, here and in the header.
std::array<std::pair<std::string_view, HitType>, 3> EnumNames(HitType) {
    using enum HitType;
    return {{{"Normal", Normal}, {"HitToSky", HitToSky}, {"HitToGround", HitToGround}}};
}

// All entries are optional, so an omitted one keeps the default of its member: without `hitType`
// the hit is a plain flinch. `atk_bounceDuration` and `atk_bounceSpeed` are not listed, so this
// schema does not set them.
void BattleData::Describe(engine::Schema<BattleData>& schema) {
    schema.Optional("hitType", &BattleData::hitType)
        .Optional("hitAudioClip", &BattleData::hitAudioClip)
        .Optional("hitCriticalScale", &BattleData::hitCriticalScale)
        .Optional("hitFXAngle", &BattleData::hitFXAngle)
        .Optional("atk_straightTime", &BattleData::atk_straightTime)
        .Optional("atk_speedOfStraightFinished", &BattleData::atk_speedOfStraightFinished)
        .Optional("def_hited_speed", &BattleData::def_hited_speed)
        .Optional("def_stiffTime", &BattleData::def_stiffTime)
        .Optional("def_recovery_duration_percent", &BattleData::def_recovery_duration_percent)
        .Optional("def_stiffEndSpeed", &BattleData::def_stiffEndSpeed)
        .Optional("shakeAmountDelta", &BattleData::shakeAmountDelta)
        .Optional("cs", &BattleData::cs)
        .Optional("effectId", &BattleData::effectId)
        .Optional("fBaseDamage", &BattleData::fBaseDamage)
        .Optional("nTimeSlowLevel", &BattleData::nTimeSlowLevel)
        .Optional("fHitHight", &BattleData::fHitHight)
        .Optional("fHitFlyTime", &BattleData::fHitFlyTime)
        .Optional("accelerate", &BattleData::accelerate)
        .Optional("ascend", &BattleData::ascend);
}

}  // namespace torvi

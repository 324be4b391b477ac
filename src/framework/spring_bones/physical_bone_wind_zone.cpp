/*
 * Turns two channels of random noise into one wind strength per frame, then into a force for a
 * given object. `OnFrame` advances both channels and stores `windForce`; `getWindForce` only reads
 * it and adds direction and distance, so targets asked about in the same frame feel the same gust.
 */
#include "framework/spring_bones/physical_bone_wind_zone.h"

#include "engine/core/random.h"
#include "engine/physics/wind_zone.h"
#include "engine/scene/scene.h"

namespace torvi {

void PhysicalBoneWindZone::Describe(engine::Schema<PhysicalBoneWindZone>& schema) {
    schema.Optional("useEngineWindZone", &PhysicalBoneWindZone::useEngineWindZone)
        .Optional("windMode", &PhysicalBoneWindZone::windMode)
        .Optional("windMain", &PhysicalBoneWindZone::windMain)
        .Optional("windTurbulence", &PhysicalBoneWindZone::windTurbulence)
        .Optional("windPulseFrequency", &PhysicalBoneWindZone::windPulseFrequency)
        .Optional("windPulseMagnitude", &PhysicalBoneWindZone::windPulseMagnitude)
        .Optional("radius", &PhysicalBoneWindZone::radius)
        .Optional("forceTime1", &PhysicalBoneWindZone::forceTime1)
        .Optional("forceTime2", &PhysicalBoneWindZone::forceTime2);
}

namespace {

constexpr float kGustCeiling = 0.8f, kPulseCeiling = 1;

float Draw(float ceiling) {
    return engine::Shared<engine::Random>().Range(0, ceiling);
}

/// Glides from `previous` to `next` over `glide` seconds; after `period` a new value is drawn, and the timer starts
/// over.
float Advance(float& previous, float& next, float& timer, float ceiling, float glide, float period) {
    if (timer < period) return engine::Lerp(previous, next, timer / glide);
    // The old target becomes the new starting point, so the next glide sets out from the value the
    // last one was heading for.
    previous = std::exchange(next, Draw(ceiling));
    timer = 0;
    return previous;
}

}  // namespace

void PhysicalBoneWindZone::OnFirstFrame() {
    // Without an engine wind zone the component's own settings stay in force.
    if (!(windZone = Get<engine::WindZone>())) useEngineWindZone = false;
    rand1 = Draw(kGustCeiling);
    rand2 = Draw(kPulseCeiling);
}

void PhysicalBoneWindZone::OnFrame() {
    constexpr float kLeastGust = 0.2f, kStrength = 20;
    // The copy is repeated every frame, so values set on this component are overwritten while the
    // engine's zone is in use.
    if (useEngineWindZone && windZone) {
        windMode = static_cast<int>(windZone->mode);
        windMain = windZone->windMain;
        windTurbulence = windZone->windTurbulence;
        windPulseFrequency = windZone->windPulseFrequency;
        windPulseMagnitude = windZone->windPulseMagnitude;
        radius = windZone->radius;
    }
    forceTimer1 += engine::Time().Delta();
    forceTimer2 += engine::Time().Delta();
    // The noise reaches 0.8 at most, so a gust lies between 0.2 and 1 and the wind never dies down
    // wholly. Glide and period are equal here, so one glide fills the period.
    const float gust = Advance(prevRand1, rand1, forceTimer1, kGustCeiling, forceTime1, forceTime1) + kLeastGust;
    // A pulse glides for `forceTime2` but is redrawn after that time divided by the frequency: by
    // default 0.1 / 0.5 = 0.2 seconds.
    const float pulse =
        Advance(prevRand2, rand2, forceTimer2, kPulseCeiling, forceTime2, forceTime2 / windPulseFrequency);
    // Cubing flattens weak pulses: 0.5 counts as 0.125. With the default settings a full gust
    // gives 1 * 1 * 20 = 20, and a full pulse adds 0.01 * 20 = 0.2.
    windForce = (gust * gust + windPulseMagnitude * windTurbulence * pulse * pulse * pulse) * windMain * kStrength;
}

engine::Vec3 PhysicalBoneWindZone::getWindForce(const engine::Object& target) const {
    if (windMode == 0) return Owner().Forward() * windForce;
    const engine::Vec3 away = target.Position() - Owner().Position();
    const float distance = glm::length(away);
    // The force falls off linearly: at distance 5 of a radius of 20, three quarters remain. A
    // radius of 0 fails the comparison, so it is never divided by.
    return distance < radius ? engine::Normalized(away) * windForce * (1 - distance / radius) : engine::Vec3(0);
}

}  // namespace torvi

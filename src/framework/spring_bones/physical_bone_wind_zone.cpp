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

void PhysicalBoneWindZone::Noise::Draw() {
    previous = std::exchange(next, engine::Shared<engine::Random>().Range(0, ceiling));
    timer = 0;
}

float PhysicalBoneWindZone::Noise::Advance(float glide, float period) {
    timer += engine::Time().Delta();
    if (timer < period) return engine::Lerp(previous, next, timer / glide);
    Draw();
    return previous;
}

void PhysicalBoneWindZone::OnFirstFrame() {
    if (!(windZone = Get<engine::WindZone>())) useEngineWindZone = false;
    gust_.Draw();
    pulse_.Draw();
}

void PhysicalBoneWindZone::OnFrame() {
    constexpr float kLeastGust = 0.2f, kStrength = 20;
    if (useEngineWindZone && windZone) {
        windMode = static_cast<int>(windZone->mode);
        windMain = windZone->windMain;
        windTurbulence = windZone->windTurbulence;
        windPulseFrequency = windZone->windPulseFrequency;
        windPulseMagnitude = windZone->windPulseMagnitude;
        radius = windZone->radius;
    }
    const float gust = gust_.Advance(forceTime1, forceTime1) + kLeastGust;
    const float pulse = pulse_.Advance(forceTime2, forceTime2 / windPulseFrequency);
    windForce = (gust * gust + windPulseMagnitude * windTurbulence * pulse * pulse * pulse) * windMain * kStrength;
}

engine::Vec3 PhysicalBoneWindZone::getWindForce(const engine::Object& target) const {
    if (windMode == 0) return Owner().Forward() * windForce;
    const engine::Vec3 away = target.Position() - Owner().Position();
    const float distance = glm::length(away);
    return distance < radius ? engine::Normalized(away) * windForce * (1 - distance / radius) : engine::Vec3(0);
}

}  // namespace torvi

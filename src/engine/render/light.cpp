/*
 * Keeps the enabled lights and atmosphere settings in shared sets, which components join in
 * `OnEnable` and leave in `OnDisable`. `SceneLights::Gather` walks these sets to collect what a
 * frame is lit by.
 */
#include "engine/render/light.h"

#include "engine/scene/active_set.h"
#include "engine/scene/scene.h"

namespace engine {

// The argument only selects the overload by its type. The table is static, so the returned span
// stays valid.
std::span<const EnumName<Light::Type>> EnumNames(Light::Type) {
    using enum Light::Type;
    static constexpr EnumName<Light::Type> kNames[] = {{"Directional", Directional}, {"Spot", Spot}};
    return kNames;
}

void Light::Describe(Schema<Light>& schema) {
    schema.Optional("type", &Light::type)
        .Optional("color", &Light::color)
        .Optional("intensity", &Light::intensity)
        .Optional("spotAngle", &Light::spotAngle)
        .Optional("range", &Light::range);
}

void Light::OnEnable() {
    Shared<ActiveSet<Light>>().Add(this);
}

void Light::OnDisable() {
    Shared<ActiveSet<Light>>().Remove(this);
}

void Lighting::Describe(Schema<Lighting>& schema) {
    schema.Optional("ambient", &Lighting::ambient)
        .Optional("rim", &Lighting::rim)
        .Optional("fog", &Lighting::fog)
        .Optional("fogStart", &Lighting::fogStart)
        .Optional("fogEnd", &Lighting::fogEnd);
}

void Lighting::OnEnable() {
    Shared<ActiveSet<Lighting>>().Add(this);
}

void Lighting::OnDisable() {
    Shared<ActiveSet<Lighting>>().Remove(this);
}

SceneLights SceneLights::Gather() {
    SceneLights lights;
    Shared<ActiveSet<Lighting>>().ForEach([&](const Lighting& lighting) { lights.atmosphere = lighting; });
    // One light of each type is kept: of two directional lights, the one visited last wins. These
    // are pointers to the components themselves, so the result must not outlive them.
    Shared<ActiveSet<Light>>().ForEach(
        [&](const Light& light) { (light.type == Light::Type::Spot ? lights.spot : lights.sun) = &light; });
    return lights;
}

}  // namespace engine

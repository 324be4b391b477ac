#pragma once

#include <span>
#include <utility>

#include "engine/scene/object.h"

namespace engine {

/// Shines along its object's z axis while it is running. Of each type, the one that was enabled last counts.
class Light : public Component {
public:
    enum class Type { Directional, Spot };

    static void Describe(Schema<Light>& schema);

    Type type = Type::Directional;
    /// With the default ambient light this makes white.
    Color color{0.38f, 0.4f, 0.22f, 1};
    float intensity = 1;
    /// For a spot: the full width of its cone in degrees, and how far it reaches.
    float spotAngle = 45;
    float range = 20;

private:
    void OnEnable() override;
    void OnDisable() override;
};

std::span<const std::pair<std::string_view, Light::Type>> EnumNames(Light::Type);

/// The light that comes from no lamp.
struct Atmosphere {
    /// It reaches every side; lights add to it.
    Color ambient{0.62f, 0.6f, 0.78f, 1};
    /// The glint along the edges of toon surfaces; its alpha is its strength.
    Color rim{1, 0.93f, 0.8f, 0.35f};
    /// Its alpha is how much of it there is from `fogEnd` on.
    Color fog = kClear;
    float fogStart = 20;
    float fogEnd = 80;
};

/// Gives a scene its atmosphere. The one that was enabled last counts.
class Lighting : public Component, public Atmosphere {
public:
    static void Describe(Schema<Lighting>& schema);

private:
    void OnEnable() override;
    void OnDisable() override;
};

/// The lights that count at this moment.
struct SceneLights {
    static SceneLights Gather();

    Atmosphere atmosphere;
    const Light* sun = nullptr;
    const Light* spot = nullptr;
};

}  // namespace engine

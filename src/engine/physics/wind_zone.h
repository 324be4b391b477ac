#pragma once

#include "engine/scene/schema.h"

namespace engine {

/// The settings of a wind, for whatever chooses to be blown by it.
class WindZone : public Component {
public:
    /// Along its object's forward axis, or outward from its position as far as `radius`.
    enum class Mode { Directional, Spherical };

    static void Describe(Schema<WindZone>& schema) {
        schema.Optional("mode", &WindZone::mode)
            .Optional("radius", &WindZone::radius)
            .Optional("windMain", &WindZone::windMain)
            .Optional("windTurbulence", &WindZone::windTurbulence)
            .Optional("windPulseFrequency", &WindZone::windPulseFrequency)
            .Optional("windPulseMagnitude", &WindZone::windPulseMagnitude);
    }

    friend std::array<EnumName<Mode>, 2> EnumNames(Mode) {
        return {{{"Directional", Mode::Directional}, {"Spherical", Mode::Spherical}}};
    }

    Mode mode = Mode::Directional;
    float radius = 20;
    float windMain = 1;
    float windTurbulence = 1;
    float windPulseFrequency = 0.5f;
    float windPulseMagnitude = 0.01f;
};

}  // namespace engine

#pragma once

#include "engine/scene/object.h"

namespace engine {
class WindZone;
}

namespace torvi {

/// A wind for spring bones: slow gusts with quick pulses on top.
class PhysicalBoneWindZone : public engine::Component {
public:
    static void Describe(engine::Schema<PhysicalBoneWindZone>& schema);

    engine::Vec3 getWindForce(const engine::Object& target) const;

    /// Takes the next six settings from the engine's wind zone on its object, when there is one.
    bool useEngineWindZone = true;
    /// 0 blows along the object's forward axis; anything else outward, fading to nothing at `radius`.
    int windMode = 0;
    float windMain = 1;
    float windTurbulence = 1;
    float windPulseFrequency = 0.5f;
    float windPulseMagnitude = 0.01f;
    float radius = 20;
    /// The periods of the gusts and of the pulses.
    float forceTime1 = 1;
    float forceTime2 = 0.1f;
    /// The noise of the gusts and of the pulses: each glides from its previous random value to the next.
    float prevRand1 = 0;
    float rand1 = 0;
    float prevRand2 = 0;
    float rand2 = 0;
    float forceTimer1 = 0;
    float forceTimer2 = 0;
    /// The present strength.
    float windForce = 0;

private:
    void OnFirstFrame() override;
    void OnFrame() override;

    engine::Ref<engine::WindZone> windZone;
};

}  // namespace torvi

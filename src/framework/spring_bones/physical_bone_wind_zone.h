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
    /// The present strength.
    float windForce = 0;

private:
    /// Glides from one random value to the next.
    struct Noise {
        /// A glide takes `glide` seconds, and the next begins after `period`.
        float Advance(float glide, float period);
        void Draw();

        float ceiling;
        float previous = 0;
        float next = 0;
        float timer = 0;
    };

    void OnFirstFrame() override;
    void OnFrame() override;

    engine::Ref<engine::WindZone> windZone;
    Noise gust_{0.8f};
    Noise pulse_{1};
};

}  // namespace torvi

#pragma once

#include <optional>

#include "engine/scene/object.h"

namespace engine {

/// A random tremor along x that fades over some game time. It is laid over the object's position only from the end of
/// a frame to the start of the next, so it is drawn, yet no tween or rule ever sees it or is thrown off by it.
class PositionShake : public Component {
public:
    /// Replaces a shake that is still running.
    static void Begin(const Ref<Object>& object, float seconds, float amplitude);

    /// For the shake system.
    void Displace();
    void Restore();

private:
    struct Displacement {
        Vec3 rest;
        Vec3 shown;
    };

    void OnEnable() override;
    void OnDisable() override;

    float duration_ = 0;
    float left_ = 0;
    float amplitude_ = 0;
    float offset_ = 0;
    std::optional<Displacement> displacement_;
};

}  // namespace engine

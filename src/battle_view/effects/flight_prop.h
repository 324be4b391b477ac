#pragma once

#include <string>

#include "engine/core/clock.h"
#include "engine/core/curve.h"
#include "engine/scene/object.h"

namespace engine {
class SplinePath;
}

namespace torvi {

/// The projectile of a flying battle effect. It copies a named path, aims it at the target and speeds along it with
/// the `PathFollower` on its object. Paths are drawn along their negative x axis.
class FlightProp : public engine::Component {
public:
    static void Describe(engine::Schema<FlightProp>& schema);

    /// Its parent is the attacker.
    void init();
    /// Launches it. Without a path or a target there is no flight.
    void appear(const engine::Ref<engine::Object>& target);
    /// Stops it and destroys its path.
    void dispose();

    /// Its own copy of the path.
    engine::Ref<engine::SplinePath> cs;
    bool isPlaying = false;
    /// Speed over `time`, the physics steps since the launch.
    engine::Curve curve;
    engine::FixedTime time;
    /// Where it waits and where its path starts, in the attacker's space.
    engine::Vec3 defaultPos{0};
    engine::Vec3 startAnimPos{0};
    float propSpeed = 0;
    /// The roll of the path and of the projectile, in degrees.
    float directionByZasis = 0;
    float prepareDuration = 1;
    std::string splineId;
    float accelerationTime = 0;

private:
    void OnFirstFrame() override;
    void OnPhysicsStep() override;
    void CopyPath(const engine::Ref<engine::Object>& attacker);
};

}  // namespace torvi

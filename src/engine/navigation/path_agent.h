#pragma once

#include <limits>
#include <vector>

#include "engine/scene/object.h"

namespace engine {

class NavGraph;

/// Walks its object along a path on a `NavGraph`: it speeds up, turns the way it goes, keeps to the ground and slows
/// down at the end. It searches only when it is asked to, and avoids nobody.
class PathAgent : public Component {
public:
    /// All that a step changes. Stepping a copy foretells the walk and touches nothing.
    struct Motion {
        Vec3 position{0};
        float yaw = 0;
        Vec3 velocity{0};
        /// The stretch of the path that it is nearest to.
        std::size_t segment = 0;
        /// The point on the path that it heads for.
        Vec3 steeringTarget{0};
    };

    static void Describe(Schema<PathAgent>& schema);

    /// Starts a search on one graph, which ends on a later frame in one of the two hooks. False, and no search, while
    /// one is under way or the last began no more than `repathRate` seconds ago.
    bool SearchPath(Vec3 target, int graphIndex);
    bool IsSearching() const { return search_.IsRunning(); }
    const std::vector<Vec3>& CurrentPath() const { return path_; }
    /// Takes the path up anew from the point nearest to it, so that reaching the end is reported again.
    void RestartPath();

    Motion CurrentMotion() const;
    /// The motion with which `RestartPath` would set off from where it stands, leaving the agent as it is.
    Motion RestartedMotion() const;
    /// The one rule of movement. Gives the distance to the path's end as it was before the step.
    float Step(Motion& motion, float seconds) const;
    /// Towards its steering target, with the height.
    Vec3 SteeringDirection() const { return Normalized(motion_.steeringTarget - Owner().Position()); }

    /// It moves only while this is on.
    bool canMove = true;
    float maxSpeed = 1;
    /// In degrees a second.
    float rotationSpeed = 360;
    float slowdownDistance = 0.4f;
    float pickNextWaypointDist = 0.35f;
    float endReachedDistance = 0.05f;
    float repathRate = 0;

protected:
    /// The new path is the current one by now.
    virtual void OnPathComplete() {}
    virtual void OnPathFailed() {}
    /// Once for each path, when it comes within `endReachedDistance`.
    virtual void OnTargetReached() {}

private:
    void OnFrame() override;
    Task Search(Vec3 target, int graphIndex);
    /// Moves `segment` and the steering target on, and gives the length of the way that is left.
    float Steer(Motion& motion) const;

    Ref<NavGraph> graph_;
    std::vector<Vec3> path_;
    Motion motion_;
    TaskHandle search_;
    float lastRepath_ = -std::numeric_limits<float>::infinity();
    bool reached_ = false;
};

}  // namespace engine

/*
 * Moves an object by turning the game time since its last move into distance along a path. Physics
 * steps and frames share `movedUntil_`, so whichever comes second at the same moment finds 0
 * seconds left and does nothing.
 */
#include "engine/cinema/path_follower.h"

#include "engine/cinema/spline_path.h"
#include "engine/scene/scene.h"

namespace engine {

void PathFollower::Describe(Schema<PathFollower>& schema) {
    schema.Optional("path", &PathFollower::path)
        .Optional("speed", &PathFollower::speed)
        .Optional("orientation", &PathFollower::orientation)
        .Optional("ignoreDirection", &PathFollower::ignoreDirection);
}

void PathFollower::Prepare() {
    distance_ = 0;
    if (path) Place();
}

void PathFollower::Play() {
    playing_ = true;
    movedUntil_ = Time().Game();
}

void PathFollower::CatchUp() {
    const float seconds = Time().Game() - movedUntil_;
    if (!playing_ || seconds <= 0) return;
    if (!path) return Stop();

    movedUntil_ = Time().Game();
    // The clamp lands exactly on an end, which lets the test below use `==`. On a path of length
    // 10, a step from 9.8 to 10.2 gives 10 and stops.
    distance_ = std::clamp(distance_ + speed * seconds, 0.0f, path->Length());
    Place();
    if ((speed > 0 && distance_ == path->Length()) || (speed < 0 && distance_ == 0)) Stop();
}

void PathFollower::Place() {
    Owner().SetPosition(path->PointAt(distance_));
    if (orientation == Orientation::None) return;
    const float way = speed < 0 && !ignoreDirection ? -1 : 1;
    Owner().SetRotation(LookRotation(path->DirectionAt(distance_) * way));
}

}  // namespace engine

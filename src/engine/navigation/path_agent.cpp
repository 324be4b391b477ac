/*
 * Walks an object along a path, one step a frame. SearchPath starts a task that asks a graph for a
 * path on a later frame and ends in a hook. While there is a path to walk, OnFrame reads the
 * object's place into motion_, lets Step change it and writes it back. Step asks Steer for the
 * target and the length left, and changes nothing but the Motion it is given. A motion's segment
 * is an index into path_, so a new path needs RestartPath.
 */
#include "engine/navigation/path_agent.h"

#include "engine/navigation/nav_graph.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

constexpr float kSecondsToFullSpeed = 0.4f;
/// The share of its speed that is left while it faces away from where it goes.
constexpr float kLeastFacingFactor = 0.2f;

Vec3 Level(Vec3 vector) {
    return {vector.x, 0, vector.z};
}

Vec3 NearestOnSegment(Vec3 point, Vec3 from, Vec3 to) {
    const float squaredLength = glm::dot(to - from, to - from);
    // Both ends in one place would mean dividing by zero.
    return squaredLength > 0 ? Lerp(from, to, glm::dot(point - from, to - from) / squaredLength) : from;
}

/// Where a segment that ends outside a level circle leaves it.
Vec3 ExitFromCircle(Vec3 center, float radius, Vec3 from, Vec3 to) {
    // Solves |offset + t * along| = radius for the larger t, which is the way out. From the centre
    // of a circle of radius 1 to a point 2 away, a is 4, b is 0 and the discriminant 4, so t is
    // 0.5. A line that misses the circle has a negative discriminant; taken as 0, it gives the
    // point nearest to the centre.
    const Vec3 along = Level(to - from), offset = Level(from - center);
    const float a = glm::dot(along, along), b = glm::dot(along, offset);
    const float discriminant = b * b - a * (glm::dot(offset, offset) - radius * radius);
    return a > 0 ? Lerp(from, to, (std::sqrt(std::max(discriminant, 0.0f)) - b) / a) : to;
}

}  // namespace

void PathAgent::Describe(Schema<PathAgent>& schema) {
    schema.Optional("maxSpeed", &PathAgent::maxSpeed)
        .Optional("rotationSpeed", &PathAgent::rotationSpeed)
        .Optional("slowdownDistance", &PathAgent::slowdownDistance)
        .Optional("pickNextWaypointDist", &PathAgent::pickNextWaypointDist)
        .Optional("endReachedDistance", &PathAgent::endReachedDistance)
        .Optional("repathRate", &PathAgent::repathRate);
}

bool PathAgent::SearchPath(Vec3 target, int graphIndex) {
    // lastRepath_ starts at minus infinity, so the first search is never held back.
    if (IsSearching() || Time().Game() <= lastRepath_ + repathRate) return false;
    lastRepath_ = Time().Game();
    search_ = Run(Search(target, graphIndex));
    return IsSearching();
}

Task PathAgent::Search(Vec3 target, int graphIndex) {
    co_await NextFrame();
    search_ = {};  // so that a hook can search again
    const Ref<NavGraph> graph = NavGraph::Find(graphIndex);
    // The path starts from where the object stands now, not from where it stood when the search
    // was asked for.
    std::optional<std::vector<Vec3>> path = graph ? graph->FindPath(Owner().Position(), target) : std::nullopt;
    if (!path) co_return OnPathFailed();

    // A goal may lie just off the mesh, as a seat does against its sofa.
    path->push_back(target);
    graph_ = graph;
    path_ = std::move(*path);
    RestartPath();
    OnPathComplete();
}

void PathAgent::RestartPath() {
    reached_ = false;
    // Only the segment is taken over; the velocity stays, so a new path does not stop an agent
    // that is already walking.
    motion_.segment = RestartedMotion().segment;
}

PathAgent::Motion PathAgent::CurrentMotion() const {
    Motion motion = motion_;
    motion.position = Owner().Position();
    motion.yaw = Owner().Euler().y;
    return motion;
}

PathAgent::Motion PathAgent::RestartedMotion() const {
    Motion motion = CurrentMotion();
    float nearest = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i + 1 < path_.size(); ++i) {
        const float distance =
            glm::distance(motion.position, NearestOnSegment(motion.position, path_[i], path_[i + 1]));
        // The strict comparison keeps the earlier of two equally near stretches. It has to come
        // before `nearest` is lowered.
        if (distance < nearest) motion.segment = i;
        nearest = std::min(nearest, distance);
    }
    return motion;
}

float PathAgent::Steer(Motion& motion) const {
    const auto gapTo = [&](std::size_t i) {
        return glm::distance(motion.position, NearestOnSegment(motion.position, path_[i], path_[i + 1]));
    };
    const auto isInReach = [&](Vec3 point) {
        return glm::length(Level(point - motion.position)) <= pickNextWaypointDist;
    };
    // Step has checked that there are two points; with fewer, this would wrap round. The segment
    // only ever moves forward, and on a tie, as at a shared corner, it takes the later stretch.
    const std::size_t last = path_.size() - 2;
    while (motion.segment < last && gapTo(motion.segment + 1) <= gapTo(motion.segment)) ++motion.segment;

    // Skips the corners within pickNextWaypointDist, so that the agent aims past them and rounds
    // them off.
    std::size_t ahead = motion.segment;
    while (ahead < last && isInReach(path_[ahead + 1])) ++ahead;
    const Vec3 end = path_[ahead + 1];
    motion.steeringTarget =
        isInReach(end) ? end : ExitFromCircle(motion.position, pickNextWaypointDist, path_[ahead], end);

    // The first part is measured on the level, so a difference in height cannot keep the agent
    // from arriving.
    float left =
        glm::length(Level(motion.steeringTarget - motion.position)) + glm::distance(motion.steeringTarget, end);
    for (std::size_t i = ahead + 1; i <= last; ++i) left += glm::distance(path_[i], path_[i + 1]);
    return left;
}

float PathAgent::Step(Motion& motion, float seconds) const {
    // A path without a stretch counts as finished: 0 is within any endReachedDistance that is not
    // negative.
    if (path_.size() < 2) return 0;
    const float left = Steer(motion);
    const Vec3 toTarget = Level(motion.steeringTarget - motion.position);
    const float slowdown = slowdownDistance > 0 ? Clamp01(left / slowdownDistance) : 1;

    const Vec3 wanted = Normalized(toTarget) * maxSpeed;
    // At a maxSpeed of 1 the velocity changes by up to 2.5 a second, so full speed takes 0.4
    // seconds.
    motion.velocity = MoveTowards(motion.velocity, wanted, maxSpeed / kSecondsToFullSpeed * seconds);
    const Vec3 heading = Normalized(motion.velocity);
    // 1 when it faces the way it moves, -1 when it faces away. The limit below allows full speed
    // from 0.3 upwards, 0.7 of it at right angles and 0.2 with its back turned.
    const float facing = glm::dot(heading, AngleAxis(motion.yaw, kUp) * kForward);
    // The square root keeps the last hand's breadth from taking for ever.
    const float limit = maxSpeed * std::min(std::sqrt(slowdown), std::clamp(facing + 0.7f, kLeastFacingFactor, 1.0f));
    motion.velocity = heading * std::min(glm::length(motion.velocity), limit);

    // Without a heading there is no angle to turn to. Turning fades out as the root of `slowdown`
    // falls to 0.3: with a slowdownDistance of 0.4, that is 0.036 before the end.
    if (heading != Vec3(0)) {
        // It stops turning as it arrives, so that it does not spin about its goal.
        const float turn = rotationSpeed * Clamp01((std::sqrt(slowdown) - 0.3f) / 0.7f) * seconds;
        motion.yaw = MoveTowardsAngle(motion.yaw, glm::degrees(std::atan2(heading.x, heading.z)), turn);
    }
    // A long frame must not carry it past the end.
    const Vec3 stride = motion.velocity * seconds;
    motion.position += glm::length(stride) < left ? stride : toTarget;
    if (graph_) motion.position.y = graph_->GroundHeight(motion.position).value_or(motion.position.y);
    return left;
}

void PathAgent::OnFrame() {
    if (!canMove || reached_ || path_.empty()) {
        // An agent that was halted sets off from rest once it may move again.
        if (!canMove) motion_.velocity = Vec3(0);
        return;
    }
    motion_ = CurrentMotion();
    // Step gives the distance from before its move, so arrival is noticed on the frame after the
    // agent has come close enough.
    reached_ = Step(motion_, Time().Delta()) <= endReachedDistance;
    Owner().SetPosition(motion_.position);
    Owner().SetEuler(kUp * motion_.yaw);
    // Called last, when the object is in place and reached_ is set, so that a hook may call
    // RestartPath without its effect being overwritten.
    if (reached_) OnTargetReached();
}

}  // namespace engine

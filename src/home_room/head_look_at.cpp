/*
 * Each frame, decides whether the aim lies in the far wedge but outside the near one, and fades
 * the head's aim constraint in or out. The wedges are rebuilt from the owner's position and
 * rotation, and kept for `draw`. Two timers, one for each direction, run along their curves and
 * supply the weight.
 */
#include "home_room/head_look_at.h"

#include "engine/animation/constraints.h"
#include "engine/render/gizmos.h"
#include "engine/scene/scene.h"

namespace torvi {

using engine::Vec3;

void HeadLookAt::Describe(engine::Schema<HeadLookAt>& schema) {
    schema.Optional("distance", &HeadLookAt::distance)
        .Optional("dontResponseDistance", &HeadLookAt::dontResponseDistance)
        .Optional("roleHeadAngleLimit", &HeadLookAt::roleHeadAngleLimit)
        .Required("inCurce", &HeadLookAt::inCurce)
        .Required("outCurce", &HeadLookAt::outCurce)
        .Optional("roleHead", &HeadLookAt::roleHead)
        .Optional("aim", &HeadLookAt::aim);
}

// Half the cross sum of the corners; the absolute value makes their turning direction irrelevant.
// (0,0), (4,0), (0,3) give 0.5 * 12 = 6.
float HeadLookAt::triangleArea(float v0x, float v0y, float v1x, float v1y, float v2x, float v2y) {
    return std::abs(0.5f * (v0x * v1y + v1x * v2y + v2x * v0y - v0y * v1x - v1y * v2x - v2y * v0x));
}

// A point inside splits the triangle into three parts that add up to the whole, while one outside
// gives more. For the corners (0,0), (4,0), (0,3), the point (4,3) gives 6 + 6 + 6 against 6. The
// tolerance absorbs rounding, and also lets in points just past an edge.
bool HeadLookAt::isINTriangle(Vec3 point, Vec3 v0, Vec3 v1, Vec3 v2) {
    constexpr float kAreaTolerance = 0.01f;
    const auto area = [](Vec3 a, Vec3 b, Vec3 c) { return triangleArea(a.x, a.z, b.x, b.z, c.x, c.z); };
    const float parts = area(v0, v1, point) + area(v0, point, v2) + area(point, v1, v2);
    return std::abs(area(v0, v1, v2) - parts) <= kAreaTolerance;
}

// Two flat triangles stand in for the round sector, so the reach shrinks between the rim points:
// with 65 degrees and a reach of 5 on level ground, it is about 4.2 halfway to a side.
bool HeadLookAt::Wedge::Contains(Vec3 point) const {
    return isINTriangle(point, tip, left, ahead) || isINTriangle(point, tip, right, ahead);
}

void HeadLookAt::Wedge::Draw(engine::Gizmos& gizmos, engine::Color color) const {
    gizmos.Polyline(std::array{ahead, tip, left, ahead, right, tip}, color);
}

HeadLookAt::Wedge HeadLookAt::WedgeOf(float reach) const {
    const Vec3 tip = Owner().Position();
    const auto rim = [&](float yaw) {
        return tip + engine::FromEuler(Owner().Euler() + engine::kUp * yaw) * engine::kForward * reach;
    };
    return {tip, rim(-roleHeadAngleLimit), rim(0), rim(roleHeadAngleLimit)};
}

void HeadLookAt::updateHeadRotation() {
    const auto constraint = aim && roleHead ? roleHead->Get<engine::AimConstraint>() : nullptr;
    if (!constraint) return;
    far_ = WedgeOf(distance);
    near_ = WedgeOf(dontResponseDistance);

    // Each timer starts again only when the other phase has run to its end.
    if (far_.Contains(aim->Position()) && !near_.Contains(aim->Position())) {
        constraint->constraintActive = true;
        totalInDeltaTime += engine::Clock::kPhysicsStep;
        constraint->weight = std::min(inCurce.Evaluate(totalInDeltaTime), 1.0f);
        // The cap above makes this exact comparison dependable, provided that the curve does reach
        // 1. If the aim leaves earlier, the out timer goes on from where it stood.
        if (constraint->weight == 1) totalOutDeltaTime = 0;
        return;
    }
    totalOutDeltaTime += engine::Clock::kPhysicsStep;
    constraint->weight = std::max(outCurce.Evaluate(totalOutDeltaTime), 0.0f);
    if (constraint->weight != 0) return;
    // Switched off only at weight 0, so that the head eases back instead of snapping.
    constraint->constraintActive = false;
    totalInDeltaTime = 0;
}

void HeadLookAt::draw(engine::Gizmos& gizmos) const {
    if (!aim) return;
    far_.Draw(gizmos, {1, 0, 0, 1});
    near_.Draw(gizmos, {0, 0, 1, 1});
}

}  // namespace torvi

#include "engine/physics/geometry.h"

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionShapes/btConvexInternalShape.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>

namespace engine::geometry {
namespace {

btVector3 ToBullet(Vec3 vector) {
    return {vector.x, vector.y, vector.z};
}

Vec3 FromBullet(const btVector3& vector) {
    return {vector.x(), vector.y(), vector.z()};
}

btTransform PoseOf(Vec3 position, Quat rotation = kNoRotation) {
    return btTransform({rotation.x, rotation.y, rotation.z, rotation.w}, ToBullet(position));
}

/// A solid as Bullet sees it: the corners of its core, with its radius as the margin.
class RoundedBox final : public btConvexInternalShape {
public:
    explicit RoundedBox(const Solid& solid) : core_(ToBullet(solid.core)) {
        m_shapeType = CUSTOM_CONVEX_SHAPE_TYPE;
        setMargin(solid.radius);
    }

    btVector3 localGetSupportingVertexWithoutMargin(const btVector3& direction) const override {
        const auto side = [](btScalar value) { return value < 0 ? btScalar(-1) : btScalar(1); };
        return core_ * btVector3(side(direction.x()), side(direction.y()), side(direction.z()));
    }
    void batchedUnitVectorGetSupportingVertexWithoutMargin(const btVector3* directions, btVector3* vertices,
                                                           int count) const override {
        for (int i = 0; i < count; ++i) vertices[i] = localGetSupportingVertexWithoutMargin(directions[i]);
    }
    void calculateLocalInertia(btScalar, btVector3& inertia) const override { inertia.setZero(); }
    const char* getName() const override { return "RoundedBox"; }

private:
    btVector3 core_;
};

std::optional<std::pair<float, Vec3>> CastAt(Vec3 from, Vec3 to, btCollisionShape& shape, const btTransform& pose) {
    btCollisionObject object;
    object.setCollisionShape(&shape);
    btCollisionWorld::ClosestRayResultCallback result(ToBullet(from), ToBullet(to));
    btCollisionWorld::rayTestSingle(PoseOf(from), PoseOf(to), &object, &shape, pose, result);
    if (!result.hasHit()) return std::nullopt;
    return std::pair(result.m_closestHitFraction, Normalized(FromBullet(result.m_hitNormalWorld)));
}

}  // namespace

Separation Measure(const Solid& first, const Solid& second) {
    const RoundedBox a(first), b(second);
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver penetration;
    btGjkPairDetector::ClosestPointInput input;
    input.m_transformA = PoseOf(first.center, first.rotation);
    input.m_transformB = PoseOf(second.center, second.rotation);
    btPointCollector result;
    btGjkPairDetector(&a, &b, &simplex, &penetration).getClosestPoints(input, result, nullptr);
    // There is no answer only when their cores meet in a way that leaves no direction to part in.
    if (!result.m_hasResult) return {.point = first.center};
    return {result.m_distance, FromBullet(result.m_normalOnBInWorld), FromBullet(result.m_pointInWorld)};
}

std::optional<std::pair<float, float>> Clip(const Ray& ray, float maxDistance, const Bounds& bounds) {
    constexpr float kPadding = 0.1f;
    float enter = 0, leave = maxDistance;
    for (int axis = 0; axis < 3; ++axis) {
        const float low = bounds.min[axis] - kPadding - ray.origin[axis];
        const float high = bounds.max[axis] + kPadding - ray.origin[axis];
        if (const float pace = ray.direction[axis]; pace != 0) {
            enter = std::max(enter, std::min(low / pace, high / pace));
            leave = std::min(leave, std::max(low / pace, high / pace));
        } else if (low > 0 || high < 0) {
            return std::nullopt;
        }
    }
    return enter < leave ? std::optional(std::pair(enter, leave)) : std::nullopt;
}

std::optional<std::pair<float, Vec3>> Cast(Vec3 from, Vec3 to, const Solid& solid) {
    RoundedBox shape(solid);
    return CastAt(from, to, shape, PoseOf(solid.center, solid.rotation));
}

std::optional<std::pair<float, Vec3>> Cast(Vec3 from, Vec3 to, const HeightGrid& grid) {
    constexpr int kUpAxis = 1;
    const auto [lowest, highest] = std::ranges::minmax(grid.heights);
    const int rows = static_cast<int>(grid.heights.size()) / grid.columns;
    btHeightfieldTerrainShape shape(grid.columns, rows, grid.heights.data(), lowest, highest, kUpAxis, false);
    shape.setLocalScaling({grid.cellSize.x, 1, grid.cellSize.y});
    return CastAt(from, to, shape, PoseOf(grid.center));
}

}  // namespace engine::geometry

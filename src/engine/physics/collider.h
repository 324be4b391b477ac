#pragma once

#include <optional>
#include <vector>

#include "engine/scene/object.h"

namespace engine {

class Collider;

/// For a component on or above a collider that wants to hear of overlaps between a trigger and a solid collider.
/// The nearest listener of each of the two is told about the other, in a physics step.
class TriggerListener {
public:
    /// Also when either was switched on, or off and on again, while they overlap.
    virtual void OnTriggerEnter(const Ref<Collider>& other) = 0;
    /// Only when they move apart; not when one is switched off or destroyed.
    virtual void OnTriggerExit(const Ref<Collider>&) {}

protected:
    ~TriggerListener() = default;
};

struct RayHit {
    Ref<Collider> collider;
    Vec3 point{0};
    Vec3 normal{0};
    float distance = 0;
};

/// A convex shape in the world: a box with rounded edges, which a sphere and a capsule are too.
struct Solid {
    Bounds GetBounds() const;

    Vec3 center{0};
    Quat rotation = kNoRotation;
    /// Half the size of the box before the rounding is added.
    Vec3 core{0};
    float radius = 0;
};

/// How two shapes lie to each other.
struct Separation {
    /// Negative when they overlap.
    float distance = 0;
    /// The direction in which the first moves away from the second.
    Vec3 normal = kUp;
    /// The nearest point on the second.
    Vec3 point{0};
};

/// A shape that follows its object's pose and scale. It takes part in rays and triggers while it is running.
class Collider : public Component {
public:
    static void Describe(Schema<Collider>& schema);

    /// Its shape in the world; for a terrain, the box around it.
    virtual Solid GetSolid() const = 0;
    Bounds GetBounds() const { return GetSolid().GetBounds(); }
    /// How `solid` lies to this collider.
    virtual Separation Measure(const Solid& solid) const;
    /// A point inside gives itself.
    Vec3 ClosestPoint(Vec3 point) const;
    /// None for a ray that starts inside, and for a collider that is not running.
    std::optional<RayHit> Raycast(const Ray& ray, float maxDistance);

    /// A trigger blocks nothing and reports what enters it.
    bool isTrigger = false;
    /// In its object's space.
    Vec3 center{0};

private:
    friend class PhysicsWorld;

    /// A solid collider inside this trigger. It is a new visit when that one has been off in between.
    struct Visitor {
        Ref<Collider> collider;
        int activation;
    };

    /// The share of the way at which the segment first meets the surface, and the normal there.
    virtual std::optional<std::pair<float, Vec3>> Cast(Vec3 from, Vec3 to) const;

    void OnEnable() override;
    void OnDisable() override;

    std::vector<Visitor> visitors_;
    int activation_ = 0;
};

class BoxCollider : public Collider {
public:
    static void Describe(Schema<BoxCollider>& schema);

    Solid GetSolid() const override;

    Vec3 size{1};
};

class SphereCollider : public Collider {
public:
    static void Describe(Schema<SphereCollider>& schema);

    Solid GetSolid() const override;

    float radius = 0.5f;
};

class CapsuleCollider : public Collider {
public:
    static void Describe(Schema<CapsuleCollider>& schema);

    Solid GetSolid() const override;

    float radius = 0.5f;
    /// From tip to tip.
    float height = 2;
    /// The axis that it lies along: 0 for x, 1 for y, 2 for z.
    int direction = 1;

private:
    void CheckDirection() const;
};

/// Ground given by a grid of heights. It spreads from its object's position along x and z, unturned and unscaled.
class TerrainCollider : public Collider {
public:
    static void Describe(Schema<TerrainCollider>& schema);

    Solid GetSolid() const override;
    Separation Measure(const Solid& solid) const override;
    /// The world height of the ground under or over a point; beyond the edge, that of the edge.
    float HeightAt(Vec3 point) const;
    Vec3 NormalAt(Vec3 point) const;

private:
    std::optional<std::pair<float, Vec3>> Cast(Vec3 from, Vec3 to) const override;
    void CheckGrid() const;
    int Rows() const { return static_cast<int>(heights_.size()) / columns_; }
    Vec2 CellSize() const { return size_ / Vec2(columns_ - 1, Rows() - 1); }

    Vec2 size_{10};
    int columns_ = 2;
    /// Row by row, x rising within a row and z from row to row.
    std::vector<float> heights_ = std::vector<float>(4);
};

}  // namespace engine

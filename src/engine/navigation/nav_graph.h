#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/physics/collider.h"

namespace engine {

/// A navigation mesh, baked from box colliders when it is created. The colliders may be inactive, and must not move.
class NavGraph : public Component {
public:
    static void Describe(Schema<NavGraph>& schema);
    /// The active graph of that index; empty when there is none.
    static Ref<NavGraph> Find(int index);

    NavGraph();
    ~NavGraph() override;

    /// The corners of the shortest way between the points of the mesh that are nearest to the two. None when either is
    /// far from the mesh, or there is no way.
    std::optional<std::vector<Vec3>> FindPath(Vec3 from, Vec3 to) const;
    /// The exact height of the ground within a step of that point; none when there is none.
    std::optional<float> GroundHeight(Vec3 point) const;

private:
    struct Baked;

    void OnCreate() override;

    int index_ = 0;
    /// The box colliders at and under these objects.
    std::vector<Ref<Object>> ground_;
    std::vector<Ref<Object>> obstacles_;
    float agentRadius_ = 0.3f;
    float agentHeight_ = 1.6f;
    float stepHeight_ = 0.25f;
    float maxSlope_ = 50;
    float cellSize_ = 0.05f;

    std::vector<Solid> floors_;
    std::unique_ptr<Baked> baked_;
};

}  // namespace engine

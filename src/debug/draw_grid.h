#pragma once

#include <span>
#include <vector>

#include "engine/scene/object.h"

namespace engine {
class Gizmos;
}

namespace torvi {

/// Draws paths and shapes as gizmos, which last one frame and show only in the editor.
class DrawGrid : public engine::Component {
public:
    static void Describe(engine::Schema<DrawGrid>& schema);

    /// A smooth curve through the points, closed when the last equals the first. It needs two points.
    static void DrawPath(std::span<const engine::Vec3> path, engine::Color color);
    /// Twenty samples of that curve for each point, without its start.
    static std::vector<engine::Vec3> DrawPathHelper(std::span<const engine::Vec3> path);
    static void DrawLine(std::span<const engine::Vec3> line, engine::Color color);
    /// In the plane z = 0.
    static void DrawRect(engine::Rect rect, engine::Color color);

    /// Shows a filled quad of the first four corners until it is stopped.
    void DrawRectByMesh(std::vector<engine::Vec3> corners, engine::Color fill);
    void stopDrawingRectByMesh() { isDrawRectByMesh = false; }

    bool isDrawRectByMesh = false;
    std::vector<engine::Vec3> vertices;
    engine::Color color;

private:
    void OnCreate() override;
    void OnDrawGizmos(engine::Gizmos& gizmos);
};

}  // namespace torvi

#pragma once

#include <optional>
#include <vector>

#include "engine/render/gradient.h"
#include "engine/render/renderer.h"

namespace engine {

/// A line of some width through a list of points, always turned to the camera.
class LineRenderer : public Renderer {
public:
    static void Describe(Schema<LineRenderer>& schema);

    LineRenderer() : Renderer(Shader::kAlpha) {}

    Bounds WorldBounds() const override;
    void Submit(DrawList& list) const override;

    std::vector<Vec3> positions;
    bool worldSpace = true;
    float startWidth = 0.1f;
    /// None keeps the start width.
    std::optional<float> endWidth;
    /// From the first point to the last.
    Gradient color;

private:
    Vec3 WorldPoint(std::size_t index) const {
        return worldSpace ? positions[index] : Owner().ToWorld(positions[index]);
    }
};

}  // namespace engine

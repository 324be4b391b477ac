#pragma once

#include <vector>

#include "engine/scene/object.h"

namespace engine {
class LineRenderer;
}

namespace torvi {

/// Shows a walking path on the line renderer beside it, and shortens it as the player reaches its points.
class DrawLine : public engine::Component {
public:
    static void Describe(engine::Schema<DrawLine>& schema);

    /// The line runs backwards, so that reached points come off its end.
    void ShowLine(const std::vector<engine::Vec3>& vectpos);
    /// The path's goal always stays.
    void CoverLine(engine::Vec3 player);
    /// Appends samples of the cubic Bezier segments to `pathPoints`, and gives all of those. The first point comes
    /// twice, and the last is left out.
    const std::vector<engine::Vec3>& CreateCurve(const std::vector<engine::Vec3>& controlPoints);

    /// The line's start width, and the distance within which a point is reached.
    float offset = 0.03f;
    /// The position of the line that the player is to reach next.
    int currentIndex = 0;
    std::vector<engine::Vec3> pathPoints;
    int segments = 0;
    int pointCount = 0;

private:
    void OnFirstFrame() override;

    engine::Ref<engine::LineRenderer> _line;
};

}  // namespace torvi

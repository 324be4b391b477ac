/*
 * Shows a path on a line renderer and takes points off as the player reaches them. `ShowLine`
 * stores the points in reverse and sets `currentIndex` to the last position, and `CoverLine` then
 * shortens both together. The renderer is fetched on the first frame, so neither may be called
 * earlier.
 */
#include "debug/draw_line.h"

#include "engine/render/line_renderer.h"
#include "engine/scene/scene.h"

namespace torvi {
namespace {

engine::Vec3 Bezier(const engine::Vec3* p, float t) {
    const float u = 1 - t;
    return u * u * u * p[0] + 3 * u * u * t * p[1] + 3 * u * t * t * p[2] + t * t * t * p[3];
}

}  // namespace

void DrawLine::Describe(engine::Schema<DrawLine>& schema) {
    schema.Optional("offset", &DrawLine::offset);
}

void DrawLine::OnFirstFrame() {
    _line = Get<engine::LineRenderer>();
    pathPoints.clear();
    _line->startWidth = offset;
}

void DrawLine::ShowLine(const std::vector<engine::Vec3>& vectpos) {
    CreateCurve(vectpos);
    _line->positions.assign(vectpos.rbegin(), vectpos.rend());
    currentIndex = static_cast<int>(vectpos.size()) - 1;
}

void DrawLine::CoverLine(engine::Vec3 player) {
    // One call can remove several points. A path A, B, C is stored as C, B, A with index 2;
    // reaching A removes it and leaves index 1. Index 0 is the goal, where the loop stops.
    for (; currentIndex > 0 && glm::distance(player, _line->positions.at(currentIndex)) <= offset; --currentIndex) {
        _line->positions.pop_back();
    }
}

const std::vector<engine::Vec3>& DrawLine::CreateCurve(const std::vector<engine::Vec3>& controlPoints) {
    pointCount = static_cast<int>(controlPoints.size());
    segments = pointCount / 3;
    for (int start = 0; start < pointCount - 3; start += 3) {
        if (start == 0) pathPoints.push_back(controlPoints.front());
        // Seven points make 2 segments of 3 samples each. Below four points the loop does not run,
        // so `segments` is not zero here.
        const int samples = pointCount / segments;
        for (int j = 0; j < samples; ++j) {
            pathPoints.push_back(Bezier(&controlPoints[start], static_cast<float>(j) / samples));
        }
    }
    return pathPoints;
}

}  // namespace torvi

/*
 * Draws debug paths, lines, rectangles and a filled quad through the shared gizmos. A path is
 * turned into samples of a Catmull-Rom spline and then drawn as a polyline, and a rectangle is a
 * polyline too. These static calls submit their shape at once, whereas the quad is kept in the
 * component's fields and submitted from a callback that `OnCreate` registers.
 */
#include "debug/draw_grid.h"

#include "engine/render/gizmos.h"
#include "engine/scene/scene.h"

namespace torvi {
namespace {

using engine::Vec3;

constexpr int kSamplesPerPoint = 20;
constexpr std::size_t kQuadCorners = 4;

/// The path with one more point at each end, which gives the curve its direction there.
std::vector<Vec3> ControlPoints(std::span<const Vec3> path) {
    // Needs at least two points, which `DrawPathHelper` checks beforehand.
    const Vec3 second = path[1], lastButOne = path[path.size() - 2];
    const bool closed = engine::NearlyEqual(path.front(), path.back());
    // An open path is extended by mirroring the neighbour through the end point: x values 0, 1
    // become -1, 0, 1, 2. A closed one borrows the point from the other side of the joint, so that
    // the curve passes through it without a corner.
    std::vector<Vec3> points{closed ? lastButOne : 2.0f * path.front() - second};
    points.insert(points.end(), path.begin(), path.end());
    points.push_back(closed ? second : 2.0f * path.back() - lastButOne);
    return points;
}

/// A uniform Catmull-Rom spline, with `t` from 0 to 1 over its whole length.
Vec3 Evaluate(const std::vector<Vec3>& points, float t) {
    // Each section needs four neighbouring points and runs between the middle two. A path of 3
    // points has 5 control points and so 2 sections.
    const int sections = static_cast<int>(points.size()) - 3;
    // Without the cap, t = 1 would pick a section past the last one. With 2 sections it gives k =
    // 1 and u = 1, which is exactly the end of the path; t = 0.75 gives k = 1 and u = 0.5.
    const int k = std::min(engine::FloorToInt(t * static_cast<float>(sections)), sections - 1);
    const float u = t * static_cast<float>(sections) - static_cast<float>(k);
    const Vec3 a = points[k], b = points[k + 1], c = points[k + 2], d = points[k + 3];
    return 0.5f * ((-a + 3.0f * b - 3.0f * c + d) * (u * u * u) + (2.0f * a - 5.0f * b + 4.0f * c - d) * (u * u) +
                   (c - a) * u + 2.0f * b);
}

}  // namespace

void DrawGrid::Describe(engine::Schema<DrawGrid>& schema) {
    schema.Optional("isDrawRectByMesh", &DrawGrid::isDrawRectByMesh)
        .Optional("vertices", &DrawGrid::vertices)
        .Optional("color", &DrawGrid::color)
        .Operation("stopDrawingRectByMesh", &DrawGrid::stopDrawingRectByMesh);
}

std::vector<Vec3> DrawGrid::DrawPathHelper(std::span<const Vec3> path) {
    if (path.size() < 2) return {};
    const std::vector<Vec3> points = ControlPoints(path);
    const int count = kSamplesPerPoint * static_cast<int>(path.size());
    std::vector<Vec3> samples;
    // Counting from 1 leaves the start out, and the last sample has t = 1. Three points give 60
    // samples.
    for (int i = 1; i <= count; ++i) samples.push_back(Evaluate(points, static_cast<float>(i) / count));
    return samples;
}

void DrawGrid::DrawPath(std::span<const Vec3> path, engine::Color color) {
    std::vector<Vec3> samples = DrawPathHelper(path);
    // Puts back the start that the samples leave out. A path that is too short has no samples and
    // stays empty.
    if (!samples.empty()) samples.insert(samples.begin(), path.front());
    DrawLine(samples, color);
}

void DrawGrid::DrawLine(std::span<const Vec3> line, engine::Color color) {
    engine::Shared<engine::Gizmos>().Polyline(line, color);
}

void DrawGrid::DrawRect(engine::Rect rect, engine::Color color) {
    const engine::Vec2 min = rect.Min(), max = rect.Max();
    // The first corner is repeated at the end because a polyline does not close itself.
    const Vec3 outline[] = {{min, 0}, {max.x, min.y, 0}, {max, 0}, {min.x, max.y, 0}, {min, 0}};
    DrawLine(outline, color);
}

void DrawGrid::DrawRectByMesh(std::vector<Vec3> corners, engine::Color fill) {
    vertices = std::move(corners);
    color = fill;
    isDrawRectByMesh = true;
}

void DrawGrid::OnCreate() {
    engine::Shared<engine::Gizmos>().AddSource(this, {this, &DrawGrid::OnDrawGizmos});
}

void DrawGrid::OnDrawGizmos(engine::Gizmos& gizmos) {
    // Gizmos last one frame, so the quad is submitted again at each call, and clearing the flag is
    // enough to hide it.
    if (!isDrawRectByMesh || vertices.size() < kQuadCorners) return;
    engine::MeshShape quad;
    quad.positions = vertices;
    quad.colors.assign(vertices.size(), color);
    // The two triangles share the diagonal from corner 0 to corner 2, so the corners must be given
    // in order around the outline. Further vertices get a colour but belong to no triangle.
    quad.indices = {0, 1, 2, 0, 2, 3};
    gizmos.Shape(std::move(quad));
}

}  // namespace torvi

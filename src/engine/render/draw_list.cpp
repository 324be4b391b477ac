#include "engine/render/draw_list.h"

#include <algorithm>

#include <glm/gtc/matrix_access.hpp>

#include "engine/core/shared.h"
#include "engine/render/camera.h"
#include "engine/render/quality.h"
#include "engine/render/renderer.h"
#include "engine/scene/active_set.h"

namespace engine {
namespace {

/// The share of the line of sight to a seen-through point that is tested.
constexpr float kShortOfThePoint = 0.98f;
/// The points of a figure that stands on a seen-through point, across it and up it, whose lines of sight are tested:
/// close enough that an eave or a sign before any part of it is met.
constexpr int kFigureColumns = 5, kFigureRows = 9;

/// Whether the renderer stands before any part of an upright figure of that half width and height whose feet are at
/// `feet`: on the line of sight to one of its points.
bool StandsBefore(const Renderer& renderer, const View& view, Vec3 feet, float halfWidth, float height) {
    Vec3 across(view.right.x, 0, view.right.z);
    across = glm::dot(across, across) > 0 ? glm::normalize(across) : kRight;
    const int columns = halfWidth > 0 ? kFigureColumns : 1, rows = height > 0 ? kFigureRows : 1;
    std::array<Segment, kFigureColumns * kFigureRows> lines;
    std::size_t count = 0;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const float side = columns > 1 ? 2.0f * column / (columns - 1) - 1 : 0;
            const float up = rows > 1 ? static_cast<float>(row) / (rows - 1) : 0;
            const Vec3 point = feet + across * (side * halfWidth) + kUp * (up * height);
            const Vec3 eye = view.EyeFor(point);
            lines[count++] = {eye, glm::mix(eye, point, kShortOfThePoint)};
        }
    }
    return renderer.CrossesAny(std::span(lines).first(count));
}

/// Solids go from near to far, so that hidden pixels are never shaded; blended objects from far to near.
auto DrawingOrder(const DrawItem& item) {
    const bool blended = item.queue >= Shader::kBlendedQueue;
    const float distance = blended ? -item.distance : item.distance;
    return std::tuple(blended, blended ? item.renderer->sortingOrder : 0, item.queue, distance, item.sequence);
}

/// A surface that lets a point of the screen be seen fades as a whole, by one alpha: fading only the pixels near the
/// point would cut it in two, and a screen door would read as a fault of the picture.
float SeenThroughShare(const Material& material, const View& view, const Renderer& renderer) {
    const Vec4 circle = material.GetVector("_circlePos");
    const float kept = material.HasProperty("_ratio") ? Clamp01(material.GetFloat("_ratio")) : 1;
    if (circle.z > 0) {
        // A point given with its depth is hidden only by what stands on a line of sight to it, or to any part of the
        // figure "_figureSize" (its half width and height) that stands on it: the surfaces beside those lines or
        // behind the figure hide nothing. Each line stops just short of its point, so that the ground the figure
        // stands on does not count.
        const Vec4 figure = material.HasProperty("_figureSize") ? material.GetVector("_figureSize") : Vec4(0);
        return StandsBefore(renderer, view, view.PointAt(Vec2(circle), circle.z), figure.x, figure.y) ? kept : 1;
    }
    const Rect pixels = view.PixelsOf(renderer.WorldBounds());
    const Vec2 nearest = glm::clamp(Vec2(circle), pixels.Min(), pixels.Max());
    return glm::distance(nearest, Vec2(circle)) >= material.GetFloat("_circleRadius") ? 1 : kept;
}

}  // namespace

View::View(const Camera& camera)
    : position(camera.Owner().Position()),
      right(camera.Owner().Right()),
      up(camera.Owner().Up()),
      forward(camera.Owner().Forward()),
      pixels(camera.PixelRect()),
      surface(camera.SurfaceRect()),
      orthographic(camera.orthographic),
      upsideDown(camera.targetTexture != nullptr) {
    Mat4 projection = camera.ProjectionMatrix();
    zoom = projection[1][1];
    if (upsideDown) projection[1][1] = -zoom;
    worldToClip = projection * camera.ViewMatrix();
}

bool View::Sees(const Bounds& bounds) const {
    const Vec4 x = glm::row(worldToClip, 0), y = glm::row(worldToClip, 1), w = glm::row(worldToClip, 3);
    return std::ranges::all_of(std::array{w + x, w - x, w + y, w - y}, [&bounds](Vec4 side) {
        return glm::dot(side, Vec4(bounds.Center(), 1)) + glm::dot(glm::abs(Vec3(side)), bounds.Size()) / 2 >= 0;
    });
}

float View::FarSideOf(const Bounds& bounds) const {
    const float distance =
        glm::dot(bounds.Center() - position, forward) + glm::dot(bounds.Size(), glm::abs(forward)) / 2;
    return std::isfinite(distance) ? distance : 0;
}

float View::NearSideOf(const Bounds& bounds) const {
    const float distance =
        glm::dot(bounds.Center() - position, forward) - glm::dot(bounds.Size(), glm::abs(forward)) / 2;
    return std::isfinite(distance) ? distance : 0;
}

Vec3 View::PointAt(Vec2 pixel, float depth) const {
    Vec2 share = (pixel - pixels.Min()) / pixels.Size();
    if (upsideDown) share.y = 1 - share.y;
    const Mat4 clipToWorld = glm::inverse(worldToClip);
    const auto unproject = [&](float z) {
        const Vec4 world = clipToWorld * Vec4(share * 2.0f - 1.0f, z, 1);
        return Vec3(world) / world.w;
    };
    const Vec3 nearPoint = unproject(-1), farPoint = unproject(1);
    const float nearDepth = glm::dot(nearPoint - position, forward), farDepth = glm::dot(farPoint - position, forward);
    const Vec3 along = (farPoint - nearPoint) / (farDepth - nearDepth);
    return nearPoint + along * (depth - nearDepth);
}

Rect View::PixelsOf(const Bounds& bounds) const {
    Vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 place((corner & 1) ? bounds.max.x : bounds.min.x, (corner & 2) ? bounds.max.y : bounds.min.y,
                         (corner & 4) ? bounds.max.z : bounds.min.z);
        const Vec4 clip = worldToClip * Vec4(place, 1);
        if (clip.w <= 0) return surface;
        Vec2 share = Vec2(clip) / clip.w * 0.5f + 0.5f;
        if (upsideDown) share.y = 1 - share.y;
        const Vec2 pixel = pixels.Min() + share * pixels.Size();
        low = glm::min(low, pixel);
        high = glm::max(high, pixel);
    }
    return Rect::Between(low, high);
}

void DrawList::Collect(const Camera& camera) {
    view_ = View(camera);
    items_.clear();
    rows_.clear();
    geometry_.Clear();
    features_ = 0;
    Shared<ActiveSet<Renderer>>().ForEach([&](const Renderer& renderer) {
        if (camera.cullingMask.Contains(renderer.Owner().GetLayer())) renderer.Submit(*this);
    });
    std::ranges::sort(items_, {}, DrawingOrder);
}

void DrawList::AddPose(DrawItem& item, const Mat4* pose) {
    for (std::uint32_t row = 0; row < kRowsPerPose; ++row) rows_.push_back(pose ? glm::row(*pose, row) : Vec4(0));
    item.rowCount += kRowsPerPose;
    if (!pose) return;
    if (const float volume = glm::determinant(glm::mat3(*pose)); volume != 0) item.mirrored = volume < 0;
}

void DrawList::AddBuiltTriangles(const Renderer& renderer, std::uint32_t firstIndex) {
    const auto count = static_cast<std::uint32_t>(geometry_.indices.size()) - firstIndex;
    if (count > 0) Add({&renderer, &renderer.GetMaterial(), nullptr, firstIndex, count});
}

void DrawList::Add(DrawItem item) {
    const Material& material = *item.material;
    const Shader& look = material.Look();
    const float alpha = material.MainColor().a;
    if (material.GetShader().blend != Shader::Blend::Solid && alpha <= 0) return;
    if ((look.features & Shader::kWarping) && !CurrentQuality().distortion) return;

    // The whole model fades with its see-through material, so that its other parts, such as lit windows, do not float
    // solid in a faded house.
    const auto materials = item.renderer->Materials();
    const auto circled = std::ranges::find_if(
        materials, [](const Material& each) { return (each.Look().features & Shader::kCircled) != 0; });
    const bool sameRenderer = !items_.empty() && items_.back().renderer == item.renderer;
    if (sameRenderer) {
        item.opacity = items_.back().opacity;
    } else if (circled != materials.end()) {
        item.opacity = SeenThroughShare(*circled, view_, *item.renderer);
    }
    item.fading = look.blend == Shader::Blend::Solid && (&look != &material.GetShader() ? alpha < 1 : item.opacity < 1);
    item.queue = material.renderQueue != Material::kShaderQueue ? material.renderQueue
                 : item.fading                                  ? Shader::kBlendedQueue
                                                                : look.queue;
    item.distance = sameRenderer ? items_.back().distance : view_.FarSideOf(item.renderer->SortingBounds());
    item.sequence = static_cast<std::uint32_t>(items_.size());
    features_ |= look.features;
    items_.push_back(item);
}

}  // namespace engine

#include "engine/render/draw_list.h"

#include <glm/gtc/matrix_access.hpp>

#include "engine/core/shared.h"
#include "engine/render/camera.h"
#include "engine/render/quality.h"
#include "engine/render/renderer.h"
#include "engine/scene/active_set.h"

namespace engine {
namespace {

/// Solids go from near to far, so that hidden pixels are never shaded; blended objects from far to near.
auto DrawingOrder(const DrawItem& item) {
    const bool blended = item.queue >= Shader::kBlendedQueue;
    const float distance = blended ? -item.distance : item.distance;
    return std::tuple(blended, blended ? item.renderer->sortingOrder : 0, item.queue, distance, item.sequence);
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

    item.fading = look.blend == Shader::Blend::Solid && &look != &material.GetShader() && alpha < 1;
    item.queue = material.renderQueue != Material::kShaderQueue ? material.renderQueue
                 : item.fading                                  ? Shader::kBlendedQueue
                                                                : look.queue;
    const bool sameRenderer = !items_.empty() && items_.back().renderer == item.renderer;
    item.distance = sameRenderer ? items_.back().distance : view_.FarSideOf(item.renderer->SortingBounds());
    item.sequence = static_cast<std::uint32_t>(items_.size());
    features_ |= look.features;
    items_.push_back(item);
}

}  // namespace engine

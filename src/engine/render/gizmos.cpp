/*
 * Turns each frame's debug drawing into pooled scene renderers. Drawing calls take renderers from
 * the front of a pool; `OnLayout` runs the registered sources, then hides what was not taken and
 * restarts the count. Whatever is drawn after that pass counts towards the next one.
 */
#include "engine/render/gizmos.h"

#include <array>

#include "engine/platform/environment.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

constexpr float kLineWidth = 0.03f;

bool Shown() {
    return Shared<Environment>().inEditor;
}

}  // namespace

template <class T>
T& Gizmos::Pool<T>::Take() {
    if (used == renderers.size()) renderers.emplace_back();
    Ref<T>& renderer = renderers[used++];
    // A slot is empty when it was just added, or when its renderer has since been destroyed.
    if (!renderer) renderer = Object::Create("Gizmo")->Add<T>();
    renderer->SetEnabled(true);
    return *renderer;
}

template <class T>
void Gizmos::Pool<T>::HideUnused() {
    // Resets the count while reading it: with 5 renderers and 3 taken, those at 3 and 4 are
    // disabled, and the next frame starts at 0.
    for (std::size_t i = std::exchange(used, 0); i < renderers.size(); ++i) {
        if (renderers[i]) renderers[i]->SetEnabled(false);
    }
}

void Gizmos::AddSource(const Ref<Component>& source, Callback<Gizmos&> draw) {
    if (Shown()) sources_.push_back({source, std::move(draw)});
}

void Gizmos::Line(Vec3 from, Vec3 to, Color color) {
    Polyline(std::array{from, to}, color);
}

void Gizmos::Polyline(std::span<const Vec3> points, Color color) {
    if (!Shown() || points.size() < 2) return;
    LineRenderer& line = lines_.Take();
    line.positions.assign(points.begin(), points.end());
    line.startWidth = kLineWidth;
    line.GetMaterial().SetMainColor(color);
}

void Gizmos::Circle(Vec3 center, float radius, Color color) {
    constexpr int kSides = 40;
    std::array<Vec3, kSides + 1> points;
    // The last point, at 360 degrees, repeats the first to close the ring.
    for (int i = 0; i <= kSides; ++i) points[i] = center + AngleAxis(360.0f * i / kSides, kUp) * kForward * radius;
    Polyline(points, color);
}

void Gizmos::Shape(MeshShape shape) {
    if (!Shown()) return;
    MeshRenderer& renderer = shapes_.Take();
    renderer.SetMesh(std::make_shared<Mesh>(std::move(shape)));
    renderer.GetMaterial().SetShader(Shader::kAlpha);
}

void Gizmos::OnLayout() {
    std::erase_if(sources_, [](const Source& source) { return !source.component; });
    // Goes through a copy, since a source may call `AddSource` while it draws and so reallocate
    // the vector.
    for (const Source& source : std::vector(sources_)) {
        if (source.component && source.component->IsRunning()) source.component->Guarded([&] { source.draw(*this); });
    }
    lines_.HideUnused();
    shapes_.HideUnused();
}

}  // namespace engine

/*
 * Turns the widgets that a camera sees into one geometry and a list of batches over it.
 * CollectBatches first stores the camera's matrix and rectangles, on which the ToScreen methods
 * rely, then has InheritLooks pass tint, clip and emphasis down the nodes. AddStamp drops what
 * cannot be seen, gets the mesh and gives it to the batcher, whose member numbers must match the
 * indices of the stamps. Vertices are written only when all stamps are known, batch by batch.
 */
#include "engine/ui/paint/widget_painter.h"

#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/ui/geometry.h"
#include "engine/ui/paint/widget_mesh.h"
#include "engine/ui/panel.h"
#include "engine/ui/text/glyph_atlas.h"
#include "engine/ui/widget.h"

namespace engine {
namespace {

/// How far outlines, shadows and tall letters may reach out of their widget, in its units.
constexpr float kOverhang = 16;
/// Filling the glyph atlas voids the text made so far. It grows each time, so a few tries always do.
constexpr int kMostTries = 3;

// Needs at least one quad, which AddStamp makes sure of before it calls this.
Rect ExtentOf(const WidgetMesh& mesh) {
    Vec2 min = mesh.quads.front().corners.front().position;
    Vec2 max = min;
    for (const WidgetMesh::Quad& quad : mesh.quads) {
        for (const WidgetMesh::Corner& corner : quad.corners) {
            min = glm::min(min, corner.position);
            max = glm::max(max, corner.position);
        }
    }
    return Rect::Between(min, max);
}

void AppendMesh(Geometry& geometry, const WidgetMesh& mesh, const Mat4& toWorld, Color color, Color tint) {
    for (const WidgetMesh::Quad& quad : mesh.quads) {
        // A quad's own colour replaces the widget's, but the tint, which carries the alpha handed
        // down, applies to both.
        const PackedColor packed = quad.color.value_or(color) * tint;
        std::array<Vertex, 4> vertices;
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            vertices[i] = {TransformPoint(toWorld, Vec3(quad.corners[i].position, 0)), quad.corners[i].uv, packed};
        }
        geometry.AddQuad(vertices);
    }
}

}  // namespace

void WidgetPainter::CollectBatches(const Camera& camera, std::vector<CanvasBatch>& batches) {
    worldToView_ = camera.ProjectionMatrix() * camera.ViewMatrix();
    viewport_ = camera.PixelRect();
    surface_ = camera.SurfaceRect();
    const std::span<const UiTree::Node> nodes = Shared<UiTree>().Nodes();
    if (std::ranges::none_of(nodes, [&camera](const UiTree::Node& node) { return node.IsSeenBy(camera); })) return;
    InheritLooks(nodes);

    for (int tries = 0; tries < kMostTries; ++tries) {
        // If making a mesh changes the generation, meshes stamped before it may hold outdated
        // places in the atlas, so the whole round starts again.
        const int generation = Shared<GlyphAtlas>().Generation();
        stamps_.clear();
        batcher_.Clear();
        for (const int index : Shared<UiTree>().Order()) {
            const UiTree::Node& node = nodes[index];
            Widget* const widget = node.widget.Get();
            if (!widget || !widget->IsRunning() || !node.IsSeenBy(camera)) continue;
            // A model can stand in front of a window, but nothing hides a label that floats in the world.
            const bool depthTested = node.uiCamera && camera.clear != Camera::Clear::Nothing;
            widget->Guarded([&] { AddStamp(*widget, looks_[index], depthTested); });
        }
        if (generation == Shared<GlyphAtlas>().Generation()) break;
    }

    Geometry& geometry = GeometryOf(camera);
    geometry.Clear();
    for (const Batcher::Batch& batch : batcher_.Batches()) {
        const auto firstIndex = static_cast<std::uint32_t>(geometry.indices.size());
        for (int member = batch.first; member != Batcher::kEnd; member = batcher_.After(member)) {
            const Stamp& stamp = stamps_[member];
            AppendMesh(geometry, *stamp.mesh, stamp.toWorld, stamp.color, stamp.tint);
        }
        const Batcher::Kind& kind = batch.kind;
        batches.push_back({.geometry = &geometry,
                           .firstIndex = firstIndex,
                           .indexCount = static_cast<std::uint32_t>(geometry.indices.size()) - firstIndex,
                           .texture = kind.texture,
                           .material = kind.material,
                           .clip = kind.clip == UiTree::kNone ? std::nullopt : std::optional(clips_[kind.clip].area),
                           .depthTested = kind.depthTested,
                           .bleeds = kind.bleeds});
    }
    Shared<UiStatistics>().widgetsDrawn = static_cast<int>(stamps_.size());
    Shared<UiStatistics>().batches = static_cast<int>(batcher_.Batches().size());
}

void WidgetPainter::InheritLooks(std::span<const UiTree::Node> nodes) {
    looks_.clear();
    clips_.clear();
    looks_.reserve(nodes.size());
    for (const UiTree::Node& node : nodes) {
        const Widget* const widget = node.widget.Get();
        const Panel* const panel = node.panel.Get();
        // Parents come before their children in `nodes`, so the parent's look is already there.
        Look look = node.parent == UiTree::kNone ? Look() : looks_[node.parent];
        look.tint.a *= AlphaOf(widget, panel);
        if (panel && panel->Clips()) look.clip = AddClip(*panel, look.clip);
        if (widget) {
            const Widget::Emphasis& emphasis = widget->emphasis;
            // AlphaOf has already counted the alpha of the emphasis; taking it again here would
            // turn 0.5 into 0.25.
            look.tint = look.tint * emphasis.tint.WithAlpha(1);
            if (emphasis.scale != 1) {
                const Vec3 center = widget->Owner().ToWorld(Vec3(widget->LocalRect().Center(), 0));
                // Scaling about the centre is p * scale + centre * (1 - scale), put inside the
                // look handed down, so the shift needs the zoom from before this step. At zoom 1,
                // a scale of 1.1 about x = 100 shifts by -10, and 100 * 1.1 - 10 is 100 again.
                look.shift += center * (1 - emphasis.scale) * look.zoom;
                look.zoom *= emphasis.scale;
            }
        }
        looks_.push_back(look);
    }
}

// Returns the index of a clip already narrowed by the outer one, so a widget needs only its
// innermost. An outer clip turned against the panel counts as the box around it in the panel's
// plane.
int WidgetPainter::AddClip(const Panel& panel, int outer) {
    const Object& object = panel.Owner();
    Rect rect = panel.ClipRect();
    if (outer != UiTree::kNone) {
        const Clip& around = clips_[outer];
        const auto inPanel = [&](Vec3 corner) { return object.ToLocal(TransformPoint(around.toWorld, corner)); };
        rect = Intersection(rect, Flattened(BoundsOf(around.area.rect, inPanel)));
    }
    // Its own z axis may have been scaled to nothing, which would leave the matrix without an inverse.
    Mat4 toWorld = object.WorldMatrix();
    toWorld[2] = Vec4(object.Forward(), 0);
    clips_.push_back({{glm::inverse(toWorld), rect, panel.ClipSoftness()}, toWorld, ToScreen(rect, toWorld)});
    return static_cast<int>(clips_.size()) - 1;
}

// The cheap tests come first, so a widget that is too faint or lies outside its window is not
// asked for its mesh.
void WidgetPainter::AddStamp(Widget& widget, const Look& look, bool depthTested) {
    if (look.tint.a < kLeastVisibleAlpha) return;
    Mat4 toWorld = widget.Owner().WorldMatrix();
    const Rect& seen = widget.Bleeds() ? surface_ : viewport_;
    const Rect window = look.clip == UiTree::kNone ? seen : Intersection(seen, clips_[look.clip].onScreen);
    if (!Overlap(window, ToScreen(Grown(widget.LocalRect(), Vec2(kOverhang)), toWorld))) return;

    // Measured over a long way, since one unit is too few pixels for the precision of floats.
    constexpr float kYardstick = 16;
    const std::optional<Vec2> origin = ToScreen(Vec3(toWorld[3]));
    const std::optional<Vec2> right = ToScreen(Vec3(toWorld[3] + toWorld[0] * kYardstick));
    const std::optional<Vec2> up = ToScreen(Vec3(toWorld[3] + toWorld[1] * kYardstick));
    if (!origin || !right || !up) return;
    // Pixels for one unit along each axis: 16 units that span 24 pixels give 1.5.
    const Vec2 xAxis = (*right - *origin) / kYardstick;
    const Vec2 yAxis = (*up - *origin) / kYardstick;
    const float pixelsPerUnit = std::max(glm::length(xAxis), glm::length(yAxis));
    if (!std::isnormal(pixelsPerUnit)) return;

    const WidgetMesh& mesh = widget.Mesh(pixelsPerUnit);
    if (mesh.quads.empty()) return;
    constexpr float kStraight = 0.001f;
    if (mesh.pixelAligned && std::abs(xAxis.y) + std::abs(yAxis.x) < kStraight && xAxis.x != 0 && yAxis.y != 0) {
        // Moves the origin onto a whole pixel: at 100.3 and 1.5 pixels per unit, x shifts by -0.3
        // / 1.5 = -0.2 units. The test above keeps the divisors from being zero.
        const Vec2 nudge = (glm::round(*origin) - *origin) / Vec2(xAxis.x, yAxis.y);
        toWorld[3] += toWorld[0] * nudge.x + toWorld[1] * nudge.y;
    }
    // The mesh was chosen for the scale without zoom, so an emphasis that grows or shrinks asks
    // for no new one.
    if (look.zoom != 1) toWorld = ComposeMatrix(look.shift, kNoRotation, Vec3(look.zoom)) * toWorld;

    // Opaque here, since the widget's alpha is already in the tint.
    stamps_.push_back({&mesh, toWorld, widget.GetColor().WithAlpha(1), look.tint});
    // Cut to the window, since overlaps outside it are not seen and would only split batches.
    batcher_.Add({mesh.texture.get(), widget.GetMaterial().get(), look.clip, depthTested, widget.Bleeds()},
                 Intersection(window, ToScreen(ExtentOf(mesh), toWorld)));
}

// Each camera keeps its own geometry, since its batches point to it and collecting for another
// camera must not clear it. Entries of cameras that are gone are dropped first.
Geometry& WidgetPainter::GeometryOf(const Camera& camera) {
    geometries_.remove_if([](const auto& entry) { return !entry.first; });
    for (auto& [owner, geometry] : geometries_) {
        if (owner == &camera) return geometry;
    }
    geometries_.emplace_back().first = &camera;
    return geometries_.back().second;
}

std::optional<Vec2> WidgetPainter::ToScreen(Vec3 world) const {
    const Vec4 seen = worldToView_ * Vec4(world, 1);
    // Such a point is not in front of the camera, and dividing by a negative w would mirror it.
    if (seen.w <= 0) return std::nullopt;
    // From -1..1 to 0..1 and then to pixels: 0.5 becomes 0.75, which in a view 800 wide that
    // starts at 100 is pixel 700.
    return viewport_.Min() + (Vec2(seen) / seen.w * 0.5f + 0.5f) * viewport_.Size();
}

// A corner behind the camera could be anywhere, so the rectangle then counts as covering everything.
Rect WidgetPainter::ToScreen(const Rect& rect, const Mat4& toWorld) const {
    bool behind = false;
    const Bounds bounds = BoundsOf(rect, [&](Vec3 corner) {
        const std::optional<Vec2> pixel = ToScreen(TransformPoint(toWorld, corner));
        behind |= !pixel;
        return Vec3(pixel.value_or(Vec2(0)), 0);
    });
    return behind ? viewport_ : Flattened(bounds);
}

}  // namespace engine

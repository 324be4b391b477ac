#pragma once

#include <span>
#include <vector>

#include "engine/render/mesh.h"
#include "engine/render/shader.h"

namespace engine {

class Camera;
class Material;
class Renderer;

/// What one camera sees in one frame.
struct View {
    View() = default;
    explicit View(const Camera& camera);

    /// False only when the box is wholly beside or behind the view.
    bool Sees(const Bounds& bounds) const;
    /// How far in front of the eye the farthest corner lies, or the nearest.
    float FarSideOf(const Bounds& bounds) const;
    float NearSideOf(const Bounds& bounds) const;
    /// The pixels that the box may cover: the whole surface when a corner lies behind the eye.
    Rect PixelsOf(const Bounds& bounds) const;
    /// The direction from a point to the eye.
    Vec3 ToEye(Vec3 point) const { return orthographic ? -forward : Normalized(position - point); }
    /// The point that lies `depth` in front of the eye on the line of sight through a pixel, and where that line
    /// begins: at the eye, or for an orthographic view in its plane.
    Vec3 PointAt(Vec2 pixel, float depth) const;
    Vec3 EyeFor(Vec2 pixel) const { return PointAt(pixel, 0); }
    /// Where the line of sight to a point begins.
    Vec3 EyeFor(Vec3 point) const {
        return orthographic ? point - forward * glm::dot(point - position, forward) : position;
    }

    Mat4 worldToClip{1};
    Vec3 position{0}, right = kRight, up = kUp, forward = kForward;
    Rect pixels;
    /// All that the camera draws into, of which `pixels` is a part.
    Rect surface;
    /// How much of half the viewport's height one unit covers, one unit away.
    float zoom = 1;
    bool orthographic = false;
    /// Textures have their top row first, so a view that is drawn into one stands on its head.
    bool upsideDown = false;
};

/// One run of triangles with one material.
struct DrawItem {
    const Renderer* renderer = nullptr;
    const Material* material = nullptr;
    const Mesh* mesh = nullptr;  ///< null for the list's own geometry
    std::uint32_t firstIndex = 0, indexCount = 0;
    std::uint32_t firstRow = 0, rowCount = 0;
    bool mirrored = false;
    /// A solid surface that is partly faded out.
    bool fading = false;
    /// The share of the material's opacity that it keeps.
    float opacity = 1;
    int queue = 0;
    float distance = 0;
    std::uint32_t sequence = 0;
};

/// All that one camera draws in one frame. It keeps its memory from frame to frame.
class DrawList {
public:
    /// A pose travels to the GPU as the upper rows of its matrix.
    static constexpr std::uint32_t kRowsPerPose = 3;

    /// Asks every renderer on the camera's layers, and puts the answers in drawing order.
    void Collect(const Camera& camera);

    const View& GetView() const { return view_; }

    /// Draws `indexCount` of the part's indices from `firstIndex` on. `poseOf(node)` gives a pointer to each node's
    /// world matrix, or null to hide it.
    template <class PoseOf>
    void AddPart(const Renderer& renderer, const Material& material, const Mesh& mesh, const Mesh::Part& part,
                 std::uint32_t firstIndex, std::uint32_t indexCount, PoseOf poseOf) {
        DrawItem item{&renderer, &material, &mesh, firstIndex, indexCount, static_cast<std::uint32_t>(rows_.size())};
        for (const Mesh::Slot& slot : part.slots) AddPose(item, poseOf(slot.node));
        Add(item);
    }

    /// `build(geometry)` appends world-space triangles, to be drawn with the renderer's first material.
    template <class Build>
    void AddTriangles(const Renderer& renderer, Build build) {
        const auto firstIndex = static_cast<std::uint32_t>(geometry_.indices.size());
        build(geometry_);
        AddBuiltTriangles(renderer, firstIndex);
    }

    std::span<const DrawItem> Items() const { return items_; }
    const Geometry& GetGeometry() const { return geometry_; }
    std::span<const Vec4> RowsOf(const DrawItem& item) const {
        return std::span(rows_).subspan(item.firstRow, item.rowCount);
    }
    /// Whether the look of any item has that feature.
    bool Uses(Shader::Feature feature) const { return (features_ & feature) != 0; }

private:
    void AddPose(DrawItem& item, const Mat4* pose);
    void AddBuiltTriangles(const Renderer& renderer, std::uint32_t firstIndex);
    void Add(DrawItem item);

    View view_;
    std::vector<DrawItem> items_;
    std::vector<Vec4> rows_;
    Geometry geometry_;
    unsigned features_ = 0;
};

}  // namespace engine

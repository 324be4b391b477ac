#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/render/geometry.h"

namespace engine {

class Camera;
class Material;
class Texture;

/// Cuts triangles to a rectangle in some panel's space.
struct CanvasClip {
    Mat4 worldToPanel{1};
    Rect rect;
    /// How far inside each edge they start to fade, in the panel's units. 0 cuts sharply.
    Vec2 softness{0};
};

/// A run of alpha-blended triangles that is drawn in one call. What it points to must last until the camera is drawn.
struct CanvasBatch {
    const Geometry* geometry = nullptr;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    /// Left as it is, the vertices are in world space. With it a panel can move without being rebuilt.
    Mat4 toWorld{1};
    /// Null draws the vertex colours alone.
    const Texture* texture = nullptr;
    /// Null draws as "UI/Plain". A material's own texture is not used.
    const Material* material = nullptr;
    /// Multiplies every vertex colour.
    Color tint = kWhite;
    std::optional<CanvasClip> clip;
    /// Whether the camera's solid 3D objects hide it where they are nearer, as a model does the window behind it.
    bool depthTested = false;
    /// Whether it reaches past the camera's viewport to the edges of what the camera draws into, as a shade must
    /// to dim the bars beside a letterboxed view too.
    bool bleeds = false;
};

/// Supplies flat content, such as widgets, that each camera draws after its 3D objects. It takes part from its
/// construction to its destruction; sources are drawn in the order in which they were made.
class CanvasSource {
public:
    CanvasSource();
    virtual ~CanvasSource();
    CanvasSource(const CanvasSource&) = delete;
    CanvasSource& operator=(const CanvasSource&) = delete;

    /// Appends, back to front, what lies on the layers of `camera.cullingMask`. Called only in frames that are drawn.
    virtual void CollectBatches(const Camera& camera, std::vector<CanvasBatch>& batches) = 0;

    static const std::vector<CanvasSource*>& All();
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/render/geometry.h"

namespace engine {

class Json;
class Object;

/// Triangles as their author gives them. The front of one is the side that cross(b - a, c - a) points to.
struct MeshShape {
    static MeshShape Box(Vec3 center, Vec3 size);
    /// Upright and centred; `height` includes the caps, so twice the radius gives a sphere.
    static MeshShape Capsule(float radius, float height);
    /// One unit across, centred, facing -z.
    static MeshShape Quad();

    /// Raises an `Error` when the lists do not fit together.
    void Check() const;

    std::vector<Vec3> positions;
    std::vector<std::uint32_t> indices;
    /// Each is empty or as long as `positions`. Missing normals are worked out, and missing colours are white.
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<Color> colors;
};

/// A shape that has one material and moves with one node.
struct MeshPiece {
    /// It moves with the object that draws it.
    static constexpr int kNoNode = -1;

    MeshShape shape;
    int material = 0;
    int node = kNoNode;
};

/// Lit triangles, gathered into as few draws as their materials allow.
class Mesh {
public:
    /// How many nodes one draw can follow. OpenGL ES promises room for no more.
    static constexpr std::size_t kMaxSlots = 64;

    struct Point {
        Vertex vertex;
        Vec3 normal{0};
        Vec3 hull{0};  ///< where the outline is pushed: the same on both sides of a hard edge, so that it does not tear
        float slot = 0;
    };

    /// A node that a part follows, with the box of its triangles in its own space.
    struct Slot {
        int node = MeshPiece::kNoNode;
        Bounds bounds;
    };

    /// The triangles of one piece, which lie together, so that a view that does not see their box can leave them out.
    struct Block {
        std::uint32_t indexCount = 0;
        std::uint32_t slot = 0;
        Bounds bounds;  ///< in the space of the slot's node
    };

    /// What one call draws, when all of it is in view.
    struct Part {
        int material = 0;
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
        std::vector<Slot> slots;
        /// One after the other from `firstIndex`.
        std::vector<Block> blocks;
    };

    Mesh() = default;
    explicit Mesh(MeshShape shape) { Set(std::move(shape)); }
    explicit Mesh(std::vector<MeshPiece> pieces);

    /// "Cube", "Sphere", "Capsule" or "Quad", one unit wide; else the rest pose of the model at that path.
    static std::shared_ptr<Mesh> Find(std::string_view name);

    void Clear();
    /// Replaces all that it holds.
    void Set(MeshShape shape);
    /// A copy without nodes, in which each node's triangles are moved by its entry in `poses`.
    std::shared_ptr<Mesh> Frozen(std::span<const Mat4> poses) const;

    const std::vector<Point>& Points() const { return points_; }
    const std::vector<std::uint32_t>& Indices() const { return indices_; }
    const std::vector<Part>& Parts() const { return parts_; }

    /// Makes it the current GL vertex array.
    void Bind() const;

private:
    void Append(MeshPiece piece);

    std::vector<Point> points_;
    std::vector<std::uint32_t> indices_;
    std::vector<Part> parts_;
    mutable GpuGeometry gpu_;
};

/// A mesh as a template field: a name for `Mesh::Find`.
struct MeshField {
    void Read(const Json& json, Object* owner);

    std::shared_ptr<Mesh> mesh;
};

/// The upright box around a box that was moved.
Bounds TransformBounds(const Mat4& matrix, const Bounds& bounds);

}  // namespace engine

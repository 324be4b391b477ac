/*
 * Builds meshes out of shapes and uploads them to OpenGL when they are first bound. Append is the
 * one place where geometry enters: it fills in missing normals, extends or opens a part and a
 * slot, adds a block and copies the points. The constructor, Set and Frozen all end there, on a
 * mesh that has not been bound yet. Bind relies on this, since it uploads only once.
 */
#include "engine/render/mesh.h"

#include <numeric>

#include <GLES3/gl3.h>

#include "engine/assets/model.h"
#include "engine/assets/resources.h"
#include "engine/core/json.h"

namespace engine {
namespace {

// Each face adds a unit normal to its three corners, so large and small triangles count the same.
// Only corners that share an index are averaged; points repeated at one place keep separate
// normals, and so a hard edge stays hard.
std::vector<Vec3> SmoothNormals(const MeshShape& shape) {
    std::vector<Vec3> normals(shape.positions.size(), Vec3(0));
    for (std::size_t i = 0; i < shape.indices.size(); i += 3) {
        const auto corners = std::span(shape.indices).subspan(i, 3);
        const Vec3 a = shape.positions[corners[0]], b = shape.positions[corners[1]], c = shape.positions[corners[2]];
        const Vec3 face = Normalized(glm::cross(Normalized(b - a), Normalized(c - a)));
        for (const std::uint32_t corner : corners) normals[corner] += face;
    }
    for (Vec3& normal : normals) normal = Normalized(normal);
    return normals;
}

/// Gives all points at one place the mean of their normals as their hull direction. On the two sides of a thin sheet
/// the normals cancel out, and there each side keeps its own.
void WeldHull(std::span<Mesh::Point> points) {
    constexpr float kSheetSum = 0.1f;
    std::vector<Mesh::Point*> sorted(points.size());
    std::iota(sorted.begin(), sorted.end(), points.data());
    const auto place = [](const Mesh::Point* point) {
        const Vec3 position = point->vertex.position;
        return std::tuple(position.x, position.y, position.z);
    };
    std::ranges::sort(sorted, {}, place);
    // Sorting puts points at exactly equal positions next to each other, and each round takes one
    // such group, from `first` up to `end`.
    for (auto first = sorted.begin(), end = first; first != sorted.end(); first = end) {
        Vec3 sum(0);
        do {
            sum += (*end++)->normal;
        } while (end != sorted.end() && place(*end) == place(*first));
        // The limit grows with the group. Two opposite normals sum to 0, below 0.2, so they are a
        // sheet; the three normals at a box corner sum to a length of about 1.73, above 0.3, so
        // they share the diagonal.
        const bool sheet = glm::length(sum) < kSheetSum * static_cast<float>(end - first);
        for (Mesh::Point* point : std::span(first, end)) point->hull = sheet ? point->normal : Normalized(sum);
    }
}

struct BuiltInMeshes {
    std::map<std::string_view, std::shared_ptr<Mesh>> byName = {
        {"Cube", std::make_shared<Mesh>(MeshShape::Box(Vec3(0), Vec3(1)))},
        {"Sphere", std::make_shared<Mesh>(MeshShape::Capsule(0.5f, 1))},
        {"Capsule", std::make_shared<Mesh>(MeshShape::Capsule(0.5f, 2))},
        {"Quad", std::make_shared<Mesh>(MeshShape::Quad())},
    };
};

}  // namespace

Mesh::Mesh(std::vector<MeshPiece> pieces) {
    // Append compares a piece only with the last part, so pieces of one material must be adjacent
    // to share a draw. The stable sort also keeps neighbouring pieces of one node together, which
    // saves slots.
    std::ranges::stable_sort(pieces, {}, &MeshPiece::material);
    for (MeshPiece& piece : pieces) Append(std::move(piece));
}

std::shared_ptr<Mesh> Mesh::Find(std::string_view name) {
    const auto& builtIn = Shared<BuiltInMeshes>().byName;
    // Built-in names win over model paths, and every caller gets the same mesh object, not a copy.
    if (const auto found = builtIn.find(name); found != builtIn.end()) return found->second;
    const std::shared_ptr<Model> model = Load<Model>(name);
    return model ? model->RestMesh() : nullptr;
}

void Mesh::Clear() {
    *this = Mesh();
}

void Mesh::Set(MeshShape shape) {
    // Built aside first, so a shape that fails its check leaves the present mesh as it was.
    // Assigning the whole mesh also replaces `gpu_`, so the next Bind uploads the new data.
    Mesh replacement;
    replacement.Append({std::move(shape)});
    *this = std::move(replacement);
}

void Mesh::Append(MeshPiece piece) {
    MeshShape& shape = piece.shape;
    shape.Check();
    if (shape.indices.empty()) return;
    if (shape.normals.empty()) shape.normals = SmoothNormals(shape);
    shape.uvs.resize(shape.positions.size());
    shape.colors.resize(shape.positions.size());

    if (parts_.empty() || parts_.back().material != piece.material || parts_.back().slots.size() == kMaxSlots) {
        parts_.push_back({piece.material, static_cast<std::uint32_t>(indices_.size()), 0, {}, {}});
    }
    Part& part = parts_.back();
    // Only the last slot is compared: within one part, pieces of nodes 3, 3, 5, 3 take the slots
    // 3, 5, 3.
    if (part.slots.empty() || part.slots.back().node != piece.node) {
        part.slots.push_back({piece.node, {shape.positions.front(), shape.positions.front()}});
    }

    const auto firstPoint = static_cast<std::uint32_t>(points_.size());
    const auto slot = static_cast<std::uint32_t>(part.slots.size() - 1);
    Block& block = part.blocks.emplace_back(static_cast<std::uint32_t>(shape.indices.size()), slot,
                                            Bounds{shape.positions.front(), shape.positions.front()});
    // The hull stays zero here, because WeldHull needs the normals of all the piece's points
    // first.
    for (std::size_t i = 0; i < shape.positions.size(); ++i) {
        points_.push_back(
            {{shape.positions[i], shape.uvs[i], shape.colors[i]}, shape.normals[i], Vec3(0), static_cast<float>(slot)});
        block.bounds.Include(shape.positions[i]);
    }
    part.slots.back().bounds.Include(block.bounds.min);
    part.slots.back().bounds.Include(block.bounds.max);
    // Welds within this piece only; points of earlier pieces at the same place are not touched.
    WeldHull(std::span(points_).subspan(firstPoint));
    // The shape counts its points from 0, the mesh from its first piece: index 2 of a piece that
    // starts at point 24 becomes 26.
    for (const std::uint32_t index : shape.indices) indices_.push_back(firstPoint + index);
    part.indexCount += block.indexCount;
}

std::shared_ptr<Mesh> Mesh::Frozen(std::span<const Mat4> poses) const {
    std::vector<MeshPiece> pieces;
    for (const Part& part : parts_) {
        std::uint32_t firstIndex = part.firstIndex;
        for (const Block& block : part.blocks) {
            // A block's points lie together, as they were one piece.
            const auto indices = std::span(indices_).subspan(firstIndex, block.indexCount);
            firstIndex += block.indexCount;
            // The smallest and largest index give the block's range of points. Subtracting `first`
            // makes the indices start at 0 again, as Append expects of a piece.
            const auto [first, last] = std::ranges::minmax(indices);
            const int node = part.slots.at(block.slot).node;
            // `poses` must have an entry for every node that the mesh follows.
            const Mat4 pose = node == MeshPiece::kNoNode ? Mat4(1) : poses[node];
            MeshShape shape;
            for (const std::uint32_t index : indices) shape.indices.push_back(index - first);
            for (const Point& point : std::span(points_).subspan(first, last - first + 1)) {
                shape.positions.push_back(TransformPoint(pose, point.vertex.position));
                shape.normals.push_back(Normalized(glm::mat3(pose) * point.normal));
                shape.uvs.push_back(point.vertex.uv);
                shape.colors.push_back(point.vertex.color.Unpacked());
            }
            pieces.push_back({std::move(shape), part.material});
        }
    }
    return std::make_shared<Mesh>(std::move(pieces));
}

void Mesh::Bind() const {
    // Once the layout exists, the buffers are taken as current and only bound. Changing the points
    // of a mesh after its first Bind would therefore not reach the screen.
    if (gpu_.layout) return glBindVertexArray(gpu_.layout.Name());
    gpu_.BindForUpload();
    glBufferData(GL_ARRAY_BUFFER, std::span(points_).size_bytes(), points_.data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::span(indices_).size_bytes(), indices_.data(), GL_STATIC_DRAW);
    DescribeVertexAttributes(sizeof(Point));
    for (const auto& [attribute, size, offset] :
         {std::tuple(kNormalAttribute, 3, offsetof(Point, normal)),
          std::tuple(kHullAttribute, 3, offsetof(Point, hull)), std::tuple(kSlotAttribute, 1, offsetof(Point, slot))}) {
        glEnableVertexAttribArray(attribute);
        glVertexAttribPointer(attribute, size, GL_FLOAT, GL_FALSE, sizeof(Point),
                              reinterpret_cast<const void*>(offset));
    }
}

void MeshField::Read(const Json& json, Object*) {
    mesh = Mesh::Find(json.AsString());
    if (!mesh) throw Error("there is no mesh \"{}\"", json.AsString());
}

Bounds TransformBounds(const Mat4& matrix, const Bounds& bounds) {
    const Vec3 center = TransformPoint(matrix, bounds.Center());
    Vec3 reach(0);
    // Each axis adds the absolute value of its column times half the box's size. A box of size 2
    // turned 45 degrees about z reaches 0.71 + 0.71 = 1.41 along x and y, and still 1 along z.
    for (int axis = 0; axis < 3; ++axis) reach += glm::abs(Vec3(matrix[axis])) * (bounds.Size()[axis] / 2);
    return {center - reach, center + reach};
}

}  // namespace engine

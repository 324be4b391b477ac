#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/maths.h"
#include "engine/render/gl/gpu_object.h"

namespace engine {

/// A colour in four bytes, with straight alpha.
struct PackedColor {
    PackedColor() = default;
    PackedColor(Color color) : r(Byte(color.r)), g(Byte(color.g)), b(Byte(color.b)), a(Byte(color.a)) {}

    Color Unpacked() const { return Color::FromBytes(r, g, b, a); }
    bool operator==(const PackedColor&) const = default;

    std::uint8_t r = 255, g = 255, b = 255, a = 255;

private:
    static std::uint8_t Byte(float part) { return static_cast<std::uint8_t>(Clamp01(part) * 255 + 0.5f); }
};

/// A corner of an unlit triangle.
struct Vertex {
    Vec3 position{0};
    Vec2 uv{0};  ///< (0, 0) is the texture's top left corner
    PackedColor color{};
};

/// Unlit, two-sided triangles that are rebuilt now and then: widgets, particles, ribbons. They are sent to the GPU
/// again only when `version` has changed.
class Geometry {
public:
    /// Keeps the memory, and counts as a change.
    void Clear();
    /// The corners go round the quad, either way.
    void AddQuad(const std::array<Vertex, 4>& corners);

    /// Makes it the current GL vertex array.
    void Bind() const;

    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;  ///< three for each triangle
    /// Whoever edits the vectors without a `Clear` raises it.
    std::uint32_t version = 0;

private:
    mutable GpuGeometry gpu_;
    mutable std::uint32_t uploadedVersion_ = 0;
};

/// Where the shaders expect each part of a vertex.
enum VertexAttribute : unsigned {
    kPositionAttribute,
    kUvAttribute,
    kColorAttribute,
    kNormalAttribute,
    kHullAttribute,
    kSlotAttribute
};

/// Tells GL where the parts of a `Vertex` lie at the start of each element of the current buffer.
void DescribeVertexAttributes(int stride);

}  // namespace engine

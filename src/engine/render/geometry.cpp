/*
 * Gathers triangles on the CPU and sends them to the GPU lazily: each edit made here raises
 * `version`, and `Bind` uploads both buffers only when that differs from the version it last sent.
 */
#include "engine/render/geometry.h"

#include <GLES3/gl3.h>

namespace engine {

void Geometry::Clear() {
    vertices.clear();
    indices.clear();
    ++version;
}

void Geometry::AddQuad(const std::array<Vertex, 4>& corners) {
    const auto first = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), corners.begin(), corners.end());
    // The two triangles share the diagonal from the first corner to the third: with 4 vertices
    // already there, the indices are 4, 5, 6, 4, 6, 7.
    indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    ++version;
}

void Geometry::Bind() const {
    if (gpu_.layout && uploadedVersion_ == version) return glBindVertexArray(gpu_.layout.Name());
    gpu_.BindForUpload();
    glBufferData(GL_ARRAY_BUFFER, std::span(vertices).size_bytes(), vertices.data(), GL_DYNAMIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::span(indices).size_bytes(), indices.data(), GL_DYNAMIC_DRAW);
    // The vertex array records these pointers against the bound array buffer, so this must follow
    // `BindForUpload`.
    DescribeVertexAttributes(sizeof(Vertex));
    uploadedVersion_ = version;
}

void DescribeVertexAttributes(int stride) {
    const auto describe = [stride](GLuint attribute, int size, GLenum type, std::size_t offset) {
        glEnableVertexAttribArray(attribute);
        glVertexAttribPointer(attribute, size, type, type != GL_FLOAT, stride, reinterpret_cast<const void*>(offset));
    };
    describe(kPositionAttribute, 3, GL_FLOAT, offsetof(Vertex, position));
    describe(kUvAttribute, 2, GL_FLOAT, offsetof(Vertex, uv));
    describe(kColorAttribute, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, color));
}

}  // namespace engine

/*
 * Defers the deletion of GL objects: a destructor only puts the name in its engine's bin, which
 * takes no GL call, and `Sweep` later deletes what the bin holds. Each object refers to the bin
 * weakly, so one that outlives it has nothing left to do.
 */
#include "engine/render/gl/gpu_object.h"

#include <GLES3/gl3.h>

#include "engine/core/shared.h"

namespace engine {
namespace {

struct Lifecycle {
    decltype(&glGenTextures) create;
    decltype(&glDeleteTextures) destroy;
};

/// In the order of `GpuObject::Kind`.
constexpr Lifecycle kLifecycles[] = {
    {glGenTextures, glDeleteTextures},           {glGenBuffers, glDeleteBuffers},
    {glGenVertexArrays, glDeleteVertexArrays},   {glGenFramebuffers, glDeleteFramebuffers},
    {glGenRenderbuffers, glDeleteRenderbuffers}, {glGenSamplers, glDeleteSamplers},
};

}  // namespace

struct GpuObject::Bin {
    static const std::shared_ptr<Bin>& OfThisEngine() {
        struct Holder {
            std::shared_ptr<Bin> bin = std::make_shared<Bin>();
        };
        return Shared<Holder>().bin;
    }

    std::vector<std::pair<Kind, GLuint>> dropped;
};

GpuObject::GpuObject(Kind kind) : bin_(Bin::OfThisEngine()), kind_(kind) {
    kLifecycles[static_cast<int>(kind)].create(1, &name_);
}

// Swapping hands the old object to `other`, whose destructor bins it; after a move construction
// `other` is left empty.
GpuObject& GpuObject::operator=(GpuObject&& other) noexcept {
    std::swap(bin_, other.bin_);
    std::swap(kind_, other.kind_);
    std::swap(name_, other.name_);
    return *this;
}

GpuObject::~GpuObject() {
    // The lock fails for an empty object too, so its name 0 is not queued.
    if (const std::shared_ptr<Bin> bin = bin_.lock()) bin->dropped.emplace_back(kind_, name_);
}

void GpuObject::Sweep() {
    auto& dropped = Bin::OfThisEngine()->dropped;
    for (const auto& [kind, name] : dropped) kLifecycles[static_cast<int>(kind)].destroy(1, &name);
    dropped.clear();
}

void GpuGeometry::BindForUpload() {
    if (!layout) {
        layout = GpuObject(GpuObject::Kind::VertexArray);
        vertices = GpuObject(GpuObject::Kind::Buffer);
        indices = GpuObject(GpuObject::Kind::Buffer);
    }
    // The vertex array is bound first, because it records the element buffer that is bound after
    // it.
    glBindVertexArray(layout.Name());
    glBindBuffer(GL_ARRAY_BUFFER, vertices.Name());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices.Name());
}

}  // namespace engine

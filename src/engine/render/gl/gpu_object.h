#pragma once

#include <memory>
#include <utility>
#include <vector>

namespace engine {

/// Owns the name of one GL object. It may be dropped at any time, even after its engine: the object is deleted at the
/// start of the next drawn frame, or with the context.
class GpuObject {
public:
    enum class Kind { Texture, Buffer, VertexArray, Framebuffer, Renderbuffer, Sampler };

    GpuObject() = default;
    /// Needs the GL context.
    explicit GpuObject(Kind kind);
    GpuObject(GpuObject&& other) noexcept { *this = std::move(other); }
    GpuObject& operator=(GpuObject&& other) noexcept;
    ~GpuObject();

    /// Deletes the objects that were dropped.
    static void Sweep();

    /// False when empty, or when its engine is gone.
    explicit operator bool() const { return !bin_.expired(); }
    unsigned Name() const { return name_; }

private:
    struct Bin;

    std::weak_ptr<Bin> bin_;
    Kind kind_ = Kind::Texture;
    unsigned name_ = 0;
};

/// Triangles as the GPU holds them.
struct GpuGeometry {
    /// Makes the objects when they are missing, and binds all three.
    void BindForUpload();

    GpuObject layout, vertices, indices;
};

}  // namespace engine

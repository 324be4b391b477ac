#pragma once

#include "engine/core/maths.h"
#include "engine/render/gl/gpu_object.h"

namespace engine {

class Texture;

/// Something to draw into: the window, or colour and depth buffers of its own.
class Surface {
public:
    /// Gives it buffers of that size, unless it has them. Their colours are laid out like the window's, since GL will
    /// merge samples only into a surface of the same kind.
    void Allocate(glm::ivec2 size, int samples);
    /// Makes a texture its colour buffer. `withDepth` adds a depth buffer.
    void Wrap(const Texture& texture, bool withDepth);

    /// Makes it the target of drawing.
    void Bind() const;
    /// Copies its colours, merging their samples. It leaves `target` bound.
    void CopyTo(const Surface& target, glm::ivec2 size) const;

private:
    void BindOwn();
    void Attach(GpuObject& buffer, unsigned attachment, unsigned format);

    GpuObject framebuffer_;  ///< empty for the window
    GpuObject color_, depth_;
    glm::ivec2 size_{0};
    int samples_ = 1;
};

}  // namespace engine

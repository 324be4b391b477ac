/*
 * Manages framebuffers that draw into renderbuffers of their own or into a texture, and copies
 * colours between them. A surface that was never allocated or wrapped has no framebuffer and
 * stands for the window. `Attach` works on whichever framebuffer is bound, so `BindOwn` goes
 * first.
 */
#include "engine/render/gl/surface.h"

#include <GLES3/gl3.h>

#include "engine/render/texture.h"

namespace engine {

void Surface::Allocate(glm::ivec2 size, int samples) {
    if (size == size_ && samples == samples_) return;
    size_ = size;
    samples_ = samples;
    GLint alphaBits = 0;
    // An empty surface binds the window, whose alpha bits are then read; this must precede
    // `BindOwn`, as the query answers for the bound framebuffer.
    Surface().Bind();
    glGetIntegerv(GL_ALPHA_BITS, &alphaBits);
    BindOwn();
    Attach(color_, GL_COLOR_ATTACHMENT0, alphaBits > 0 ? GL_RGBA8 : GL_RGB8);
    Attach(depth_, GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT24);
}

void Surface::Wrap(const Texture& texture, bool withDepth) {
    texture.Bind();
    BindOwn();
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.GpuName(), 0);
    const glm::ivec2 size(texture.Width(), texture.Height());
    if (std::exchange(size_, size) != size && withDepth) Attach(depth_, GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT24);
}

void Surface::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.Name());
}

void Surface::CopyTo(const Surface& target, glm::ivec2 size) const {
    target.Bind();
    // `Bind` sets both the read and the draw target, so the source is bound for reading only
    // afterwards.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_.Name());
    glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

void Surface::BindOwn() {
    if (!framebuffer_) framebuffer_ = GpuObject(GpuObject::Kind::Framebuffer);
    Bind();
}

void Surface::Attach(GpuObject& buffer, unsigned attachment, unsigned format) {
    buffer = GpuObject(GpuObject::Kind::Renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, buffer.Name());
    // A count of 0 asks for plain storage without multisampling.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_ > 1 ? samples_ : 0, format, size_.x, size_.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer.Name());
}

}  // namespace engine

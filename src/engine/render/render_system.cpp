#include "engine/render/render_system.h"

#include "engine/render/texture.h"

namespace engine {

class RenderSystem::Frame {};

RenderSystem::RenderSystem() : System(SystemOrder::Output) {}
RenderSystem::~RenderSystem() = default;

FrameStats RenderSystem::Stats() const {
    return {0, 0, Texture::LiveCount()};
}

void RenderSystem::DrawNow(const Camera&) {}
void RenderSystem::OnDraw() {}

}  // namespace engine

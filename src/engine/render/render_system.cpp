/*
 * Passes drawing on to a FrameDrawer that the first OnDraw creates; until then DrawNow does
 * nothing and Stats reports no drawing, only live textures.
 */
#include "engine/render/render_system.h"

#include "engine/render/camera.h"
#include "engine/render/gl/frame_drawer.h"
#include "engine/render/texture.h"

namespace engine {

RenderSystem::RenderSystem() : System(SystemOrder::Output) {}
// Defined here because the header only declares FrameDrawer, which unique_ptr must know completely
// to delete.
RenderSystem::~RenderSystem() = default;

FrameStats RenderSystem::Stats() const {
    FrameStats stats = drawer_ ? drawer_->Stats() : FrameStats{};
    stats.liveTextures = Texture::LiveCount();
    return stats;
}

void RenderSystem::DrawNow(const Camera& camera) {
    if (drawer_) drawer_->DrawAlone(camera);
}

void RenderSystem::OnDraw() {
    if (!drawer_) drawer_ = std::make_unique<FrameDrawer>();
    drawer_->DrawFrame(Camera::InDrawOrder());
}

}  // namespace engine

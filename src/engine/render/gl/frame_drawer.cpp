#include "engine/render/gl/frame_drawer.h"

#include <GLES3/gl3.h>

#include "engine/core/shared.h"
#include "engine/platform/environment.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/quality.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

constexpr Rect kWholeScreen{0, 0, 1, 1};

glm::ivec2 ScreenSize() {
    return {Shared<Screen>().width, Shared<Screen>().height};
}

void Wipe(Camera::Clear clear, Color color) {
    if (clear == Camera::Clear::Nothing) return;
    glDepthMask(GL_TRUE);
    glClearColor(color.r * color.a, color.g * color.a, color.b * color.a, color.a);
    glClear(GL_DEPTH_BUFFER_BIT | (clear == Camera::Clear::Color ? GL_COLOR_BUFFER_BIT : 0));
}

void EnterViewport(const Camera& camera) {
    const Rect pixels = camera.PixelRect();
    const glm::ivec4 box(pixels.x, pixels.y, pixels.width, pixels.height);
    glViewport(box.x, box.y, box.z, box.w);
    glScissor(box.x, box.y, box.z, box.w);
    // Clearing a whole surface is much the quicker.
    if (camera.viewport != kWholeScreen) glEnable(GL_SCISSOR_TEST);
    Wipe(camera.clear, camera.targetTexture ? camera.background : camera.background.WithAlpha(1));
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace

void FrameDrawer::DrawFrame(std::span<Camera* const> cameras) {
    GpuObject::Sweep();
    painter_.stats = {};
    screenCopy_ = nullptr;
    lights_ = SceneLights::Gather();
    if (shots_.size() < cameras.size()) shots_.resize(cameras.size());

    std::size_t onScreen = 0;
    for (const Camera* camera : cameras) {
        // Textures are drawn first, since the screen may show them.
        if (camera->targetTexture) {
            DrawAlone(*camera);
        } else {
            shots_[onScreen].camera = camera;
            shots_[onScreen++].list.Collect(*camera);
        }
    }
    DrawScreen(std::span(shots_).first(onScreen));
    screenCopy_ = nullptr;
}

void FrameDrawer::DrawAlone(const Camera& camera) {
    lights_ = SceneLights::Gather();
    loneShot_.camera = &camera;
    loneShot_.list.Collect(camera);
    if (camera.targetTexture) cameraTexture_.Wrap(*camera.targetTexture, true);
    DrawShot(loneShot_, camera.targetTexture ? cameraTexture_ : window_, false);
}

void FrameDrawer::DrawScreen(std::span<const Shot> shots) {
    // Extra samples are spent only up to the last camera that sees lit surfaces, or needs the depth of one that does.
    std::size_t smoothShots = 0;
    for (std::size_t i = 0; i < shots.size() && CurrentQuality().samples > 1; ++i) {
        const bool sharesDepth = i > 0 && smoothShots == i && shots[i].camera->clear == Camera::Clear::Nothing;
        if (sharesDepth || shots[i].list.Uses(Shader::kLit)) smoothShots = i + 1;
    }
    if (smoothShots > 0) smooth_.Allocate(ScreenSize(), CurrentQuality().samples);

    (smoothShots > 0 ? smooth_ : window_).Bind();
    const bool covered =
        !shots.empty() && shots[0].camera->clear == Camera::Clear::Color && shots[0].camera->viewport == kWholeScreen;
    if (!covered) Wipe(Camera::Clear::Color, kBlack);

    const auto warps = [](const Shot& shot) { return shot.list.Uses(Shader::kWarping); };
    for (std::size_t i = 0; i < shots.size(); ++i) {
        DrawShot(shots[i], i < smoothShots ? smooth_ : window_, std::ranges::any_of(shots.subspan(i + 1), warps));
        if (i + 1 == smoothShots) smooth_.CopyTo(window_, ScreenSize());
    }
}

void FrameDrawer::DrawShot(const Shot& shot, const Surface& surface, bool grab) {
    const Camera& camera = *shot.camera;
    surface.Bind();
    EnterViewport(camera);
    painter_.Begin(shot.list.GetView(), lights_, screenCopy_);
    painter_.Draw(shot.list);
    if (grab) Grab(camera, surface);

    batches_.clear();
    for (CanvasSource* source : CanvasSource::All()) source->CollectBatches(camera, batches_);
    painter_.Draw(batches_);
}

void FrameDrawer::Grab(const Camera& camera, const Surface& surface) {
    const glm::ivec2 size = ScreenSize();
    for (const Camera::ScreenGrab& grab : camera.ScreenGrabs()) {
        if (grab.texture->Size() != Vec2(size)) grab.texture->Reset(size.x, size.y);
        grabTexture_.Wrap(*grab.texture, false);
        // Samples can be merged only into the window, whose colours may be laid out unlike a texture's.
        if (&surface != &window_) surface.CopyTo(window_, size);
        window_.CopyTo(grabTexture_, size);
        ShaderGlobals().SetTexture(grab.globalName, grab.texture);
        if (grab.globalName == kDistortionTexture) screenCopy_ = grab.texture.get();
    }
    surface.Bind();
}

}  // namespace engine

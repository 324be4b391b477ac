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

/// Clears within the box alone, since a surface may be larger than the screen, as an invisible window is. Where the
/// box covers the whole surface, GL clears it as quickly as without one.
void Wipe(glm::ivec4 box, GLbitfield buffers, Color color) {
    if (buffers == 0) return;
    glScissor(box.x, box.y, box.z, box.w);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(color.r * color.a, color.g * color.a, color.b * color.a, color.a);
    glClear(buffers);
    glDisable(GL_SCISSOR_TEST);
}

glm::ivec4 BoxOf(const Rect& pixels) {
    return glm::ivec4(pixels.x, pixels.y, pixels.width, pixels.height);
}

/// What a camera's viewport would cover if it were whole.
glm::ivec4 TargetBoxOf(const Camera& camera) {
    return glm::ivec4(0, 0, camera.targetTexture ? glm::ivec2(camera.targetTexture->Size()) : ScreenSize());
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
    // Hands the frame over as showing it would. A frame that is drawn and never shown, as in a test, would otherwise
    // leave the software renderer holding what it used, even after the game has freed it.
    painter_.HandOff();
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

    const Surface& first = smoothShots > 0 ? smooth_ : window_;
    first.Bind();
    const bool covered =
        !shots.empty() && shots[0].camera->clear == Camera::Clear::Color && shots[0].camera->viewport == kWholeScreen;
    if (!covered) {
        Wipe(glm::ivec4(0, 0, ScreenSize()), GL_COLOR_BUFFER_BIT, kBlack);
        owedDepth_ = &first;
    }

    const auto warps = [](const Shot& shot) { return shot.list.Uses(Shader::kWarping); };
    for (std::size_t i = 0; i < shots.size(); ++i) {
        DrawShot(shots[i], i < smoothShots ? smooth_ : window_, std::ranges::any_of(shots.subspan(i + 1), warps));
        if (i + 1 == smoothShots) smooth_.CopyTo(window_, ScreenSize());
    }
}

void FrameDrawer::DrawShot(const Shot& shot, const Surface& surface, bool grab) {
    const Camera& camera = *shot.camera;
    surface.Bind();
    Enter(camera, surface, !shot.list.Items().empty());
    painter_.Begin(shot.list.GetView(), lights_, screenCopy_);
    painter_.Draw(shot.list);

    batches_.clear();
    for (CanvasSource* source : CanvasSource::All()) source->CollectBatches(camera, batches_);
    painter_.Draw(batches_, owedDepth_ == &surface);
    // After the labels that float in this camera's world: a lens drawn later lays this copy over them, and would
    // otherwise show the figures behind a label in its place.
    if (grab) Grab(camera, surface);
}

void FrameDrawer::Enter(const Camera& camera, const Surface& surface, bool drawsSurfaces) {
    const glm::ivec4 box = BoxOf(camera.PixelRect());
    glViewport(box.x, box.y, box.z, box.w);
    const bool whole = camera.viewport == kWholeScreen;
    const bool clears = camera.clear != Camera::Clear::Nothing;
    // A part of the screen cannot settle a debt of the whole.
    if (owedDepth_ == &surface && !whole && (drawsSurfaces || clears)) {
        Wipe(TargetBoxOf(camera), GL_DEPTH_BUFFER_BIT, kBlack);
        owedDepth_ = nullptr;
    }

    GLbitfield buffers = camera.clear == Camera::Clear::Color ? GL_COLOR_BUFFER_BIT : 0;
    if (clears && whole && !drawsSurfaces) {
        owedDepth_ = &surface;
    } else if (clears || (drawsSurfaces && owedDepth_ == &surface)) {
        buffers |= GL_DEPTH_BUFFER_BIT;
        if (whole) owedDepth_ = nullptr;
    }
    Wipe(box, buffers, camera.targetTexture ? camera.background : camera.background.WithAlpha(1));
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

#pragma once

#include <span>
#include <vector>

#include "engine/render/gl/painter.h"
#include "engine/render/gl/surface.h"

namespace engine {

/// Draws cameras one over the other: it picks their surfaces, clears them, and copies the screen where that is needed.
class FrameDrawer {
public:
    /// What no camera covers is black.
    void DrawFrame(std::span<Camera* const> cameras);
    /// Draws one camera over what its target holds.
    void DrawAlone(const Camera& camera);

    const FrameStats& Stats() const { return painter_.stats; }

private:
    /// One camera's share of the frame.
    struct Shot {
        const Camera* camera = nullptr;
        DrawList list;
    };

    void DrawScreen(std::span<const Shot> shots);
    void DrawShot(const Shot& shot, const Surface& surface, bool grab);
    /// Sets the camera's viewport and makes the clears that it asks for. A camera that draws no surfaces over the whole
    /// screen leaves its depth clear owed, since the UI over a cleared depth never fails the test, and most never need
    /// it.
    void Enter(const Camera& camera, const Surface& surface, bool drawsSurfaces);
    void Grab(const Camera& camera, const Surface& surface);

    Painter painter_;
    SceneLights lights_;
    std::vector<Shot> shots_;
    Shot loneShot_;
    std::vector<CanvasBatch> batches_;
    const Texture* screenCopy_ = nullptr;
    /// The surface whose depth counts as cleared over the whole screen, but is not yet.
    const Surface* owedDepth_ = nullptr;

    Surface window_;
    Surface smooth_;  ///< several samples for each pixel
    Surface cameraTexture_;
    Surface grabTexture_;
};

}  // namespace engine

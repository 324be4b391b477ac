#pragma once

#include <memory>

#include "engine/core/system.h"

namespace engine {

class Camera;
class FrameDrawer;

/// What the last drawn frame cost.
struct FrameStats {
    int drawCalls = 0;
    int triangles = 0;
    int liveTextures = 0;
};

/// Draws the running cameras in every frame that is drawn.
class RenderSystem : public System {
public:
    RenderSystem();
    ~RenderSystem() override;

    FrameStats Stats() const;
    /// Draws one camera at once, unless nothing was ever drawn, and so there may be no GL context.
    void DrawNow(const Camera& camera);

private:
    void OnDraw() override;

    std::unique_ptr<FrameDrawer> drawer_;  ///< made by the first frame that is drawn
};

}  // namespace engine

#pragma once

#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/object.h"

namespace engine {

class Texture;

/// Shows the world along its object's z axis. The object's scale is ignored.
///
/// Screen points are pixels from the lower left corner, and viewport points run from 0 to 1 across this camera's part
/// of the screen. The z of both is the distance in front of the camera.
class Camera : public Component {
public:
    /// What it wipes in its viewport before it draws.
    enum class Clear { Color, Depth, Nothing };

    /// A copy of the screen that is published as a global texture.
    struct ScreenGrab {
        std::string name;
        std::string globalName;
        std::shared_ptr<Texture> texture;
    };

    static void Describe(Schema<Camera>& schema);

    /// The running cameras, in the order in which they draw.
    static std::vector<Ref<Camera>> All();
    /// The same without allocating; good until the next call, or until a camera is enabled or disabled.
    static std::span<Camera* const> InDrawOrder();
    /// The first of them whose `main` is set; empty when there is none.
    static Ref<Camera> Main();

    /// Its viewport in pixels.
    Rect PixelRect() const;
    /// All of the screen or texture that it draws into, in pixels, of which the viewport may be a part.
    Rect SurfaceRect() const;
    float Aspect() const;
    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const;

    Vec3 WorldToViewport(Vec3 world) const;
    Vec3 WorldToScreen(Vec3 world) const { return ViewportToScreen(WorldToViewport(world)); }
    Vec3 ViewportToWorld(Vec3 point) const;
    Vec3 ScreenToWorld(Vec3 point) const { return ViewportToWorld(ScreenToViewport(point)); }
    Vec3 ViewportToScreen(Vec3 point) const;
    Vec3 ScreenToViewport(Vec3 point) const;
    /// From the near plane into the scene.
    Ray ScreenRay(Vec2 pixel) const;

    /// Draws what it sees now, running or not. A run that has never drawn skips it.
    void Render();

    /// After its transparent objects, copies the picture so far into the returned texture and publishes that as the
    /// global `globalName`. The copy is spared in frames where no later camera sees anything that distorts.
    std::shared_ptr<Texture> AddScreenGrab(std::string name, std::string globalName);
    const std::vector<ScreenGrab>& ScreenGrabs() const { return grabs_; }

    bool orthographic = false;
    float fieldOfView = 60;      ///< vertical, in degrees
    float orthographicSize = 5;  ///< half the height that it sees
    float nearPlane = 0.3f;
    float farPlane = 1000;
    /// Cameras draw from the lowest depth to the highest; equal ones in the order in which they were enabled.
    float depth = 0;
    Clear clear = Clear::Color;
    Color background = kBlack;
    LayerMask cullingMask = LayerMask::All();
    /// Those of its layers that take touches.
    LayerMask eventMask = LayerMask::All();
    /// Its share of the screen, from 0 to 1.
    Rect viewport{0, 0, 1, 1};
    bool main = false;
    /// When set, it draws into this in place of the screen.
    std::shared_ptr<Texture> targetTexture;

private:
    void OnEnable() override;
    void OnDisable() override;

    /// Half the width and height that it sees at a distance.
    Vec2 HalfExtent(float distance) const;

    std::vector<ScreenGrab> grabs_;
    std::uint64_t enableOrder_ = 0;
};

std::span<const std::pair<std::string_view, Camera::Clear>> EnumNames(Camera::Clear);

}  // namespace engine

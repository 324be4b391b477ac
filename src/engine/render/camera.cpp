/*
 * Keeps the enabled cameras in draw order and converts points between the world, a camera's
 * viewport and the screen. Enabled cameras stand in one shared list, which is sorted whenever it
 * is asked for. The conversions rest on two methods: `PixelRect` gives the pixels and so the
 * aspect, and `HalfExtent` gives how much is seen at a distance, which shapes the projection, the
 * points and the rays. Drawing itself is left to the render system.
 */
#include "engine/render/camera.h"

#include <glm/ext/matrix_clip_space.hpp>

#include "engine/platform/environment.h"
#include "engine/render/material.h"
#include "engine/render/render_system.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

struct RunningCameras {
    std::vector<Camera*> list;
    std::uint64_t enabledSoFar = 0;
};

}  // namespace

std::span<const EnumName<Camera::Clear>> EnumNames(Camera::Clear) {
    using enum Camera::Clear;
    static constexpr EnumName<Camera::Clear> kNames[] = {{"Color", Color}, {"Depth", Depth}, {"Nothing", Nothing}};
    return kNames;
}

void Camera::Describe(Schema<Camera>& schema) {
    schema.Optional("orthographic", &Camera::orthographic)
        .Optional("fieldOfView", &Camera::fieldOfView)
        .Optional("orthographicSize", &Camera::orthographicSize)
        .Optional("near", &Camera::nearPlane)
        .Optional("far", &Camera::farPlane)
        .Optional("depth", &Camera::depth)
        .Optional("clear", &Camera::clear)
        .Optional("background", &Camera::background)
        .Optional("cullingMask", &Camera::cullingMask)
        .Optional("eventMask", &Camera::eventMask)
        .Optional("viewport", &Camera::viewport)
        .Optional("main", &Camera::main);
}

std::vector<Ref<Camera>> Camera::All() {
    const std::span<Camera* const> cameras = InDrawOrder();
    return {cameras.begin(), cameras.end()};
}

std::span<Camera* const> Camera::InDrawOrder() {
    std::vector<Camera*>& cameras = Shared<RunningCameras>().list;
    // Sorted anew on each call, as `depth` is public and may change at any time. The enable order
    // settles ties: depths 0, 0 and -1, enabled in that order, draw as third, first, second.
    std::ranges::sort(cameras, {}, [](const Camera* camera) { return std::pair(camera->depth, camera->enableOrder_); });
    return cameras;
}

Ref<Camera> Camera::Main() {
    for (Camera* camera : InDrawOrder()) {
        if (camera->main) return camera;
    }
    return nullptr;
}

void Camera::OnEnable() {
    RunningCameras& cameras = Shared<RunningCameras>();
    // The count never goes back, so a camera that is enabled again draws after its equals.
    enableOrder_ = ++cameras.enabledSoFar;
    cameras.list.push_back(this);
}

void Camera::OnDisable() {
    std::erase(Shared<RunningCameras>().list, this);
}

Rect Camera::SurfaceRect() const {
    const Screen& screen = Shared<Screen>();
    return Rect::Between(Vec2(0), targetTexture ? targetTexture->Size() : Vec2(screen.width, screen.height));
}

Rect Camera::PixelRect() const {
    const Vec2 size = SurfaceRect().Size();
    // Rounds the edges and not the size, so that viewports with a common edge meet without a gap:
    // 0.25 to 0.75 of 1001 pixels gives 250 to 751. At least one pixel is kept each way, so that
    // `Aspect` never divides by zero.
    const Vec2 min = glm::round(glm::clamp(viewport.Min(), 0.0f, 1.0f) * size);
    const Vec2 max = glm::round(glm::clamp(viewport.Max(), 0.0f, 1.0f) * size);
    return Rect::Between(min, glm::max(max, min + 1.0f));
}

float Camera::Aspect() const {
    const Rect pixels = PixelRect();
    return pixels.width / pixels.height;
}

Mat4 Camera::ViewMatrix() const {
    // The conjugate undoes the rotation only while that is a unit quaternion.
    const Quat back = glm::conjugate(Owner().Rotation());
    return ComposeMatrix(back * -Owner().Position(), back, Vec3(1));
}

Mat4 Camera::ProjectionMatrix() const {
    if (orthographic) {
        const Vec2 half = HalfExtent(0);
        return glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, nearPlane, farPlane);
    }
    const Vec2 half = HalfExtent(nearPlane);
    return glm::frustumLH_NO(-half.x, half.x, -half.y, half.y, nearPlane, farPlane);
}

Vec2 Camera::HalfExtent(float distance) const {
    // With a field of view of 60 degrees, half the height at distance 10 is 10 * tan(30 degrees),
    // about 5.77. Orthographic cameras ignore the distance.
    return Vec2(Aspect(), 1) * (orthographic ? orthographicSize : distance * std::tan(glm::radians(fieldOfView) / 2));
}

Vec3 Camera::WorldToViewport(Vec3 world) const {
    const Vec3 seen = TransformPoint(ViewMatrix(), world);
    // In the eye's own plane a perspective camera sees no extent, so the centre is given in place
    // of a division by zero. Behind the eye the extent is negative and mirrors x and y, so callers
    // must look at z too.
    const Vec2 half = HalfExtent(seen.z);
    return Vec3(half.y == 0 ? Vec2(0.5f) : Vec2(seen) / half * 0.5f + 0.5f, seen.z);
}

Vec3 Camera::ViewportToWorld(Vec3 point) const {
    return Owner().Position() + Owner().Rotation() * Vec3((Vec2(point) * 2.0f - 1.0f) * HalfExtent(point.z), point.z);
}

Vec3 Camera::ViewportToScreen(Vec3 point) const {
    const Rect pixels = PixelRect();
    return Vec3(pixels.Min() + Vec2(point) * pixels.Size(), point.z);
}

Vec3 Camera::ScreenToViewport(Vec3 point) const {
    const Rect pixels = PixelRect();
    return Vec3((Vec2(point) - pixels.Min()) / pixels.Size(), point.z);
}

Ray Camera::ScreenRay(Vec2 pixel) const {
    const Vec2 fromCenter = Vec2(ScreenToViewport(Vec3(pixel, 0))) * 2.0f - 1.0f;
    const Vec3 direction = orthographic ? kForward : Normalized(Vec3(fromCenter * HalfExtent(1), 1));
    return {ScreenToWorld(Vec3(pixel, nearPlane)), Owner().Rotation() * direction};
}

void Camera::Render() {
    Shared<RenderSystem>().DrawNow(*this);
}

std::shared_ptr<Texture> Camera::AddScreenGrab(std::string name, std::string globalName) {
    const Screen& screen = Shared<Screen>();
    const auto texture = std::make_shared<Texture>(screen.width, screen.height);
    // Has to precede the next line, which moves the name away.
    ShaderGlobals().SetTexture(globalName, texture);
    grabs_.push_back({std::move(name), std::move(globalName), texture});
    return texture;
}

}  // namespace engine

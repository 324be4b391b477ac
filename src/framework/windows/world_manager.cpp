/*
 * Sets up a perspective camera for the "World" layer and switches its visibility and its input
 * separately. Showing toggles the camera's object, while the input gate swaps the camera's event
 * mask. Both go through WorldCamera, so Init, which OnCreate runs, has to come first.
 */
#include "framework/windows/world_manager.h"

#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "framework/helpers/singleton.h"

namespace torvi {

engine::Ref<WorldManager> WorldManager::Instance() {
    return SceneSingleton<WorldManager>("WorldManager");
}

void WorldManager::Init() {
    // A repeated call returns here, so it resets neither the counter nor the visibility.
    if (std::exchange(inited, true)) return;
    disableCounter = 0;
    Owner().SetParent(nullptr);
    Owner().SetLocalPosition(engine::Vec3(0));
    Owner().SetLocalScale(engine::Vec3(1));

    WorldCamera = GetInChildren<engine::Camera>();
    if (!WorldCamera) WorldCamera = engine::Object::Create("WorldCamera", &Owner())->Add<engine::Camera>();
    WorldCamera->orthographic = false;
    WorldCamera->fieldOfView = 48.3f;
    WorldCamera->cullingMask = engine::Layer("World");
    WorldCamera->clear = engine::Camera::Clear::Depth;
    WorldCamera->depth = 0;
    WorldCamera->eventMask = WorldCamera->cullingMask;
    setShow(false);
}

bool WorldManager::show() const {
    return WorldCamera->IsRunning();
}

void WorldManager::setShow(bool visible) {
    WorldCamera->Owner().SetActive(visible);
}

void WorldManager::EnableEvent(bool enable) {
    disableCounter += enable ? -1 : 1;
    // After two closings the counter is 2: the first release leaves 1 and returns, the second
    // reaches 0 and restores the mask. A closing skips this test, so it empties the mask even when
    // the counter was -1.
    if (enable && disableCounter > 0) return;
    WorldCamera->eventMask = enable ? WorldCamera->cullingMask : engine::LayerMask();
}

engine::Ref<engine::Object> WorldManager::CreateObject(std::string_view path) {
    // Looked up first, so that a missing template gives an empty reference before anything is
    // spawned.
    if (!engine::LoadTemplate(path)) return nullptr;
    const engine::Ref<engine::Object> object = engine::Spawn(path, &Owner());
    object->SetLocalPosition(engine::Vec3(0));
    object->SetLocalScale(engine::Vec3(1));
    return object;
}

void WorldManager::DestroyObject(const engine::Ref<engine::Object>& object) {
    if (object) object->DestroyAtFrameEnd();
}

engine::Ref<WorldCameraSystem> WorldCameraSystem::Instance() {
    return SceneSingleton<WorldCameraSystem>("WorldCameraSystem");
}

void WorldCameraSystem::OnCreate() {
    // An object other than the one that Instance() returns removes itself at once.
    if (Instance() != this) Owner().DestroyNow();
}

}  // namespace torvi

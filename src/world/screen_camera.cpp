#include "world/screen_camera.h"

#include "engine/render/camera.h"
#include "engine/ui/ui_camera.h"
#include "framework/windows/ui_system.h"

namespace torvi {

engine::Ref<engine::Camera> ScreenCamera() {
    const auto& camera = UISystem::Instance().uiCamera;
    return camera ? camera->GetCamera() : engine::Camera::Main();
}

}  // namespace torvi

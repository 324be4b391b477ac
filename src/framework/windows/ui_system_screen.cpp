/*
 * Sets up the UI root and cameras once and keeps their picture within the allowed screen shapes.
 * Init finds the roots, configures the camera, adopts the scene's window and then starts it; a
 * missing root or camera ends it early, and it is not tried again. OnUpdate recomputes both
 * viewports, so they follow a change of screen size.
 */
#include "engine/platform/environment.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/scenes.h"
#include "engine/ui/ui_camera.h"
#include "engine/ui/ui_root.h"
#include "framework/debug_log.h"
#include "framework/windows/ui_system.h"

namespace torvi {
namespace {

float ScreenAspect() {
    const engine::Screen& screen = engine::Shared<engine::Screen>();
    return static_cast<float>(screen.width) / static_cast<float>(screen.height);
}

// The rectangle is in fractions of the screen. A 4:3 screen is too narrow: the height is 0.75,
// with bars of 0.125 above and below. A 21:9 screen is too wide: the width is 19/21, about 0.905.
// Between the limits `min` gives 1, so there are no bars.
engine::Rect LetterboxFor(float aspect) {
    if (aspect < UISystem::MIN_ASPECT) {
        const float height = aspect / UISystem::MIN_ASPECT;
        return {0, (1 - height) / 2, 1, height};
    }
    const float width = std::min(UISystem::MAX_ASPECT / aspect, 1.0f);
    return {(1 - width) / 2, 0, width, 1};
}

void Letterbox(const engine::Ref<engine::UiCamera>& top) {
    if (!top) return;
    const engine::Rect viewport = LetterboxFor(ScreenAspect());
    for (engine::Camera* camera : engine::Camera::InDrawOrder()) {
        if (camera->Owner().IsUnder(top->Owner())) camera->viewport = viewport;
    }
}

}  // namespace

void UISystem::Init() {
    // Set before the work, because the window's Create asks Instance, which calls Init again.
    if (std::exchange(inited, true)) return;
    FindRoots();
    if (!uiRoot) return DebugLog::LogWarning("No UIRoot found!");
    uiRoot->SetDesignHeight(kDesignHeight);

    uiCamera = uiRoot->GetInChildren<engine::UiCamera>();
    if (const auto second = uiRoot->Owner().Find("3DCamera")) threeDCamera = second->Get<engine::UiCamera>();
    if (!uiCamera) return DebugLog::LogWarning("No UICamera found!");
    ConfigureCamera();
    SetScreenRect();

    // Has to run before the backdrop is placed, since it destroys every child of the camera but
    // the first.
    AdoptRootWindow();
    // A scene cannot hold it, since the camera keeps only its first child.
    if (const auto backdrop = Place("GUI/General/BlurryBg")) backdrop->SetName("BlurryBg");
    if (const engine::Ref<UIWindow> window = TopWindow()) window->Create();
}

void UISystem::FindRoots() {
    for (const engine::Ref<engine::UiRoot>& root : engine::FindComponents<engine::UiRoot>()) {
        if (root->Owner().Tag() == "Debug") {
            debugRoot = root;
            continue;
        }
        if (uiRoot) DebugLog::LogWarning("UIRoot has more than 1!");
        // With several roots the last one found is used.
        uiRoot = root;
    }
}

void UISystem::ConfigureCamera() {
    engine::Camera& camera = *uiCamera->GetCamera();
    camera.orthographic = true;
    camera.orthographicSize = 1;
    camera.nearPlane = -5;
    camera.farPlane = 5;
    camera.clear = engine::Camera::Clear::Depth;
    camera.background = engine::kBlack;
    camera.depth = 1;
    camera.cullingMask = camera.eventMask = engine::Layer("UI");
}

void UISystem::AdoptRootWindow() {
    engine::Object& parent = uiCamera->Owner();
    // Works from the end so that the first child stays. It relies on DestroyNow lowering
    // ChildCount at once.
    while (parent.ChildCount() > 1) {
        const engine::Ref<engine::Object> extra = parent.Child(parent.ChildCount() - 1);
        DebugLog::LogWarning(fmt::format("Multiple origin layer in scene {}! Have destroy {}",
                                         engine::Shared<engine::Scenes>().CurrentName(), extra->Name()));
        extra->DestroyNow();
    }
    if (const auto window = parent.ChildCount() == 1 ? parent.Child(0)->Get<UIWindow>() : nullptr) {
        // The scene object's name becomes the key, so CreateWindow with a path ending in that name
        // finds this window.
        m_dictWindows.emplace(window->Owner().Name(), window);
        m_listWindows.push_back(window);
    }
}

void UISystem::OnUpdate() {
    SetScreenRect();
    Set3DScreenRect();
}

void UISystem::SetScreenRect() {
    Letterbox(uiCamera);
}

void UISystem::Set3DScreenRect() {
    Letterbox(threeDCamera);
}

float UISystem::Width() const {
    return ScreenAspect() * Height();
}

float UISystem::Height() const {
    return static_cast<float>(uiRoot ? uiRoot->DesignHeight() : kDesignHeight);
}

engine::Vec3 UISystem::uniformScale() const {
    return 1.0f / uiRoot->Owner().LocalScale();
}

}  // namespace torvi

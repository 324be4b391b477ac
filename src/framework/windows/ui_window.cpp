/*
 * Shows a window and hides the one below once it has loaded; FinishLoading acts only for the top
 * window, and skips its first-time part when loaded is already set.
 */
#include "framework/windows/ui_window.h"

#include "framework/windows/ui_system.h"

namespace torvi {

void UIWindow::Create() {
    UILayer::Create();
    if (!loadOp->startLoading) {
        FinishLoading();
    } else if (isRootWindow()) {
        // The root has nothing below it to show while it loads, so it appears at once.
        setHide(false);
    }
}

void UIWindow::FinishLoading() {
    if (!isTopWindow()) return;
    UISystem::Instance().DestroyLoadingBox();
    setHide(false);
    if (loaded()) return;
    if (const engine::Ref<UIWindow> below = UISystem::Instance().SecondWindow()) below->Hide();
    setLoaded(true);
    OnCreated();
}

bool UIWindow::isTopWindow() const {
    return UISystem::Instance().TopWindow() == this;
}

bool UIWindow::isRootWindow() const {
    return UISystem::Instance().RootWindow() == this;
}

void UIWindow::Hide() {
    setHide(true);
    OnHide();
}

void UIWindow::Reshow() {
    setHide(false);
    OnReshow();
}

}  // namespace torvi

#pragma once

#include "framework/windows/ui_layer.h"

namespace torvi {

/// A screen in the window list of `UISystem`. Its opener fills it after `CreateWindow`, before its first frame.
class UIWindow : public UILayer {
public:
    void Create() override;
    /// Does nothing unless this is the top window.
    void FinishLoading() override;

    bool isTopWindow() const;
    bool isRootWindow() const;
    void Hide();
    void Reshow();

    /// A window above it was closed.
    virtual void OnReshow() {}
    /// A window was opened above it.
    virtual void OnHide() {}
};

}  // namespace torvi

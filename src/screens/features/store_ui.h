#pragma once

#include "framework/windows/ui_window.h"

namespace torvi {

/// The store: card draws and two exchanges.
class StoreUI : public UIWindow {
public:
    static constexpr std::string_view kTemplate = "GUI/StoreUI/StoreUI";

    void ShowCurrency();
    void RefreshPageBtn();
    void ShowInspirationFragmenList();
    void ShowInspritationParticleList();
};

}  // namespace torvi

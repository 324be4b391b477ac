#pragma once

#include "framework/windows/ui_window.h"

namespace torvi {

/// The world map with its districts.
class MapUI : public UIWindow {
public:
    static constexpr std::string_view kTemplate = "GUI/MapUI/MapUI";

    void RefreshSiteInfo();
    void RefreshActionData();
    void EnterSite();

    engine::Ref<engine::Object> siteActionPanel;
};

}  // namespace torvi

#pragma once

#include "framework/windows/ui_window.h"

namespace torvi {

/// The window over a district.
class SiteMapUI : public UIWindow {
public:
    static constexpr std::string_view kTemplate = "GUI/MapUI/SiteUI";

    void SetActiveNum(int);
    void SetActiveNum(double);
    void SureBack();
    void RefreshUIData();
};

}  // namespace torvi

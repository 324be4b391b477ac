#pragma once

#include "framework/windows/ui_window.h"

namespace torvi {

/// The list of expedition posts.
class ExpeditionMainUI : public UIWindow {
public:
    static constexpr std::string_view kTemplate = "GUI/ExpeditionUI/ExpeditionMainUI";

    void ShowPlayerExpeditionInfo();
};

}  // namespace torvi

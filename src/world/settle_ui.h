#pragma once

#include "framework/windows/ui_window.h"

namespace torvi {

/// The outcome of a quest battle.
class SettleUI : public UIWindow {
public:
    static constexpr std::string_view kTemplate = "GUI/SettleUI/SettlementUI";

    void ShowContent();
};

}  // namespace torvi

#pragma once

#include "framework/windows/ui_window.h"

namespace torvi {

/// Tells the player that the server has new game data. Patch packages come when they are first used, so there is
/// nothing to wait for: closing the window marks the update as finished.
class UpdateUI : public UIWindow {
public:
    static constexpr std::string_view kTemplate = "GUI/Update/UpdateUI";

    static void Describe(engine::Schema<UpdateUI>& schema);

    void OnConfirm();
};

}  // namespace torvi

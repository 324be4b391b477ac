#pragma once

#include "framework/windows/ui_window.h"

namespace torvi {

/// The window that forms the team for a quest battle.
class TeamUI : public UIWindow {
public:
    void SaveTeam();
    void LoadFightScene();
};

}  // namespace torvi

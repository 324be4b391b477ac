#pragma once

#include "framework/windows/ui_window.h"

namespace torvi {

/// The list of the player's quests.
class QuestUI : public UIWindow {
public:
    void RefreshQuestData();
};

}  // namespace torvi

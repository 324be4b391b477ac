#pragma once

#include "engine/platform/preferences.h"
#include "engine/ui/label.h"
#include "story/story_flow.h"
#include "story/windows/torvi_login_ui.h"
#include "support/story_driver.h"

namespace torvi {

/// The story menu, in a game that a test can bring to any stage.
class StoryTest : public support::StoryDriver {
protected:
    void SetUp() override {
        StoryDriver::SetUp();
        OpenMenu();
    }

    static engine::Json StoredSave() { return engine::Json::Parse(engine::Prefs().GetString("PlayerInfo")); }
};

}  // namespace torvi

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

    /// Stores a game of Kaia and Bram.
    static void StoreGame(int progress, GameType type = GameType::NewGame, GameRoute route = GameRoute::RouteZero) {
        Save().clearCharacterDatas();
        JoinParty(1, 1010);
        JoinParty(2, 1009);
        Save().stageProgress = progress;
        Save().gameType = type;
        Save().gameRoute = route;
        Save().gameState = GameState::HaveContinue;
        Save().UpdatePlayerInfo();
    }

    /// In place of all that are open.
    template <class T>
    engine::Ref<T> Open(std::string_view path) {
        UISystem::Instance().CreateRootWindow(path);
        return WaitForWindow<T>();
    }

    static engine::Json StoredSave() { return engine::Json::Parse(engine::Prefs().GetString("PlayerInfo")); }
};

}  // namespace torvi

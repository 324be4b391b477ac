#pragma once

#include <string_view>
#include <vector>

#include "framework/windows/ui_system.h"
#include "story/torvi_user_data.h"
#include "support/game_driver.h"

namespace support {

/// A `GameDriver` that finds its way through the story's windows, by touch.
class StoryDriver : public GameDriver {
public:
    static torvi::TorviUserData& Save() { return torvi::TorviUserData::Instance(); }
    /// Empty unless a window of that class is open.
    template <class T>
    static engine::Ref<T> Window() {
        return torvi::UISystem::Instance().FindWindow<T>();
    }
    /// Until the window is open and no fade or loading screen hides it.
    template <class T>
    engine::Ref<T> WaitForWindow() {
        WaitUntil(engine::ShortNameOf(typeid(T)), [] { return Window<T>() && IsScreenClear(); });
        Step();
        return Window<T>();
    }
    static bool IsScreenClear();
    /// In place of all that are open.
    template <class T>
    engine::Ref<T> Open(std::string_view path) {
        torvi::UISystem::Instance().CreateRootWindow(path);
        return WaitForWindow<T>();
    }

    /// Stores a game of Kaia and Bram, at that stage of the story, that can be continued.
    static void StoreGame(int progress, torvi::GameType type = torvi::GameType::NewGame,
                          torvi::GameRoute route = torvi::GameRoute::RouteZero);

    /// Starts the game and taps through the title. It returns when the menu's buttons have come to rest.
    void OpenMenu();
    /// The same after quitting.
    void Relaunch();
    /// Taps through the open talk until it ends or offers the routes, and gives the lines that it showed.
    std::vector<std::string> ReadTalk();
    void SkipTalk();
    /// Picks the cards of these characters, in order.
    void PickParty(const std::vector<int>& characterIds);
};

}  // namespace support

#pragma once

#include <array>
#include <string>

#include "engine/scene/object.h"
#include "engine/scene/scenes.h"

namespace engine {
class Label;
class Picture;
}  // namespace engine

namespace torvi {

/// Switches scenes behind the fade, with a loading screen. A request made while a load is under way is ignored.
class SceneSystem : public engine::Component {
public:
    /// Lives on the loading screen, which it makes on first use.
    static engine::Ref<SceneSystem> Instance();
    void Init();

    /// The callback runs when the new scene is ready but the old one is still there, so only what it puts under a kept
    /// object survives. For a scene that is missing or broken it never runs.
    void LoadScene(std::string name, engine::SceneMode mode, engine::Callback<> callback = {});
    /// Also preloads the battle's models and effects, and starts the battle when the picture is back. `callBack1` runs
    /// while the screen is black, before anything is loaded; `callBack2` is as the callback of `LoadScene`.
    void LoadBattleScene(std::string name, engine::SceneMode mode, engine::Callback<> callBack1,
                         engine::Callback<> callBack2);
    void SetLoadingPercentage(int percent);

    /// From a request until its scene is ready.
    bool isLoading() const;

private:
    /// The shares of the bar for the three stages of the preload, and for the battle scene itself.
    static constexpr std::array<float, 4> percentParts{10, 15, 25, 50};

    void Request(const std::string& name, engine::Callback<> whileBlack, engine::Callback<> begin);
    void ShowLoadingScreen(std::string name, engine::Callback<> callback);
    void Abandon();
    /// Fills the bar from `progress` to its end, calls back, and then calls `reveal`.
    engine::Task Load(engine::SceneMode mode, void (SceneSystem::*reveal)());
    void Reveal();
    void Preload(engine::SceneMode mode);
    void OnPreloadProgress(engine::SceneMode mode, float share);
    void RevealBattle();

    engine::Ref<engine::Picture> loadingBar;
    engine::Ref<engine::Label> txt_loadPercent;
    std::string sceneName;
    engine::Callback<> onFinished;
    std::size_t idx = 0;
    int progress = 0;
    int requestFade_ = 0;  // the fade that leads into the requested load
    bool loading_ = false;
};

}  // namespace torvi

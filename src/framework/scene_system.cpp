/*
 * Switches scenes behind a fade and shows a loading bar meanwhile. Request refuses or starts the
 * fade, and the fade's second callback begins the work: ShowLoadingScreen resets the state, then
 * Load fills the bar while the new scene is held back. Load finally lets the scene in, runs the
 * caller's callback and fades the loading screen away. Two marks make up the busy state:
 * requestFade_ until the work begins, and loading_ from then until the scene is ready.
 */
#include "framework/scene_system.h"

#include "engine/scene/scene.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "framework/transfer_view_effect.h"
#include "framework/windows/ui_system.h"

namespace torvi {

engine::Ref<SceneSystem> SceneSystem::Instance() {
    struct Known {
        engine::Ref<SceneSystem> s_Instance;
    };
    // The window manager sets itself up here, which may already ask for the scene switcher.
    UISystem& ui = UISystem::Instance();
    engine::Ref<SceneSystem>& instance = engine::Shared<Known>().s_Instance;
    // Tested only after the window manager is up: a nested call may have made the instance by
    // then, and an earlier test would place a second loading screen.
    if (!instance) {
        instance = engine::Require(ui.Place("GUI/LoadingUI/LoadingUI"), "the loading screen").Add<SceneSystem>();
        instance->Owner().KeepAcrossScenes();
    }
    return instance;
}

void SceneSystem::Init() {
    Owner().SetActive(false);
    loadingBar = Owner().Find("loadingBar")->Get<engine::Picture>();
    txt_loadPercent = Owner().Find("txt_loadPercent")->Get<engine::Label>();
    SetLoadingPercentage(0);
}

void SceneSystem::SetLoadingPercentage(int percent) {
    // The cast keeps this from being an integer division, which would give 0 for every percentage
    // below 100.
    loadingBar->SetFillAmount(static_cast<float>(percent) / 100);
    txt_loadPercent->SetText(fmt::format("{}%", percent));
}

bool SceneSystem::isLoading() const {
    // A request whose fade was taken over by another will never begin, and must not block the next.
    return loading_ || (requestFade_ != 0 && requestFade_ == TransferViewEffect::Instance().FadeNumber());
}

void SceneSystem::LoadScene(std::string name, engine::SceneMode mode, engine::Callback<> callback) {
    Request(name, {}, {this, [this, name, mode, callback] {
                           ShowLoadingScreen(name, callback);
                           Run(Load(mode, &SceneSystem::Reveal));
                       }});
}

void SceneSystem::Request(const std::string& name, engine::Callback<> whileBlack, engine::Callback<> begin) {
    // Both refusals come before the fade, so a refused request leaves the screen alone and runs
    // neither callback.
    if (isLoading()) return;
    if (!engine::Shared<engine::Scenes>().Exists(name)) return engine::LogError("there is no scene \"{}\"", name);
    TransferViewEffect& fade = TransferViewEffect::Instance();
    fade.showBlackScreenExchange(std::move(whileBlack), {this, [this, begin] {
                                                             requestFade_ = 0;
                                                             // If the beginning fails, loading_ may already be
                                                             // set; Abandon clears it, or every later request
                                                             // would be ignored.
                                                             if (!engine::Guard("loading a scene", begin)) Abandon();
                                                         }});
    // Read after the fade has started, so that it is the number of this fade and not of the one
    // before.
    requestFade_ = fade.FadeNumber();
}

// Has to run before Load, which reads the scene name, the callback and the starting percentage
// from here.
void SceneSystem::ShowLoadingScreen(std::string name, engine::Callback<> callback) {
    loading_ = true;
    Owner().SetActive(true);
    SetLoadingPercentage(0);
    idx = 0;
    progress = 0;
    sceneName = std::move(name);
    onFinished = std::move(callback);
}

void SceneSystem::Abandon() {
    loading_ = false;
    onFinished = nullptr;
    Owner().SetActive(false);
}

engine::Task SceneSystem::Load(engine::SceneMode mode, void (SceneSystem::*reveal)()) {
    const std::shared_ptr<engine::SceneLoad> load = engine::Shared<engine::Scenes>().Load(sceneName, mode);
    load->AllowActivation(false);

    // The bar gains at most one percent a frame, however quick the load is.
    for (int shown = 0; shown < 100;) {
        if (load->HasFailed()) co_return Abandon();
        const bool ready = load->Progress() >= engine::SceneLoad::kReadyProgress;
        if (ready || shown < engine::TruncateToInt(load->Progress() * 100)) {
            // Spreads the 100 counts over what is left of the bar. From a progress of 50, count 2
            // shows 51 and count 100 shows 100. Until the load is ready the count waits at the
            // load's own progress, 50 at 0.5; after that it runs on to 100.
            SetLoadingPercentage(progress + (100 - progress) * ++shown / 100);
        }
        co_await engine::EndOfFrame();
    }

    load->AllowActivation(true);
    // Cleared before the callback, which may ask for another load; Request would ignore that one
    // otherwise.
    loading_ = false;
    Guarded([this] { onFinished.CallOnce(); });
    // A load that the callback has asked for takes the loading screen over.
    if (!isLoading()) (this->*reveal)();
}

void SceneSystem::Reveal() {
    // The loading screen is switched off in the fade's first callback, while the screen is black,
    // so its disappearance is not seen.
    TransferViewEffect::Instance().showBlackScreenExchange({this, [this] { Owner().SetActive(false); }});
}

}  // namespace torvi

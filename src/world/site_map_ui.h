#pragma once

#include <memory>
#include <vector>

#include "framework/windows/ui_message_box.h"
#include "framework/windows/ui_window.h"

namespace engine {
class Label;
class Picture;
}  // namespace engine

namespace torvi {

class Timer;

/// The window over a district: its name, the time left of the stay, the energy, and the quest panel.
class SiteMapUI : public UIWindow {
public:
    static constexpr std::string_view kTemplate = "GUI/MapUI/SiteUI";
    static constexpr std::string_view kTimeOutBox = "GUI/MessageBox/BackofTimeMsgBox";
    static constexpr std::string_view kLeaveBox = "GUI/MessageBox/SureBackMsgBox";

    static void Describe(engine::Schema<SiteMapUI>& schema);
    static std::vector<std::shared_ptr<Timer>>& timerList();

    void ShowStartTimer(int seconds);
    void ShowDownTime(int seconds, engine::Ref<engine::Object> label);
    void ShowBackMsgBox();
    void SetActiveNum(int);
    void SetActiveNum(double);
    void Back();
    void SureBack();
    void ShowQuestUI();
    void RefreshUIData();

    engine::Ref<engine::Label> siteName;
    engine::Ref<engine::Object> msgUI;
    engine::Ref<engine::Label> timerLabel;
    engine::Ref<engine::Label> activeNumLabel;
    engine::Ref<engine::Picture> activeTex;

private:
    void OnFirstFrame() override;
    /// The countdown belongs to this window: it must not open a box over a battle or a later district.
    void OnDestroy() override;
    void StopCountdown();

    std::shared_ptr<Timer> countdown_;
};

/// Asks before the district is left.
class SureBackMsgBox : public UIMessageBox {
public:
    static void Describe(engine::Schema<SureBackMsgBox>& schema);

    void Back();
    void Hide();
};

/// The stay has run out: the button leaves the district.
class BackofTimeMsgBox : public UIMessageBox {
public:
    static void Describe(engine::Schema<BackofTimeMsgBox>& schema);

    void Back();
    void SetBlurryDepth(int depth);

private:
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroy() override;

    bool leaving_ = false;
};

/// Loads the hub and opens the world map over it, then calls `then`.
void ReturnToWorldMap(engine::Callback<> then = {});

}  // namespace torvi

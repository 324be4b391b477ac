#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "framework/windows/ui_window.h"

namespace engine {
class Panel;
class Texture;
}  // namespace engine

namespace torvi {

class Timer;

/// The base of the story's windows.
class StoryWindow : public UIWindow {
public:
    void HideUI();

protected:
    /// Opens another window and closes this one.
    void GoTo(std::string_view windowPath);
    /// Null unless the resource system delivers it at once.
    static std::shared_ptr<engine::Texture> LoadPictureNow(std::string_view path);
};

/// A window that goes on by itself after a while. Its countdowns end with it.
class CountdownWindow : public StoryWindow {
protected:
    /// Counts `time` down to below zero, which takes `time` + 1 seconds.
    void StartCountdown(int time, engine::Callback<> action);

private:
    void OnDestroy() override;

    std::vector<std::shared_ptr<Timer>> timers_;
};

/// A window with a panel that opens as an empty frame, which stretches and then gives way to the panel fading in.
class UnfoldingWindow : public StoryWindow {
public:
    static void Describe(engine::Schema<UnfoldingWindow>& schema);

    engine::Ref<engine::Object> m_motionPanel;
    /// Both are shares of the remaining way per second. Every closing exchanges them.
    float m_tweenAlphaDuration = 6;
    float m_tweenScaleDuration = 5;

protected:
    /// Opens or closes the panel, in place of the motion before. Closing twice in a row does nothing.
    void MotionState(bool Open);
    bool IsClosing() const { return closing_; }

private:
    virtual engine::Panel& UnfoldingPanel() = 0;
    virtual void OnFoldedAway() = 0;

    engine::Task Unfold();
    engine::Task Fold();
    void StretchFrame(engine::Vec3 target);
    void FadePanel(float target);

    engine::TaskHandle motion_;
    bool closing_ = false;
};

}  // namespace torvi

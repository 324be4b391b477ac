/*
 * Holds what the story's windows share: closing and switching, countdowns that act once, and a
 * panel that unfolds from a flat frame. The unfolding runs as a task, one step a frame, and a new
 * motion replaces the one under way.
 */
#include "story/windows/story_window.h"

#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/ui/panel.h"
#include "framework/resources/resource_system.h"
#include "framework/timers/timer.h"
#include "framework/windows/ui_system.h"

namespace torvi {
namespace {

constexpr engine::Vec3 kOpenFrame{1, 1, 1};
// Differs from the open frame only in y, so the frame opens and closes by height.
constexpr engine::Vec3 kFlatFrame{1, 0, 1};

}  // namespace

void StoryWindow::HideUI() {
    UISystem::Instance().DestroyWindow(this);
}

void StoryWindow::GoTo(std::string_view windowPath) {
    UISystem::Instance().CreateWindow(windowPath);
    HideUI();
}

std::shared_ptr<engine::Texture> StoryWindow::LoadPictureNow(std::string_view path) {
    // The callback shares this holder, so a delivery after the return still writes to live memory;
    // the caller has got null by then.
    const auto delivered = std::make_shared<std::shared_ptr<engine::Asset>>();
    ResourceSystem::Load(path, [delivered](std::shared_ptr<engine::Asset> asset) { *delivered = std::move(asset); });
    return std::dynamic_pointer_cast<engine::Texture>(*delivered);
}

void CountdownWindow::StartCountdown(int time, engine::Callback<> action) {
    // A timer fires once less than its repeat count.
    const std::shared_ptr<Timer> timer = TimerController::Instance().CreateFixedTimer(1, time + 2);
    // With `time` 4 the ticks leave 3, 2, 1, 0 and -1, so the action runs on the fifth. The timer
    // is deleted first, because the action may close the window.
    timer->CreateTimerEventListener([left = time, action](Timer& self) mutable {
        if (--left >= 0) return;
        TimerController::Instance().DeleteTimer(self);
        engine::LogInfo("倒计时完成,加载战斗场景");
        action();
    });
    timer->Start();
    timers_.push_back(timer);
}

// Actions are often bound to the window, so no timer may outlive it. Finished timers are still in
// the list and are deleted again here.
void CountdownWindow::OnDestroy() {
    for (const std::shared_ptr<Timer>& timer : timers_) TimerController::Instance().DeleteTimer(*timer);
}

void UnfoldingWindow::Describe(engine::Schema<UnfoldingWindow>& schema) {
    schema.Optional("m_motionPanel", &UnfoldingWindow::m_motionPanel)
        .Optional("m_tweenAlphaDuration", &UnfoldingWindow::m_tweenAlphaDuration)
        .Optional("m_tweenScaleDuration", &UnfoldingWindow::m_tweenScaleDuration);
}

void UnfoldingWindow::MotionState(bool Open) {
    // Opening twice restarts the motion, while a second closing must not, as Fold would swap the
    // two rates again.
    if (std::exchange(closing_, !Open) && !Open) return;
    motion_.Stop();
    motion_ = Run(Open ? Unfold() : Fold());
}

engine::Task UnfoldingWindow::Unfold() {
    constexpr float kHandOverHeight = 0.7f;
    constexpr float kOpenAlpha = 0.9f;
    m_motionPanel->SetLocalScale(kFlatFrame);
    m_motionPanel->SetActive(true);
    UnfoldingPanel().SetAlpha(0);
    for (bool fading = false; UnfoldingPanel().Alpha() < kOpenAlpha;) {
        StretchFrame(kOpenFrame);
        if (fading) FadePanel(1);
        co_await engine::EndOfFrame();
        // From this height on the frame is hidden and the panel fades in. The motion ends at alpha
        // 0.9, since easing by shares only creeps towards 1.
        fading = m_motionPanel->LocalScale().y >= kHandOverHeight;
        m_motionPanel->SetActive(!fading);
    }
}

engine::Task UnfoldingWindow::Fold() {
    constexpr float kHandOverAlpha = 0.4f;
    constexpr float kClosedHeight = 0.1f;
    m_motionPanel->SetLocalScale(kOpenFrame);
    UnfoldingPanel().SetAlpha(1);
    std::swap(m_tweenAlphaDuration, m_tweenScaleDuration);
    for (bool shrinking = false; m_motionPanel->LocalScale().y > kClosedHeight;) {
        FadePanel(0);
        if (shrinking) StretchFrame(kFlatFrame);
        co_await engine::EndOfFrame();
        shrinking = UnfoldingPanel().Alpha() <= kHandOverAlpha;
        m_motionPanel->SetActive(shrinking);
    }
    // Reached only by a fold that runs to its end; reopening midway stops the task before this
    // call.
    OnFoldedAway();
}

void UnfoldingWindow::StretchFrame(engine::Vec3 target) {
    // At rate 5 and a frame of 0.02 s, the frame covers a tenth of the way still left.
    const float share = m_tweenScaleDuration * engine::Time().Delta();
    m_motionPanel->SetLocalScale(engine::Lerp(m_motionPanel->LocalScale(), target, share));
}

void UnfoldingWindow::FadePanel(float target) {
    engine::Panel& panel = UnfoldingPanel();
    panel.SetAlpha(engine::Lerp(panel.Alpha(), target, m_tweenAlphaDuration * engine::Time().Delta()));
}

}  // namespace torvi

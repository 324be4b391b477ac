/*
 * Shows progress as dots that light up in turn and as a bar cut or scaled to a value. Both read
 * their layout on the first frame and update themselves every frame after it.
 */
#include "framework/widgets/progress_marks.h"

#include "engine/scene/scene.h"
#include "engine/ui/grid.h"
#include "engine/ui/panel.h"
#include "engine/ui/sprite.h"

namespace torvi {

void RollingDots::Describe(engine::Schema<RollingDots>& schema) {
    schema.Optional("m_fInterval", &RollingDots::m_fInterval)
        .Operation("StartRoll", &RollingDots::StartRoll)
        .Operation("StopRoll", &RollingDots::StopRoll);
}

void RollingDots::OnFirstFrame() {
    dots_ = GetInChildren<engine::Grid>()->Owner().Children();
    // This also ends a roll started before the first frame, so StartRoll has to come later.
    StopRoll();
    lastStep_ = engine::Time().Real();
}

void RollingDots::StartRoll() {
    index_ = 0;
    rolling_ = true;
}

void RollingDots::StopRoll() {
    rolling_ = false;
    HideDots();
}

void RollingDots::HideDots() {
    index_ = 0;
    for (const engine::Ref<engine::Object>& dot : dots_) dot->SetActive(false);
}

void RollingDots::OnFrame() {
    if (!rolling_ || dots_.empty() || engine::Time().Real() - lastStep_ < m_fInterval) return;
    lastStep_ = engine::Time().Real();
    // Hiding takes a step of its own: three dots at 0.5 s make a cycle of four steps, or about 2
    // s.
    index_ < dots_.size() ? dots_[index_++]->SetActive(true) : HideDots();
}

void SlicedProgressBar::Describe(engine::Schema<SlicedProgressBar>& schema) {
    schema.Optional("value", &SlicedProgressBar::value).Required("foreground", &SlicedProgressBar::foreground);
}

void SlicedProgressBar::OnFirstFrame() {
    // A window's own panel does not clip, and is not the bar's to hide.
    if (const auto panel = foreground->GetInParents<engine::Panel>(); panel && panel->Clips()) clip_ = panel;
    fullScale_ = foreground->Owner().LocalScale();
}

void SlicedProgressBar::OnFrame() {
    constexpr float kClipHeight = 1024;
    value = engine::Clamp01(value);
    (clip_ ? clip_->Owner() : foreground->Owner()).SetActive(value > 0);
    // At zero the bar is only hidden; its last clip range or scale stays.
    if (value == 0) return;

    foreground->Owner().SetActive(true);
    const float length = fullScale_.x * value;
    if (clip_) {
        // The range is centre and size, so half the length as centre keeps the left edge at 0: a
        // full length of 200 at 0.25 gives centre 25 and width 50.
        clip_->SetClipRange({length / 2, 0, length, kClipHeight});
    } else {
        foreground->Owner().SetLocalScale({length, fullScale_.y, fullScale_.z});
    }
}

}  // namespace torvi

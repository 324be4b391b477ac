/*
 * Rolls a label's number towards a target and recolours it on each redraw. SetCurrent jumps, while
 * StepTo only records target, span and start time, and OnFrame moves the number until the time is
 * up. After SetUnknown, jumps and steps are ignored.
 */
#include "framework/widgets/tween_number.h"

#include "engine/scene/scene.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"

namespace torvi {

void TweenNumber::Describe(engine::Schema<TweenNumber>& schema) {
    schema.Optional("m_strPrefix", &TweenNumber::m_strPrefix)
        .Optional("m_strSufix", &TweenNumber::m_strSufix)
        .Optional("m_pobjProgressBar", &TweenNumber::m_pobjProgressBar)
        .Optional("m_colorOver", &TweenNumber::m_colorOver)
        .Optional("m_colorLow", &TweenNumber::m_colorLow)
        .Optional("m_colorDanger", &TweenNumber::m_colorDanger);
}

bool TweenNumber::Init() {
    // The early return keeps baseColor_ the label's own colour; read again later, it could be one
    // that Redraw had set.
    if (label_) return true;
    label_ = Get<engine::Label>();
    if (label_) {
        baseColor_ = label_->GetColor();
    } else {
        RemoveAtFrameEnd();
    }
    return static_cast<bool>(label_);
}

void TweenNumber::SetMax(int max) {
    if (Init()) MaxValue = max;
}

void TweenNumber::SetCurrent(int curr) {
    if (!Init() || unknown_) return;
    stepping_ = false;
    CurrentValue = StepValue = curr;
    Redraw();
}

void TweenNumber::StepTo(int to, float time, engine::Callback<> callback) {
    if (!Init() || unknown_ || to == CurrentValue) return;
    if (callback) callbacks_.push_back(std::move(callback));
    stepping_ = true;
    CurrentValue = to;
    totalTime_ = time;
    // Widened first, since the difference of two ints can overflow an int.
    amplitude_ = std::int64_t{to} - StepValue;
    startTime_ = engine::Time().Game();
}

void TweenNumber::SetUnknown() {
    if (!Init()) return;
    unknown_ = true;
    stepping_ = false;
    MaxValue = CurrentValue = 1;
    label_->SetText(m_strPrefix + "?????");
    if (m_pobjProgressBar) m_pobjProgressBar->SetFillAmount(1);
}

void TweenNumber::OnFrame() {
    if (!stepping_) return;
    const float elapsed = engine::Time().Game() - startTime_;
    stepping_ = elapsed < totalTime_;
    // From 100 to 200 in 2 seconds, 0.5 seconds cover 25, which gives 200 + 25 - 100 = 125. The
    // last frame covers the whole amplitude and so lands exactly on the target; a time of 0 goes
    // straight there without dividing.
    const auto covered = stepping_ ? static_cast<std::int64_t>(elapsed * amplitude_ / totalTime_) : amplitude_;
    StepValue = static_cast<int>(CurrentValue + covered - amplitude_);
    Redraw();
    if (stepping_) return;
    // The list is emptied first, so a callback may call StepTo and queue another without
    // disturbing this loop.
    for (const engine::Callback<>& callback : std::exchange(callbacks_, {})) callback();
}

void TweenNumber::Redraw() {
    constexpr float kDanger = 0.15f, kLow = 0.3f;
    // Without a maximum this is infinite, or for 0 not a number, which fails every test and so keeps the base colour.
    const float ratio = static_cast<float>(StepValue) / static_cast<float>(MaxValue);
    // The order matters: 20 of 200 is also under the low mark, but meets the danger test first.
    label_->SetColor(ratio <= kDanger ? m_colorDanger
                     : ratio <= kLow  ? m_colorLow
                     : ratio > 1      ? m_colorOver
                                      : baseColor_);
    label_->SetText(m_strPrefix + std::to_string(StepValue) + m_strSufix);
    if (m_pobjProgressBar && MaxValue != 0) m_pobjProgressBar->SetFillAmount(ratio);
}

}  // namespace torvi

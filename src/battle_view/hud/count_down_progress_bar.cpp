/*
 * Counts down from countDownSecond in fixed steps and shows the rest as a gauge and a digit
 * sprite. show() plays the opening, whose end sets startCountDown; from then on OnPhysicsStep
 * drives updateCountDown until time is up, then calls hide() and onFinished. Opening and closing
 * share one DynamicUI, so both methods first deal with what it is still playing.
 */
#include "battle_view/hud/count_down_progress_bar.h"

#include "battle_view/hud/widget_effects.h"
#include "engine/scene/scene.h"
#include "engine/ui/sprite.h"
#include "framework/widgets/dynamic_ui.h"

namespace torvi {

void CountDownProgressBar::Describe(engine::Schema<CountDownProgressBar>& schema) {
    schema.Required("bar", &CountDownProgressBar::bar)
        .Required("CountDownSecond", &CountDownProgressBar::CountDownSecond)
        .Required("countDownSecond_visual", &CountDownProgressBar::countDownSecond_visual);
}

void CountDownProgressBar::OnFirstFrame() {
    countDownSecond_visual->Owner().SetActive(false);
    // A forward animation at this point means that show() has woken the object, and hiding it now
    // would undo that.
    const bool wokenByShow = Get<DynamicUI>()->PlayStatus() == DynamicUI::kForward;
    if (!wokenByShow) hide();
}

void CountDownProgressBar::resetCountDown() {
    CountDownSecond->SetSpriteName(std::to_string(countDownSecond));
    countDownSecond_visual->SetSpriteName(CountDownSecond->SpriteName());
    bar->SetFillAmount(1);
}

void CountDownProgressBar::show() {
    Owner().SetActive(true);
    currentCountDown = static_cast<float>(countDownSecond);
    countedDown_ = {};
    resetCountDown();
    DynamicUI& animation = StoppedAnimation(*this);
    animation.setAlpha(0);
    animation.play({this, [this] { startCountDown = true; }});
}

void CountDownProgressBar::hide() {
    startCountDown = false;
    DynamicUI& animation = *Get<DynamicUI>();
    // An opening that ran on would start the count after all.
    if (animation.PlayStatus() == DynamicUI::kForward) animation.resetStatus();
    animation.reverse({this, [this] { Owner().SetActive(false); }});
}

void CountDownProgressBar::OnPhysicsStep() {
    if (!startCountDown || isPause) return;
    currentCountDown = static_cast<float>(countDownSecond) - (++countedDown_).Seconds();
    if (currentCountDown > 0) return updateCountDown(currentCountDown);
    // hide() clears startCountDown, so the end is reported once per count. The listener runs last,
    // so a show() made from it is not hidden again.
    hide();
    onFinished();
}

void CountDownProgressBar::updateCountDown(float cd) {
    StoppedAnimation(*this).setAlpha(1);
    // Rounds up: with 5 seconds the digit stays 5 from 4.98 down to just above 4, and becomes 4 at
    // exactly 4.0.
    std::string digit = std::to_string(engine::CeilToInt(cd));
    if (CountDownSecond->SpriteName() != digit) {
        countDownSecond_visual->Owner().SetActive(true);
        // The outgoing digit has to be copied before the next line overwrites it.
        countDownSecond_visual->SetSpriteName(CountDownSecond->SpriteName());
        CountDownSecond->SetSpriteName(std::move(digit));
        DynamicUI& flight = StoppedAnimation(*countDownSecond_visual);
        flight.setAlpha(1);
        flight.play();
    }
    bar->SetFillAmount(BarRatio(cd, countDownSecond));
}

}  // namespace torvi

#pragma once

#include "engine/core/clock.h"
#include "engine/scene/object.h"

namespace engine {
class Sprite;
}

namespace torvi {

/// The turn countdown, on a gauge and a digit. It starts to count once its opening animation has played.
class CountDownProgressBar : public engine::Component {
public:
    using CountDownFinished = engine::Callback<>;

    static void Describe(engine::Schema<CountDownProgressBar>& schema);

    void show();
    void hide();
    void resetCountDown();
    /// Shows that many seconds left.
    void updateCountDown(float cd);

    engine::Ref<engine::Sprite> bar;
    engine::Ref<engine::Sprite> CountDownSecond;
    /// Flies off with the old digit.
    engine::Ref<engine::Sprite> countDownSecond_visual;
    float duration = 0.8f;
    float showDuration = 1;
    bool startCountDown = false;
    int countDownSecond = 5;
    float currentCountDown = 0;
    /// Since the count began, so that the seconds left fall on whole steps.
    engine::FixedTime countedDown_;
    CountDownFinished onFinished;
    bool isPause = false;

private:
    void OnFirstFrame() override;
    void OnPhysicsStep() override;
};

}  // namespace torvi

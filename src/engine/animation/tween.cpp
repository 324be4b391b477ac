/*
 * Drives tweens through a system that advances the enabled ones on each animate step. `Advance`
 * turns elapsed time into progress, and `SetProgress` passes that through the easing and the
 * optional curve to `Apply`, which writes the value. Enabling and disabling a tween adds it to the
 * system's set and removes it.
 */
#include "engine/animation/tween.h"

#include "engine/core/system.h"
#include "engine/scene/active_set.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

class TweenSystem : public System {
public:
    TweenSystem() : System(SystemOrder::Tweens) {}

    void OnAnimate() override {
        playing.ForEach([](Tween& tween) { tween.Advance(); });
    }

    ActiveSet<Tween> playing;
};

float Eased(Tween::Ease ease, float t) {
    constexpr float kOvershoot = 1.7f;
    const float left = 1 - t;
    switch (ease) {
        case Tween::Ease::Linear: break;
        case Tween::Ease::In: return t * t;
        case Tween::Ease::Out: return 1 - left * left;
        case Tween::Ease::InOut: return SmoothStep(t);
        // Half way, `left` is 0.5 and the result 1 + 0.25 * (1.7 - 1.35) = 1.0875, past the
        // target. It returns to 1 at the end.
        case Tween::Ease::Back: return t > 0 ? 1 + left * left * (kOvershoot - (kOvershoot + 1) * left) : 0;
    }
    return t;
}

}  // namespace

std::array<EnumName<Tween::Repeat>, 3> EnumNames(Tween::Repeat) {
    using enum Tween::Repeat;
    return {{{"Once", Once}, {"Loop", Loop}, {"PingPong", PingPong}}};
}

std::array<EnumName<Tween::Ease>, 5> EnumNames(Tween::Ease) {
    using enum Tween::Ease;
    return {{{"Linear", Linear}, {"In", In}, {"Out", Out}, {"InOut", InOut}, {"Back", Back}}};
}

void Tween::Describe(Schema<Tween>& schema) {
    schema.Optional("duration", &Tween::duration)
        .Optional("delay", &Tween::delay)
        .Optional("repeat", &Tween::repeat)
        .Optional("ease", &Tween::ease)
        .Optional("curve", &Tween::curve)
        .Optional("realTime", &Tween::realTime)
        .Optional("progress", &Tween::progress_)
        .Optional("onFinished", &Tween::onFinished)
        .Operation("PlayForward", &Tween::PlayForward)
        .Operation("PlayReverse", &Tween::PlayReverse);
}

void Tween::Play(bool forward) {
    forward_ = forward;
    paused_ = false;
    // `forward_` is already set, so the reset goes to the start of the new direction. It also
    // writes the value at once.
    if (progress_ == (forward ? 1 : 0) && EndsChanged()) ResetToBeginning();
    SetEnabled(true);
}

void Tween::SetProgress(float progress) {
    progress_ = Clamp01(progress);
    const float eased = Eased(ease, progress_);
    Apply(curve.IsEmpty() ? eased : curve.Evaluate(eased));
}

void Tween::Stop() {
    onFinished.Clear();
    SetEnabled(false);
}

void Tween::Restart(float seconds) {
    duration = seconds;
    delay = progress_ = waited_ = 0;
    repeat = Repeat::Once;
    ease = Ease::Linear;
    curve = {};
    onFinished.Clear();
    forward_ = true;
    paused_ = false;
    SetEnabled(true);
}

void Tween::Advance() {
    if (paused_) return;
    float seconds = realTime ? Time().RealDelta() : Time().Delta();
    if (waited_ < delay) {
        waited_ += seconds;
        // What the frame has left after the delay counts as movement: with a delay of 0.5, 0.45
        // waited and a frame of 0.1, the tween moves on by 0.05.
        seconds = waited_ - delay;
        if (seconds < 0) return SetProgress(progress_);
    }

    // Counted from the end that the present direction starts at.
    float travelled = (forward_ ? progress_ : 1 - progress_) + (duration > 0 ? seconds / duration : 1);
    const bool arrived = travelled >= 1;
    if (arrived && repeat != Repeat::Once) {
        // Each whole length is one turn: 1.3 turns round and goes on at 0.3 from the other end,
        // while 2.3 turns twice and keeps its direction.
        if (repeat == Repeat::PingPong && FloorToInt(travelled) % 2 == 1) forward_ = !forward_;
        travelled = engine::Repeat(travelled, 1);
    }
    SetProgress(forward_ ? travelled : 1 - travelled);
    if (arrived && repeat == Repeat::Once) {
        // Disabling comes first, so a handler that starts the tween again is not undone.
        SetEnabled(false);
        onFinished.Raise(*this);
    }
}

void Tween::OnEnable() {
    waited_ = 0;
    Shared<TweenSystem>().playing.Add(this);
}

void Tween::OnDisable() {
    Shared<TweenSystem>().playing.Remove(this);
}

}  // namespace engine

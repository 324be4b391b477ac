#pragma once

#include <array>

#include "engine/core/curve.h"
#include "engine/scene/event.h"
#include "engine/scene/fields.h"
#include "engine/scene/object.h"

namespace engine {

/// Moves one property of its object between two values. It plays while it is enabled, so a template's tween starts by
/// itself unless it says `"enabled": false`, and it disables itself when it arrives.
class Tween : public Component {
public:
    enum class Repeat { Once, Loop, PingPong };
    /// `Back` overshoots a little and settles.
    enum class Ease { Linear, In, Out, InOut, Back };

    static void Describe(Schema<Tween>& schema);

    /// Goes on from the present point, after `delay`. At the far end it only finishes again, unless its two values
    /// were changed since it last ran: then it runs anew.
    void Play(bool forward);
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    /// Jumps to where the present direction starts, without starting or stopping it.
    void ResetToBeginning() { SetProgress(forward_ ? 0.0f : 1.0f); }
    /// Jumps to a point between `from` (0) and `to` (1).
    void SetProgress(float progress);
    float Progress() const { return progress_; }
    bool IsForward() const { return forward_; }

    /// Holds a running tween where it is. Starting it again lifts the pause.
    void SetPaused(bool paused) { paused_ = paused; }
    /// Stops where it is and drops the finish handlers.
    void Stop();

    /// For the tween system.
    void Advance();

    float duration = 1;
    float delay = 0;
    Repeat repeat = Repeat::Once;
    Ease ease = Ease::Linear;
    /// When it has keys, it maps the eased progress to the share of the way.
    Curve curve;
    /// False follows the time scale.
    bool realTime = true;
    /// Raised after it has disabled itself, and never inside the call that starts it.
    Event onFinished;

protected:
    /// Plays once from the beginning, straight and without delay. The earlier finish handlers are dropped.
    void Restart(float seconds);

private:
    /// Writes the value at `share` of the way, which an easing may take beyond 0 and 1.
    virtual void Apply(float share) = 0;
    /// Whether `from` or `to` differ from those that `Apply` last used.
    virtual bool EndsChanged() const = 0;

    void OnEnable() override;
    void OnDisable() override;

    float progress_ = 0;
    float waited_ = 0;
    bool forward_ = true;
    bool paused_ = false;
};

std::array<EnumName<Tween::Repeat>, 3> EnumNames(Tween::Repeat);
std::array<EnumName<Tween::Ease>, 5> EnumNames(Tween::Ease);

/// A tween of one kind of value. `Kind` is the concrete class, which supplies `Value()` and `SetValue(value)`.
template <class Kind, class T>
class TweenOf : public Tween {
public:
    /// Starts the object's one tween of this kind, adding it if need be, from the present value to `target`.
    static Ref<Kind> Begin(const Ref<Object>& object, float seconds, T target) {
        const Ref<Kind> tween = object->template GetOrAdd<Kind>();
        tween->StartTowards(seconds, target);
        return tween;
    }

    void StartTowards(float seconds, T target) {
        from = static_cast<Kind*>(this)->Value();
        to = target;
        Restart(seconds);
    }

    T from{};
    T to{};

private:
    void Apply(float share) override {
        applied_.emplace(from, to);
        if constexpr (std::same_as<T, Color>) {
            static_cast<Kind*>(this)->SetValue(Lerp(from, to, share));
        } else {
            static_cast<Kind*>(this)->SetValue(share == 1 ? to : from + (to - from) * share);
        }
    }
    bool EndsChanged() const override { return applied_ && *applied_ != std::pair(from, to); }

    std::optional<std::pair<T, T>> applied_;
};

}  // namespace engine

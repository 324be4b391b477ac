// How an animator moves through time: states, cross-fades, clip events and the calls to behaviours.

#include "engine/animation/animator.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

/// A behaviour that asks for a step on every entry would otherwise never let go.
constexpr int kMostStepsInOneCall = 8;
/// A loop that is passed more often than this within one step fires its events only this often.
constexpr int kMostPassesInOneStep = 4;

}  // namespace

void Animator::Advance(float seconds) {
    if (!Owner().IsActive() || Prepared().states.empty()) return;
    // A call from inside a step only adds its seconds here, and the loop that is already running
    // takes them up: `Advance(0)` and `Advance(0.1)` from one handler make one more step of 0.1.
    deferredSeconds_ = deferredSeconds_.value_or(0) + seconds;
    if (stepping_) return;

    stepping_ = true;
    // What is still deferred at the limit stays for the next call.
    for (int steps = 0; deferredSeconds_ && steps < kMostStepsInOneCall; ++steps) {
        Guarded([this] { Step(*std::exchange(deferredSeconds_, std::nullopt)); });
    }
    stepping_ = false;
    // `OnDisable` leaves the playback alone during a step, because `Step` still reads `current_`
    // after its calls to handlers.
    if (!Owner().IsActive()) current_ = next_ = std::nullopt;
}

void Animator::Step(float seconds) {
    if (!mixer_.HasRoot()) mixer_ = PoseMixer(&Owner());
    if (requested_) {
        SwitchTo(*std::exchange(requested_, std::nullopt), 0);
    } else if (!current_) {
        SwitchTo({machine_->firstState}, 0);
    }

    const int speedParameter = Controller().speedParameter;
    const double factor = speedParameter == AnimatorController::kNone ? 1 : machine_->parameters[speedParameter];
    const float played = seconds * speed * static_cast<float>(factor);
    // Copied before time moves, since `FireEvents` needs the old time and `fresh`. In a cross-fade
    // this is the incoming state, so the outgoing one fires no events.
    const Playback before = Live();
    MoveOn(*current_, played);
    if (next_) {
        MoveOn(*next_, played);
        // A fade takes its own time whatever the states' speed, but stands still with them.
        if (played != 0) fadeElapsed_ += seconds;
        if (fadeElapsed_ >= fadeDuration_) current_ = std::exchange(next_, std::nullopt);
    }
    FireEvents(before, Live().time);
    Notify(&StateBehaviour::OnStateUpdate, Live());

    // Waits out a cross-fade and a pending `Play`. The state entered here stands at time 0 until
    // the next step, which also fires its events at 0.
    if (!next_ && !requested_) {
        if (const auto* transition = TakeTransition()) SwitchTo({transition->target}, transition->duration);
    }
    if (!IsAlive()) return;
    if (next_) {
        mixer_.Blend(SampleOf(*current_), SampleOf(*next_), SmoothStep(fadeElapsed_ / fadeDuration_));
    } else {
        mixer_.Show(SampleOf(*current_));
    }
}

void Animator::SwitchTo(Playback playback, float fadeSeconds) {
    if (current_) {
        // During a fade the incoming state becomes the outgoing one, and the former outgoing state
        // drops out at once. `next_` is set even for a cut, so exit hooks can ask where it leads.
        current_ = Live();
        next_ = playback;
        Notify(&StateBehaviour::OnStateExit, *current_);
    }
    fadeDuration_ = fadeSeconds;
    fadeElapsed_ = 0;
    if (fadeSeconds == 0) {
        current_ = playback;
        next_.reset();
    }
    Notify(&StateBehaviour::OnStateEnter, playback);
}

void Animator::MoveOn(Playback& playback, float seconds) const {
    const std::shared_ptr<AnimationClip>& clip = machine_->states[playback.state].clip;
    // Time counts passes, not seconds: 0.5 s at speed 2 in a clip of 4 s adds 0.25. It is not
    // wrapped, so it grows past 1.
    playback.time += seconds * Controller().states[playback.state].speed / (clip ? clip->Length() : 1);
    playback.fresh = false;
}

void Animator::FireEvents(Playback before, double now) {
    const BoundState& state = machine_->states[before.state];
    if (!state.clip || state.clip->Events().empty()) return;

    // Gathered first, because a handler may rewrite the clip's events.
    std::vector<AnimationEvent> due;
    const double lastPass = state.loops ? std::floor(now) : 0;
    const double firstPass = state.loops ? std::max(std::floor(before.time), lastPass - kMostPassesInOneStep) : 0;
    for (int pass = 0; pass <= TruncateToInt(lastPass - firstPass); ++pass) {
        for (const AnimationEvent& event : state.clip->Events()) {
            // An event is due after the old time and up to the new one. In a looping clip of 2 s,
            // an event at 0.5 s lies at 0.25 and 1.25, and a step from 0.9 to 1.3 fires only the
            // second. Playing backwards fires none.
            const double at = firstPass + pass + event.time / state.clip->Length();
            if (at <= now && (at > before.time || (before.fresh && at == before.time))) due.push_back(event);
        }
    }
    for (AnimationEvent& event : due) {
        event.clip = state.clip;
        if (IsAlive()) Owner().Send(event.functionName, {.value = event.stringParameter, .payload = event});
    }
}

const AnimatorController::Transition* Animator::TakeTransition() {
    const AnimatorController& controller = Controller();
    std::vector<double>& values = machine_->parameters;
    for (const auto* candidates : {&controller.anyStateTransitions, &controller.states[current_->state].transitions}) {
        for (const AnimatorController::Transition& transition : *candidates) {
            // Time keeps growing over the passes, so an exit time of 0.9 is also met at 1.2.
            if (transition.exitTime && current_->time < *transition.exitTime) continue;
            if (!transition.fromItself && transition.target == current_->state) continue;
            const auto holds = [&](const auto& condition) { return condition.HoldsFor(values[condition.parameter]); };
            if (!std::ranges::all_of(transition.conditions, holds)) continue;

            // Triggers are used up only once all conditions hold, so a transition that fails
            // leaves them set for another.
            for (const auto& condition : transition.conditions) {
                if (controller.parameters[condition.parameter].isTrigger) values[condition.parameter] = 0;
            }
            return &transition;
        }
    }
    return nullptr;
}

void Animator::Notify(Hook hook, Playback playback) {
    for (const std::unique_ptr<StateBehaviour>& behaviour : machine_->states[playback.state].behaviours) {
        if (IsAlive() && Owner().IsActive()) Guarded([&] { (*behaviour.*hook)(*this, InfoOf(playback)); });
    }
}

PoseMixer::Sample Animator::SampleOf(const Playback& playback) const {
    const BoundState& state = machine_->states[playback.state];
    // A loop at 2.25 in a clip of 4 s samples 1 s; without looping, 1.5 gives 6 s, past the clip's
    // end.
    const double share = state.loops ? playback.time - std::floor(playback.time) : playback.time;
    return {state.clip, state.clip ? static_cast<float>(share) * state.clip->Length() : 0};
}

}  // namespace engine

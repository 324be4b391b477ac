/*
 * Binds an animator to its controller and clips, and serves its parameters, state queries and
 * requests to play. `Prepared` builds the machine once, on first need, and the calls that use
 * states or parameters go through it or `Controller` before they touch `machine_`. The machine's
 * lists run parallel to the controller's, so one index serves both. Once a frame the system
 * advances the running animators, and `OnDisable` decides whether the playback outlives being
 * switched off.
 */
#include "engine/animation/animator.h"

#include "engine/assets/model.h"
#include "engine/core/system.h"
#include "engine/core/text.h"
#include "engine/scene/active_set.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

class AnimatorSystem : public System {
public:
    AnimatorSystem() : System(SystemOrder::Animators) {}

    void OnAnimate() override {
        running.ForEach([seconds = Time().Delta()](Animator& animator) { animator.Advance(seconds); });
    }

    ActiveSet<Animator> running;
};

}  // namespace

void Animator::Describe(Schema<Animator>& schema) {
    schema.Optional("controller", &Animator::controller_)
        .Optional("model", &Animator::model_)
        .Optional("clips", &Animator::clips_)
        .Optional("play", &Animator::play_)
        .Optional("speed", &Animator::speed)
        .Check(&Animator::CheckClips);
}

void Animator::ClipField::Read(const Json& json, Object* owner) {
    if (json.IsString()) return ReadValue(clip, json);
    // Keys written in place make a clip named after the owner, so a controller's state finds it
    // under that object's name.
    clip = std::make_shared<AnimationClip>(owner->Name(), json);
}

void Animator::CheckClips() const {
    if (!play_.empty() && !HasState(play_)) throw Error("there is no state or clip \"{}\" to play", Excerpt(play_));
    for (const ClipField& field : clips_) {
        for (const AnimationTrack& track : Require(field.clip, "a clip").Tracks()) {
            if (!Owner().Find(track.path))
                throw Error("a clip moves \"{}\", which does not exist", Excerpt(track.path));
        }
    }
}

void Animator::OnEnable() {
    Shared<AnimatorSystem>().running.Add(this);
}

// Switching off the component alone keeps the playback, which later goes on from the same time.
// When the object itself is inactive the playback is dropped, and the next step enters a state
// afresh.
void Animator::OnDisable() {
    Shared<AnimatorSystem>().running.Remove(this);
    // Inside a step the playback is in use, and `Advance` does this when the step is over.
    if (!Owner().IsActive() && !stepping_) current_ = next_ = std::nullopt;
}

std::vector<std::shared_ptr<AnimationClip>> Animator::AvailableClips() const {
    std::vector<std::shared_ptr<AnimationClip>> clips;
    // Listed clips come before the model's, so `Prepared`, which takes the first match, prefers a
    // listed clip of the same name.
    for (const ClipField& field : clips_) clips.push_back(field.clip);
    if (model_) std::ranges::copy(AnimationClip::OfModel(*model_), std::back_inserter(clips));
    return clips;
}

Animator::Machine& Animator::Prepared() const {
    if (machine_) return *machine_;

    const std::vector<std::shared_ptr<AnimationClip>> clips = AvailableClips();
    Machine machine;
    machine.controller = controller_;
    if (!controller_) {
        std::vector<std::string> names;
        for (const auto& clip : clips) names.emplace_back(clip->Name());
        machine.controller = std::make_shared<AnimatorController>(names);
    }
    for (const auto& parameter : machine.controller->parameters) machine.parameters.push_back(parameter.initial);
    for (const AnimatorController::State& state : machine.controller->states) {
        BoundState& bound = machine.states.emplace_back();
        const auto clip = std::ranges::find(clips, state.clip, &AnimationClip::Name);
        if (clip != clips.end()) bound.clip = *clip;
        // The state's own setting wins, even a false over a looping clip. Without one the clip
        // decides, and a state without a clip does not loop.
        bound.loops = state.loop.value_or(bound.clip && bound.clip->Loops());
        for (const std::string& name : state.behaviours.Keys()) {
            bound.behaviours.push_back(Shared<StateBehaviours>().Create(name, state.behaviours[name]));
        }
    }
    // When no state has the name, `FindState` gives -1 and the maximum makes it 0, the first
    // state. Without states 0 is no valid index, so `Advance` and `CurrentState` test for that.
    machine.firstState = std::max(machine.controller->FindState(play_), 0);
    return machine_.emplace(std::move(machine));
}

double Animator::Read(std::string_view name) const {
    // `Controller` must run before `machine_` is read, because it builds the machine if there is
    // none yet.
    const int index = Controller().FindParameter(name);
    return index == AnimatorController::kNone ? 0 : machine_->parameters[index];
}

void Animator::Write(std::string_view name, double value) {
    const int index = Controller().FindParameter(name);
    if (index != AnimatorController::kNone) machine_->parameters[index] = value;
}

void Animator::ResetTriggers() {
    for (const auto& parameter : Controller().parameters) {
        if (parameter.isTrigger) ResetTrigger(parameter.name);
    }
}

StateInfo Animator::InfoOf(const Playback& playback) const {
    const AnimatorController::State& state = Controller().states[playback.state];
    // The time counts whole passes: in a loop, 2.25 is a quarter into the third pass.
    return {state.name, state.tag, NameHash(state.name), static_cast<float>(playback.time),
            machine_->states[playback.state].clip.get()};
}

StateInfo Animator::CurrentState() const {
    if (current_) return InfoOf(*current_);
    return Prepared().states.empty() ? StateInfo{} : InfoOf({machine_->firstState});
}

StateInfo Animator::NextState() const {
    return next_ ? InfoOf(*next_) : StateInfo{};
}

bool Animator::HasState(std::string_view name) const {
    return Controller().FindState(name) != AnimatorController::kNone;
}

void Animator::Play(std::string_view state, float normalizedTime) {
    if (!HasState(state)) return LogWarning("{}: the animator has no state \"{}\"", Owner().Path(), Excerpt(state));
    // A later call before the next step replaces this one; `Step` takes the request and clears it.
    requested_ = {Controller().FindState(state), normalizedTime};
}

std::vector<std::shared_ptr<AnimationClip>> Animator::Clips() const {
    std::vector<std::shared_ptr<AnimationClip>> clips;
    for (const BoundState& state : Prepared().states) {
        if (state.clip && std::ranges::count(clips, state.clip) == 0) clips.push_back(state.clip);
    }
    return clips;
}

std::shared_ptr<AnimationClip> Animator::FindClip(std::string_view name) const {
    for (const BoundState& state : Prepared().states) {
        if (state.clip && state.clip->Name() == name) return state.clip;
    }
    return nullptr;
}

}  // namespace engine

#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/animation/pose_mixer.h"
#include "engine/animation/state_behaviour.h"

namespace engine {

/// Plays clips on its object's tree, led by a controller. Without one it simply plays its first clip, or the one named
/// in `play`, which is all that scenery and effects need.
///
/// It steps once a frame in game time, after the per-frame calls. States change only inside a step, never inside the
/// call that asks for it. Parameters can be used at any time and outlast deactivation; the state starts over after it.
class Animator : public Component {
public:
    static void Describe(Schema<Animator>& schema);

    // Parameters. An unknown name reads as 0 and takes no value.

    bool GetBool(std::string_view name) const { return Read(name) != 0; }
    int GetInteger(std::string_view name) const { return TruncateToInt(Read(name)); }
    float GetFloat(std::string_view name) const { return static_cast<float>(Read(name)); }
    void SetBool(std::string_view name, bool value) { Write(name, value); }
    void SetInteger(std::string_view name, int value) { Write(name, value); }
    void SetFloat(std::string_view name, float value) { Write(name, value); }
    /// It stays set until a transition uses it.
    void SetTrigger(std::string_view name) { Write(name, 1); }
    void ResetTrigger(std::string_view name) { Write(name, 0); }
    void ResetTriggers();

    // States.

    /// During a cross-fade, the state that is fading out.
    StateInfo CurrentState() const;
    /// The state that is fading in; empty outside a cross-fade.
    StateInfo NextState() const;
    bool IsInTransition() const { return next_.has_value(); }
    bool HasState(std::string_view name) const;
    /// Cuts to a state in the next step, and restarts it when it is the present one. An unknown name is a warning.
    void Play(std::string_view state, float normalizedTime = 0);
    /// Steps now, so `Advance(0)` makes a `Play` visible to the next query. Asked for from inside a step of this
    /// animator, it happens as soon as that step is over.
    void Advance(float seconds);

    // Clips.

    /// Those of the states, each once.
    std::vector<std::shared_ptr<AnimationClip>> Clips() const;
    /// Null when no state plays a clip of that name.
    std::shared_ptr<AnimationClip> FindClip(std::string_view name) const;
    const AnimatorController& Controller() const { return *Prepared().controller; }

    /// Multiplies the speed of everything that it plays.
    float speed = 1;

private:
    /// A clip in a template: a resource path, or the keys themselves.
    struct ClipField {
        void Read(const Json& json, Object* owner);

        std::shared_ptr<AnimationClip> clip;
    };

    struct BoundState {
        std::shared_ptr<AnimationClip> clip;
        bool loops = false;
        std::vector<std::unique_ptr<StateBehaviour>> behaviours{};
    };

    /// The controller joined to this animator's clips. It is made on first use, since templates are asked too.
    struct Machine {
        std::shared_ptr<AnimatorController> controller;
        std::vector<BoundState> states;
        std::vector<double> parameters;
        int firstState = 0;
    };

    /// One pass through a state.
    struct Playback {
        int state = 0;
        double time = 0;
        /// Events at exactly `time` have not fired yet.
        bool fresh = true;
    };

    using Hook = void (StateBehaviour::*)(Animator&, const StateInfo&);

    void OnEnable() override;
    void OnDisable() override;

    Machine& Prepared() const;
    std::vector<std::shared_ptr<AnimationClip>> AvailableClips() const;
    void CheckClips() const;
    double Read(std::string_view name) const;
    void Write(std::string_view name, double value);

    void Step(float seconds);
    Playback& Live() { return next_ ? *next_ : *current_; }
    void SwitchTo(Playback playback, float fadeSeconds);
    void MoveOn(Playback& playback, float seconds) const;
    void FireEvents(Playback before, double now);
    const AnimatorController::Transition* TakeTransition();
    void Notify(Hook hook, Playback playback);
    StateInfo InfoOf(const Playback& playback) const;
    PoseMixer::Sample SampleOf(const Playback& playback) const;

    std::shared_ptr<AnimatorController> controller_;
    std::shared_ptr<Model> model_;
    std::vector<ClipField> clips_;
    std::string play_;

    mutable std::optional<Machine> machine_;
    PoseMixer mixer_;
    std::optional<Playback> current_;
    std::optional<Playback> next_;
    std::optional<Playback> requested_;
    float fadeDuration_ = 0;
    float fadeElapsed_ = 0;
    bool stepping_ = false;
    std::optional<float> deferredSeconds_;
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <string_view>

#include "engine/scene/class_factory.h"

namespace engine {

class AnimationClip;
class Animator;

/// The one hash for the names of states and clips.
constexpr std::int32_t NameHash(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (const char letter : name) hash = (hash ^ static_cast<unsigned char>(letter)) * 16777619u;
    return static_cast<std::int32_t>(hash);
}

/// A state of an animator as it stood when it was asked for. Keep it no longer than the frame.
struct StateInfo {
    /// False for the empty record that stands for no state.
    explicit operator bool() const { return !name.empty(); }
    bool IsName(std::string_view other) const { return name == other; }

    std::string_view name;
    std::string_view tag;
    std::int32_t nameHash = 0;
    /// 1 is one pass of the clip. It is neither clamped nor wrapped.
    float normalizedTime = 0;
    /// Null when the model has no clip for the state.
    const AnimationClip* clip = nullptr;
};

/// Code that a controller attaches to a state. Every animator has its own instances, with the fields that the
/// controller sets through the subclass's `Describe`.
///
/// One state at a time gets calls: the old state is left, and then the new one entered, at the start of a cross-fade.
/// Each call is a boundary and may use the animator freely. Nothing is called on deactivation or destruction.
class StateBehaviour {
public:
    virtual ~StateBehaviour() = default;

    virtual void OnStateEnter(Animator&, const StateInfo&) {}
    /// In every later step of the animator, also at speed 0.
    virtual void OnStateUpdate(Animator&, const StateInfo&) {}
    /// The animator's `NextState` is where it is going.
    virtual void OnStateExit(Animator&, const StateInfo&) {}
};

/// The behaviour classes that controllers can name: `Shared<StateBehaviours>().Add<T>()` beside the components.
using StateBehaviours = ClassFactory<StateBehaviour>;

}  // namespace engine

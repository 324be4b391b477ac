#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/json.h"

namespace engine {

/// A state machine that animators play. It names its clips, so one controller serves every model that has them.
/// docs/animation.md describes the file.
class AnimatorController : public Asset {
public:
    static constexpr std::string_view kExtensions[] = {".animator.json"};
    static constexpr int kNone = -1;

    struct Parameter {
        std::string name;
        /// Flags and triggers are 0 or 1.
        double initial = 0;
        bool isTrigger = false;
    };

    struct Condition {
        enum class Test { Equal, NotEqual, Less, Greater };

        bool HoldsFor(double value) const;

        int parameter = kNone;
        Test test = Test::NotEqual;
        double operand = 0;
    };

    struct Transition {
        int target = kNone;
        std::vector<Condition> conditions;
        /// The normalised time from which it may start.
        std::optional<float> exitTime;
        /// In seconds.
        float duration = 0;
        /// For a transition from any state: whether that includes its own target.
        bool fromItself = true;
    };

    struct State {
        std::string name;
        std::string clip;
        std::string tag{};
        float speed = 1;
        /// Overrides what the clip says.
        std::optional<bool> loop{};
        /// For each class name, its fields.
        Json behaviours = Json::Object();
        std::vector<Transition> transitions{};
    };

    explicit AnimatorController(const AssetFile& file);
    /// Unconnected states, one for each clip.
    explicit AnimatorController(const std::vector<std::string>& clipNames);

    int FindParameter(std::string_view name) const;
    int FindState(std::string_view name) const;

    std::vector<Parameter> parameters;
    /// The parameter that multiplies the speed of every state.
    int speedParameter = kNone;
    /// An animator starts in the first.
    std::vector<State> states;
    /// Tried before those of the present state.
    std::vector<Transition> anyStateTransitions;
};

}  // namespace engine

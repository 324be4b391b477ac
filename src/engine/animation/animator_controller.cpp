/*
 * Reads a controller file into parameters, states and transitions that refer to each other by
 * index. The schema entries take the file as written, with names; the constructor then fills the
 * parameters, the states and last the transitions, since `Link` looks names up in the lists
 * already there. An unknown name throws, so the transitions of a loaded controller have valid
 * targets and parameters. A second constructor makes unconnected states from clip names alone.
 */
#include "engine/animation/animator_controller.h"

#include "engine/animation/state_behaviour.h"
#include "engine/core/clock.h"
#include "engine/core/text.h"
#include "engine/scene/schema.h"

namespace engine {
namespace {

using Condition = AnimatorController::Condition;
using Transition = AnimatorController::Transition;

/// Longer than a physics step, so that at least one of them sees every cross-fade.
constexpr float kShortestFade = Clock::kPhysicsStep * 1.25f;

struct TransitionEntry {
    static void Describe(Schema<TransitionEntry>& schema) {
        schema.Required("to", &TransitionEntry::to)
            .Optional("when", &TransitionEntry::when)
            .Optional("exitTime", &TransitionEntry::exitTime)
            .Optional("duration", &TransitionEntry::duration)
            .Optional("fromItself", &TransitionEntry::fromItself);
    }

    std::string to;
    std::vector<std::string> when;
    std::optional<float> exitTime;
    float duration = 0.1f;
    bool fromItself = true;
};

// Derives from `State` so that most fields are read straight into their final form; `exits` keeps
// the transitions by name until `Link` resolves them.
struct StateEntry : AnimatorController::State {
    static void Describe(Schema<StateEntry>& schema) {
        schema.Required("name", &StateEntry::name)
            .Optional("clip", &StateEntry::clip)
            .Optional("tag", &StateEntry::tag)
            .Optional("speed", &StateEntry::speed)
            .Optional("loop", &StateEntry::loop)
            .Optional("behaviours", &StateEntry::behaviours)
            .Optional("transitions", &StateEntry::exits);
    }

    std::vector<TransitionEntry> exits;
};

struct ControllerFile {
    static void Describe(Schema<ControllerFile>& schema) {
        schema.Optional("note", &ControllerFile::note)
            .Optional("parameters", &ControllerFile::parameters)
            .Optional("triggers", &ControllerFile::triggers)
            .Optional("speed", &ControllerFile::speed)
            .Required("states", &ControllerFile::states)
            .Optional("anyState", &ControllerFile::anyState);
    }

    std::string note;
    std::map<std::string, Json> parameters;
    std::vector<std::string> triggers;
    std::string speed;
    std::vector<StateEntry> states;
    std::vector<TransitionEntry> anyState;
};

template <class Entries>
int IndexOfName(const Entries& entries, std::string_view name) {
    const auto found = std::ranges::find(entries, name, &Entries::value_type::name);
    return found == entries.end() ? AnimatorController::kNone : static_cast<int>(found - entries.begin());
}

int Known(int index, std::string_view kind, std::string_view name) {
    if (index == AnimatorController::kNone) throw Error("there is no {} \"{}\"", kind, Excerpt(name));
    return index;
}

/// "Name", "!Name", or "Name == 2" with one of == != < >.
Condition ReadCondition(const AnimatorController& controller, const std::string& text) {
    using enum Condition::Test;
    const auto parameter = [&](std::string_view name) {
        return Known(controller.FindParameter(name), "parameter", name);
    };
    // Only spaces separate words: "Speed>2" is a single word and is looked up as a parameter of
    // that name.
    const std::vector<std::string> words = Split(text, ' ');
    if (words.size() == 1) {
        // The defaults of `Condition` test for not equal to 0, so "Grounded" holds at 1, while
        // "!Grounded" tests for equal to 0.
        return text.starts_with('!') ? Condition{parameter(text.substr(1)), Equal} : Condition{parameter(text)};
    }
    // "Speed > 2" gives the index of Speed, `Greater` and 2. Another sign, such as >=, or another
    // count of words falls through to the error.
    for (const auto& [sign, test] : {std::pair("==", Equal), {"!=", NotEqual}, {"<", Less}, {">", Greater}}) {
        if (words.size() == 3 && words[1] == sign) return {parameter(words[0]), test, ParseDouble(words[2])};
    }
    throw Error("\"{}\" is not a condition", Excerpt(text));
}

std::vector<Transition> Link(const AnimatorController& controller, const std::vector<TransitionEntry>& entries) {
    std::vector<Transition> transitions;
    for (const TransitionEntry& entry : entries) {
        // With neither, the transition would be taken in the first step that tried it, as an empty
        // list of conditions counts as met.
        if (entry.when.empty() && !entry.exitTime) {
            throw Error("the transition to \"{}\" needs a condition or an exit time", Excerpt(entry.to));
        }
        Transition& transition = transitions.emplace_back();
        transition.target = Known(controller.FindState(entry.to), "state", entry.to);
        for (const std::string& text : entry.when) transition.conditions.push_back(ReadCondition(controller, text));
        transition.exitTime = entry.exitTime;
        // 0 or less becomes exactly 0, which `SwitchTo` takes as a cut; a positive duration below
        // the shortest fade is raised to it.
        transition.duration = entry.duration > 0 ? std::max(entry.duration, kShortestFade) : 0;
        transition.fromItself = entry.fromItself;
    }
    return transitions;
}

}  // namespace

bool Condition::HoldsFor(double value) const {
    switch (test) {
        // Equality is exact. Flags and integers match, but `SetFloat` with 0.1f stores the float's
        // value, which differs from the double 0.1 read from a condition.
        case Test::Equal: return value == operand;
        case Test::NotEqual: return value != operand;
        case Test::Less: return value < operand;
        case Test::Greater: return value > operand;
    }
    return false;
}

AnimatorController::AnimatorController(const AssetFile& file) : Asset(file.path) {
    ControllerFile source;
    ReadValue(source, Json::Parse(file.bytes));
    if (source.states.empty()) throw Error("a controller needs at least one state");

    // The map yields its names sorted and the triggers follow, so indexes do not keep the order of
    // the file.
    for (const auto& [name, value] : source.parameters) {
        parameters.push_back({name, value.IsBool() ? static_cast<double>(value.AsBool()) : value.AsDouble()});
    }
    for (const std::string& name : source.triggers) parameters.push_back({name, 0, true});
    if (!source.speed.empty()) speedParameter = Known(FindParameter(source.speed), "parameter", source.speed);

    // Copies only the `State` part of each entry and keeps the order, so index i means the same
    // state in both lists. All states must be in place before the first `Link`, as a transition
    // may lead to a later one.
    states.assign(source.states.begin(), source.states.end());
    anyStateTransitions = Link(*this, source.anyState);
    for (std::size_t i = 0; i < states.size(); ++i) {
        State& state = states[i];
        if (state.clip.empty()) state.clip = state.name;
        try {
            state.transitions = Link(*this, source.states[i].exits);
            for (const std::string& name : state.behaviours.Keys()) {
                // The result is dropped at once. An error thrown in creating it thus appears at
                // load, under the state's name, and not first when an animator is bound.
                Shared<StateBehaviours>().Create(name, state.behaviours[name]);
            }
        } catch (const Error& error) {
            throw Error("{}: {}", Excerpt(state.name), error.what());
        }
    }
}

AnimatorController::AnimatorController(const std::vector<std::string>& clipNames) {
    for (const std::string& name : clipNames) states.push_back({name, name});
}

int AnimatorController::FindParameter(std::string_view name) const {
    return IndexOfName(parameters, name);
}

int AnimatorController::FindState(std::string_view name) const {
    return IndexOfName(states, name);
}

}  // namespace engine

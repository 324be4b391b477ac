/*
 * Examines a fighter's model without playing a battle and returns the faults as sentences.
 * CheckFighter first makes sure that the model has the parts which the rest dereferences, then
 * FighterCheck compares sources that must agree: the animator's states and transitions, the
 * animation events, the battle commands and the effect templates. The states come first, because
 * the later steps look them up by name and measure their clips. The steps append to one shared
 * list and mostly carry on after a fault, returning early where the next lines would need what is
 * missing.
 */
#include "fighter_check.h"

#include <regex>

#include "battle/hits/attacked.h"
#include "battle/hits/battle_data.h"
#include "battle/hits/hit_collider.h"
#include "battle/rules/battle_command.h"
#include "battle/units/character.h"
#include "battle/units/character_anim_event.h"
#include "battle_view/camera/time_line_entity.h"
#include "battle_view/effects/battle_effect.h"
#include "battle_view/effects/flight_prop.h"
#include "battle_view/timing/stiff.h"
#include "battle_view/timing/straight.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/core/text.h"
#include "engine/scene/scene.h"
#include "framework/resources/resource_manager.h"

namespace torvi {
namespace {

using engine::AnimatorController;
using engine::Object;
using engine::Ref;
using Kind = CharacterAnimEvent::Kind;
using Transition = AnimatorController::Transition;

// Run demands these before anything calls State, so a state that a later check looks up must also
// stand in this list.
constexpr const char* kStates[] = {"Idle",    "GoAhead", "BackAway",       "Attack1", "Attack2",  "Attack3",
                                   "Attack4", "Attack5", "Skill",          "Injured", "HitToSky", "Falling",
                                   "Rebound", "Lying",   "ReboundFalling", "StandUp", "Victory"};

// Keeps references into the model, which must therefore outlive it. The list of faults is never
// cleared, so an object is good for one Run.
class FighterCheck {
public:
    // The model must already have an Animator and a Character, since both are dereferenced here
    // without a test.
    FighterCheck(const Object& model, bool isMonster)
        : animator_(*model.Get<engine::Animator>()),
          controller_(animator_.Controller()),
          commands_(ParseBattleCommands(model.Get<Character>()->commandJsonStr)),
          events_(CharacterAnimEvent::ParseAll(model.Get<Character>()->eventJsonStr)),
          distances_(model.Get<Character>()->fCurAttackDistances.size()),
          isMonster_(isMonster) {}

    std::vector<std::string> Run() {
        for (const char* state : kStates) {
            Need(animator_.HasState(state) && animator_.FindClip(state), "it lacks the state or the clip {}", state);
        }
        // The missing states are reported together, and then the check stops: State and the clip
        // lengths further on rely on each of them being there.
        if (!faults_.empty()) return faults_;

        CheckBehaviours();
        CheckTransitions();
        CheckMove("GoAhead", Kind::GoAhead);
        CheckMove("BackAway", Kind::BackAway);
        for (const CharacterAnimEvent& event : events_) CheckEvent(event);
        // The test for emptiness comes first because back() needs an element.
        Need(!commands_.empty() && commands_.back()->AnimId.ends_with("_Skill"), "its last command must be the skill");
        for (const auto& command : commands_) CheckCommand(*command);
        return faults_;
    }

private:
    // Records the fault if the condition fails and hands the condition back, so a caller can stop
    // when its next lines depend on it. The arguments are evaluated even when the condition holds,
    // so they must be valid in either case.
    template <class... Args>
    bool Need(bool holds, fmt::format_string<Args...> fault, Args&&... args) {
        if (!holds) faults_.push_back(fmt::format(fault, std::forward<Args>(args)...));
        return holds;
    }

    const AnimatorController::State& State(std::string_view name) const {
        return controller_.states.at(controller_.FindState(name));
    }

    /// The normalised time at which the state leaves by itself.
    std::optional<float> ExitTime(std::string_view state) const {
        std::optional<float> earliest;
        for (const Transition& way : State(state).transitions) {
            // The first exit time found is compared with itself, later ones with the earliest so
            // far: 0.9 and then 0.6 gives 0.6. Conditions are ignored, so a conditional transition
            // with an exit time counts too. The result stays empty if no transition has one.
            if (way.exitTime) earliest = std::min(*way.exitTime, earliest.value_or(*way.exitTime));
        }
        return earliest;
    }

    /// Whether one state leads to the other on that flag alone or, with none, by itself.
    bool Leads(std::string_view from, std::string_view to, std::string_view flag = {}) const {
        return std::ranges::any_of(State(from).transitions, [&](const Transition& way) {
            if (way.target != controller_.FindState(to)) return false;
            // A transition with conditions may never be taken, so it does not count as leaving by
            // itself.
            if (flag.empty()) return way.exitTime && way.conditions.empty();
            // The flag must be the sole condition, as a second one could hold the transition back.
            // It must also hold for the value 1, which refuses a transition that waits for the
            // flag to be off.
            return way.conditions.size() == 1 && way.conditions[0].parameter == controller_.FindParameter(flag) &&
                   way.conditions[0].HoldsFor(1);
        });
    }

    void CheckBehaviours() {
        Need(State("StandUp").behaviours.Has("AnimStateListener"),
             "StandUp needs an AnimStateListener, or the fighter stays locked after standing up");
        // A move and an attack end through different listeners, so the move states are checked for
        // the absence of one and the presence of the other.
        for (const char* move : {"GoAhead", "BackAway"}) {
            Need(!State(move).behaviours.Has("AnimStateListener"),
                 "{} must have no AnimStateListener, whose exit would unlock the attack just begun", move);
            Need(State(move).behaviours.Has("MoveStateListener"), "{} needs a MoveStateListener to end the move", move);
        }
        for (const char* state : kStates) {
            Need(!State(state).behaviours.Has("AnimSpeedController"),
                 "{} must have no AnimSpeedController, which would overwrite hit stop and pause", state);
        }
        Need(animator_.GetFloat("EffectAnimSpeed") == 1, "EffectAnimSpeed must start at 1, since nothing sets it");
    }

    void CheckTransitions() {
        for (const char* state : {"Idle", "Injured"}) {
            // Both states are needed, since a fighter may be found dead while standing or while
            // reacting to a hit.
            Need(Leads(state, "Lying", "IsDead"), "IsDead must lead from {} to Lying, or the dead never fade", state);
        }
        for (const char* state : {"Injured", "StandUp"}) {
            Need(Leads(state, "Idle"), "{} must return to Idle, which the battle waits for", state);
        }
        for (const char* state :
             {"GoAhead", "BackAway", "Attack1", "Attack2", "Attack3", "Attack4", "Attack5", "Skill"}) {
            // Any transition with an exit time satisfies this; where it leads is not examined.
            Need(ExitTime(state).has_value(), "{} needs an exit time, or the fighter never comes to rest", state);
        }
        // The reverse of the rule above: these states last until something outside the animator
        // ends them, so a timed exit would cut the reaction short.
        for (const char* state : {"HitToSky", "Falling", "Rebound", "ReboundFalling", "Lying"}) {
            Need(!ExitTime(state), "{} must have no exit time: the hit reaction ends it", state);
        }
    }

    // One fitting event is enough. With an exit time of 0.9, an event from 0 to 0.84 passes and
    // one that ends at 1 fails, because the state would be left before the event's end is reached.
    // Without an exit time the limit is 1, the end of the clip.
    void CheckMove(std::string_view state, Kind kind) {
        const auto carries = [&](const CharacterAnimEvent& event) {
            return event.GetKind() == kind && event.BelongsTo(state) && 0 <= event.StartTime &&
                   event.StartTime < event.EndTime && event.EndTime < ExitTime(state).value_or(1);
        };
        Need(std::ranges::any_of(events_, carries), "{} needs an event with start < end < exit time, or it never ends",
             state);
    }

    void CheckEvent(const CharacterAnimEvent& event) {
        const Kind kind = event.GetKind();
        const std::string what = event.AnimationId + "'s " + event.EventName;
        const std::string& name = event.EventParameter;
        Need(kind != Kind::None, "{} is no kind of event", what);
        // These three kinds may use their end time, so they are exempt from the rule that follows.
        if (kind != Kind::GoAhead && kind != Kind::BackAway && kind != Kind::WeaponTrial) {
            Need(event.EndTime == CharacterAnimEvent::kNever, "{} needs the EndTime -1, or it fires twice", what);
        }
        if (kind == Kind::PlayAudio) Need(!!engine::Load<engine::AudioClip>("Audios/" + name), "{} has no sound", what);
        if (kind == Kind::ToGround || kind == Kind::VelocityLineStart) {
            Need(!!ResourceManager::Instance().getGeneralEffectPrefab(name), "{} has no general effect", what);
        }
    }

    // Ties a command to its animator state, its attack distance, its events and its effects, all
    // starting from the AnimId.
    void CheckCommand(const BattleCommand& command) {
        const std::string& id = command.AnimId;
        std::smatch match;
        // The whole id must match. "Warden_Attack2" gives the state "Attack2" and the number "2";
        // "Old_Warden_Attack1" is refused for its second underscore. Everything below is derived
        // from the match, hence the return.
        if (!Need(std::regex_match(id, match, std::regex("[^_]+_(Attack([1-5])|Skill)")),
                  "the AnimId {} must be a prefix without '_', then _Attack1 to _Attack5 or _Skill", id)) {
            return;
        }
        const std::string state = match[1];
        // A skill has no number and gets 0, which passes both limits below.
        const std::size_t number = match[2].matched ? std::stoul(match[2]) : 0;
        // Attack3 needs at least three distances, and by the next rule at least three commands,
        // the skill included.
        Need(number <= distances_, "{} has no entry in fCurAttackDistances", id);
        Need(number <= commands_.size(), "{} is numbered above the count of commands, so it is never played", id);
        Need(State(state).behaviours.Has("AttackStateListener"), "{} needs an AttackStateListener", state);

        // Called for party members too, because it also reports a broken cinematic. Its length is
        // then used for monsters alone.
        const double hiddenUntil = CinematicLength(command);
        std::optional<double> lastEffect, end;
        for (const CharacterAnimEvent& event : events_) {
            // NextState is matched by state, but an effect below must carry the exact AnimId. If
            // several NextState events belong to the state, the last in the list counts.
            if (event.GetKind() == Kind::NextState && event.BelongsTo(state)) end = event.StartTime;
            if (!event.IsBattleEffect() || event.AnimationId != id) continue;
            lastEffect = std::max(event.StartTime, lastEffect.value_or(0));
            CheckEffect(event, state, isMonster_ ? hiddenUntil : 0);
        }
        Need(lastEffect.has_value(), "{} needs an effect event of exactly its AnimId, or its state is never polled",
             id);
        // An empty optional compares as less than any value, so a missing NextState event fails
        // here as well. With an effect at 0.3 and an exit at 0.9, NextState must lie strictly
        // between the two.
        Need(end > lastEffect && end < ExitTime(state).value_or(1),
             "{} needs a NextState event between its effects and its exit, or it and its effect wait for each other",
             id);
    }

    // Returns 0 when the command has no cinematic or when its parts are missing; in the second
    // case the fault is recorded first, and no effect is then measured against an unknown length.
    double CinematicLength(const BattleCommand& command) {
        if (command.TimelineRes.empty() || command.TimelineRes == "0") return 0;
        // The entity is named by TimelineRes, but the timeline asset by AnimId, so the two names
        // can differ and both must resolve.
        const Ref<Object> entity = engine::LoadTemplate("Timelines/" + command.TimelineRes);
        const auto timeline = engine::Load<engine::Timeline>("Timelines/" + command.AnimId);
        if (!Need(entity && entity->Get<TimeLineEntity>() && timeline, "{} lacks its cinematic", command.AnimId))
            return 0;
        Need(std::ranges::count(timeline->tracks, TimeLineEntity::kCameraTrack, &engine::Timeline::Track::name) > 0,
             "the timeline {} has no track for the camera", command.AnimId);
        return timeline->Duration();
    }

    void CheckEffect(const CharacterAnimEvent& event, const std::string& state, double hiddenUntil) {
        const std::string& id = event.EventParameter;
        // "Warden_Attack1_Hit" splits into fields whose second is "Attack1". The order of the
        // tests matters: an id that contains the AnimId has an underscore, so at(1) finds a field.
        Need(engine::Contains(id, event.AnimationId) && engine::Split(id, '_').at(1) == state,
             "the effect id \"{}\" must contain {} and have {} as its second field", id, event.AnimationId, state);
        const Ref<Object> prefab = ResourceManager::Instance().getBattleEffectPrefab(id);
        // The effect is dereferenced from here on, so a missing one ends this check.
        if (!Need(prefab && prefab->Get<BattleEffect>(), "there is no battle effect \"{}\"", id)) return;

        const BattleEffect& effect = *prefab->Get<BattleEffect>();
        Need(!effect.effectPrefab.empty() && ResourceManager::Instance().getEffectPrefab(effect.effectPrefab),
             "the effectPrefab of {} must name a character effect, if only \"empty\"", id);
        if (effect.effectType == EffectType::FlyingItem) {
            const Ref<FlightProp> flight = prefab->Get<FlightProp>();
            // The path's name comes from the FlightProp, so that component is tested before it is
            // read.
            Need(flight && engine::LoadTemplate("Effects/Paths/" + flight->splineId), "{} has no path to fly along",
                 id);
        }

        const double length = animator_.FindClip(state)->Length();
        for (const Ref<HitCollider>& volume : effect.colliders) {
            const std::string place = volume->Owner().Path();
            // A hit volume counts its delay in one of two ways. On the animation's time line,
            // deltaTime is a percentage of the clip: 50 in a clip of length 2 opens at 1.
            // Otherwise it is added to the moment of the event: a StartTime of 0.25 in that clip
            // and a deltaTime of 0.3 open at 0.8.
            const double opens = volume->deltaTimeByAnimationTimeLine ? volume->deltaTime / 100 * length
                                                                      : event.StartTime * length + volume->deltaTime;
            // For a party member, or without a cinematic, the limit is 0, and only a negative
            // opening time fails.
            Need(opens >= hiddenUntil, "{} opens during the cinematic, when the paused party cannot be hit", place);
            Need(volume->AscendHeight > 0 && volume->AscendHeight_Air > 0 && volume->ComboDuration > 0,
                 "{} needs AscendHeight, AscendHeight_Air and ComboDuration above 0", place);
            Need(volume->Get<BattleData>() && volume->GetInChildren<engine::Collider>(),
                 "{} needs a BattleData and a collider", place);
            Need(!!ResourceManager::Instance().getGeneralEffectPrefab(volume->hitEffectPrefab), "{} has no spark",
                 place);
        }
    }

    // The order of declaration is the order of initialisation: controller_ is read from animator_,
    // so animator_ must stay first.
    const engine::Animator& animator_;
    const AnimatorController& controller_;
    const BattleCommands commands_;
    const std::vector<CharacterAnimEvent> events_;
    const std::size_t distances_;
    const bool isMonster_;
    std::vector<std::string> faults_;
};

}  // namespace

std::vector<std::string> CheckFighter(const std::string& model, bool isMonster) {
    const Ref<Object> root = ResourceManager::Instance().getModelPrefab(model);
    // This and the next two returns give a single fault, since nothing more can be examined
    // without these parts.
    if (!root) return {"there is no such model"};
    if (!root->Get<Character>() || !root->Get<Attacked>() || !root->Get<Stiff>() || !root->Get<Straight>() ||
        !root->Get<engine::Animator>()) {
        return {"its root needs Character, Attacked, Stiff, Straight and the Animator"};
    }
    const Ref<Object> body = root->Find("Bip001/Capsule");
    if (!body || !body->Get<engine::CapsuleCollider>()) return {"it needs a CapsuleCollider on Bip001/Capsule"};
    // root keeps the model alive while the check holds references into it.
    return FighterCheck(*root, isMonster).Run();
}

}  // namespace torvi

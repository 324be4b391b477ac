/*
 * Turns the name in an animation event into an action object that can be run. `Create` picks the
 * class, `Init` hands over the event's arguments, the actor and the battle, and `Work` carries the
 * action out. `Init` has to come before `Work`, since the camera shake uses the level and the
 * battle stored there.
 */
#include "battle_view/visuals/character_action.h"

#include "battle/field/battle_ground.h"
#include "battle_view/effects/effect.h"
#include "engine/animation/animation_clip.h"
#include "framework/debug_log.h"

namespace torvi {
namespace {

// `Create` and `Contains` share this lookup, so they accept the same names. The match is exact,
// including case.
std::optional<CharacterAction::Type> TypeNamed(std::string_view name) {
    if (name == "AllAttack") return CharacterAction::Type::AllAttack;
    if (name == "ShakeCamera") return CharacterAction::Type::ShakeCamera;
    return std::nullopt;
}

}  // namespace

std::unique_ptr<CharacterAction> CharacterAction::Create(std::string_view ID) {
    const std::optional<Type> type = TypeNamed(ID);
    if (type == Type::AllAttack) return std::make_unique<Action_AllAttack>();
    if (type == Type::ShakeCamera) return std::make_unique<Action_ShakeCamera>();
    DebugLog::LogError("Don't have action:" + std::string(ID));
    return nullptr;
}

bool CharacterAction::Contains(std::string_view ID) {
    return TypeNamed(ID).has_value();
}

void CharacterAction::CreateEffect(const std::string& name, const engine::Ref<engine::Object>& tsf) {
    Effect::CreateLoose(name, tsf->Position(), tsf->Rotation());
}

void CharacterAction::Init(std::string id, const engine::AnimationEvent& args, const engine::Ref<Character>& actor,
                           const engine::Ref<BattleGround>& battle) {
    ID = std::move(id);
    caster = actor;
    battleMainLogic = battle;
    // Called last, so that an override can already read ID, caster and battleMainLogic.
    OnInit(args);
}

void Action_ShakeCamera::OnInit(const engine::AnimationEvent& args) {
    level = args.intParameter;
}

void Action_ShakeCamera::Work() {
    battleMainLogic->EffectShakeCamera(level);
}

}  // namespace torvi

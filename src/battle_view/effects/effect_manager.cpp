/*
 * Turns an effect id into a running battle effect: `showEffect` checks its input, copies the
 * template, places the copy, and only then initialises and plays it. A shown effect goes into
 * `battleEffects`, which the speed update and `Dispose` walk. One that finishes destroys its
 * object but keeps its entry, so both walks test the reference before use.
 */
#include "battle_view/effects/effect_manager.h"

#include "battle/units/character.h"
#include "battle_view/effects/battle_effect.h"
#include "engine/cinema/spline_path.h"
#include "engine/core/text.h"
#include "engine/scene/scene.h"
#include "framework/helpers/singleton.h"
#include "framework/resources/resource_manager.h"

namespace torvi {
namespace {

using engine::Object;
using engine::Ref;
using engine::Vec3;

void PlaceOnAttacker(Object& effect, Object& attacker) {
    effect.SetParent(&attacker, engine::Keep::LocalPose);
    // A negative x scale on the attacker would mirror the effect too, so the effect's own x is
    // negated to cancel it: 2 becomes -2, which under an attacker at -1 shows as 2 again.
    if (attacker.LocalScale().x < 0) effect.SetLocalScale(effect.LocalScale() * Vec3(-1, 1, 1));
    effect.SetLocalPosition(Vec3(0));
}

void PlaceAtHomeOf(Object& effect, const Character& defender, Object& manager) {
    // The home is in the space of the defender's parent, or already a world position when there is
    // none. A defender that stands elsewhere at the moment does not shift the effect.
    const Ref<Object> side = defender.Owner().Parent();
    effect.SetParent(&manager);
    effect.SetPosition(side ? side->ToWorld(defender.vecOriginalPos) : defender.vecOriginalPos);
}

}  // namespace

void EffectManager::Describe(engine::Schema<EffectManager>& schema) {
    schema.Optional("pathTemplates", &EffectManager::pathTemplates);
}

Ref<EffectManager> EffectManager::Instance() {
    return SceneSingleton<EffectManager>("EffectManager", nullptr, /*kept=*/false);
}

void EffectManager::showEffect(const std::string& effectId, float startDelayTime, bool isInAttackerPos,
                               const Ref<Character>& attacker, const Ref<Character>& defender,
                               engine::Callback<> callback) {
    // Moves `callback` away, so `showEffect` must return straight after using it.
    const auto refuse = [&](std::string_view reason) {
        engine::LogWarning("The battle effect \"{}\" is not shown: {}", effectId, reason);
        // Not at once: the caller is still starting the attack that this ends.
        After(0, std::move(callback));
    };
    const std::vector<std::string> parts = engine::Split(effectId, '_');
    if (parts.size() < 2) return refuse("its id names no state");
    if (!attacker || !defender) return refuse("a fighter is missing");
    const Ref<BattleEffect> effect = createEffect(effectId);
    if (!effect) return refuse("there is no such template");

    Object& object = effect->Owner();
    object.SetName(effectId);
    // Of an id such as `a_b_c`, the second part, `b`, names the state.
    effect->SetAnimationShortNameHash(engine::NameHash(parts[1]));
    effect->SetStartDelayTime(startDelayTime);
    isInAttackerPos ? PlaceOnAttacker(object, attacker->Owner()) : PlaceAtHomeOf(object, *defender, Owner());

    effect->init(effectId, object.Parent(), &defender->Owner());
    effect->collisionObjs = {&defender->Owner()};
    effect->atk = &attacker->Owner();
    effect->m_EffectPlayFinished = [effect, callback] {
        // At the frame's end, since a projectile is disposed of half-way through its own hit.
        if (effect) effect->Owner().DestroyAtFrameEnd();
        callback();
    };
    effect->playEffect(isInAttackerPos ? attacker->Owner().Euler().y : 0);
    battleEffects.push_back(effect);
}

Ref<BattleEffect> EffectManager::createEffect(const std::string& battleEffectPrefabName) {
    const Ref<Object> prefab = ResourceManager::Instance().getBattleEffectPrefab(battleEffectPrefabName);
    // The template is tested before it is copied, so one without a `BattleEffect` gives null and
    // leaves no stray object behind.
    return prefab && prefab->Get<BattleEffect>() ? engine::Instantiate(prefab)->Get<BattleEffect>() : nullptr;
}

Ref<BattleEffect> EffectManager::createEffectByName(const std::string& battleEffectPrefabName) {
    return createEffect(battleEffectPrefabName);
}

void EffectManager::updateBattleEffectAnimSpeedByCharacter(const Ref<Character>& effectCreator) {
    for (const Ref<BattleEffect>& effect : battleEffects) {
        if (effect && effectCreator && effect->atk == &effectCreator->Owner()) effect->changeSpeedByAnimator();
    }
}

void EffectManager::Dispose() {
    // A finished callback can start the next attack, and with it another effect.
    while (!battleEffects.empty()) {
        // The list is emptied before the walk, so an effect added by a callback lands in the new
        // list instead of disturbing this loop, and the outer loop clears it next.
        for (const Ref<BattleEffect>& effect : std::exchange(battleEffects, {})) {
            if (effect) Guarded([&] { effect->immediateDispose(); });
            if (effect) effect->Owner().DestroyNow();
        }
    }
}

}  // namespace torvi

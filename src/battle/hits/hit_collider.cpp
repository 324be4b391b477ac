/*
 * Turns touches on an attack's hit volume into hits. The colliders stay off until `openCollider`;
 * `OnFrame` then works through the touches in `colList` and hands each to
 * `attacksResultsDecision`. That method checks the target against the effect's own list, works out
 * the damage, lets `Attacked` react, starts the freezes and closes the volume. The figure effects
 * fire last, as they depend on how far the target's HP moved.
 */
#include "battle/hits/hit_collider.h"

#include "battle/field/battle_ground.h"
#include "battle/field/battle_source.h"
#include "battle/hits/attacked.h"
#include "battle/hits/battle_data.h"
#include "battle/rules/battle_calculator.h"
#include "battle/units/character.h"
#include "battle_view/effects/battle_effect.h"
#include "battle_view/effects/effect.h"
#include "battle_view/effects/effect_manager.h"
#include "battle_view/timing/stiff.h"
#include "battle_view/timing/straight.h"
#include "engine/core/random.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/scene/scene.h"
#include "framework/game_client.h"
#include "framework/resources/resource_manager.h"

namespace torvi {
namespace {

using engine::Ref;
using engine::Vec3;

/// So that a volume that hit at once can still be seen.
constexpr float kOutlineLingers = 0.2f;
// The tilt varies by up to 10 degrees either way, the size by up to 5 percent.
constexpr float kSparkTiltJitter = 10, kSparkSizeJitter = 0.05f;

DamageValue DamageOf(Character& attacker, Character& defender, const BattleCommand& command, HitCollider& volume) {
    if (!IsTestScene()) return BattleCalculator::getHitDamageValue(attacker, defender, command, volume.HitDamageRate);
    DamageValue plain;
    // The test scene uses attack times rate alone, leaving the defender and the command out, and
    // cuts off the fraction: an ATK of 255 at a rate of 50 gives 127.
    plain.values.Set(0,
                     engine::TruncateToInt(static_cast<double>(attacker.data()->ATK()) * volume.HitDamageRate / 100));
    return plain;
}

// `hpChange` is the HP after the hit minus the HP before: a drop from 100 to 70 is -30 and fires
// `DAMAGE` for the attacker. `DAMAGED` fires for the target whatever the change, even at 0.
// Removal runs first for both fighters, so this pass cannot take away an effect that the hit
// itself starts.
void FireHitTimePoints(Character& attacker, Character& target, const BattleCommand* command, int hpChange) {
    using enum FigureEffect::TimePoint;
    attacker.removeFigureEffectByTimePoint({ATTACK_HIT, RELATED_ATTACK_HIT, DAMAGE}, hpChange);
    target.removeFigureEffectByTimePoint({HEALED, DAMAGED}, hpChange);

    attacker.figureEffectActive(ATTACK_HIT);
    if (command) attacker.figureEffectActive(RELATED_ATTACK_HIT, EffectArguments::RelatedTo(command->ExtraEffect));
    if (hpChange < 0) attacker.figureEffectActive(DAMAGE);
    if (hpChange > 0) target.figureEffectActive(HEALED);
    target.figureEffectActive(DAMAGED);
}

}  // namespace

void HitCollider::Describe(engine::Schema<HitCollider>& schema) {
    schema.Optional("deltaTimeByAnimationTimeLine", &HitCollider::deltaTimeByAnimationTimeLine)
        .Optional("deltaTime", &HitCollider::deltaTime)
        .Optional("duration", &HitCollider::duration)
        .Optional("hitCount", &HitCollider::hitCount)
        .Optional("HitDamageRate", &HitCollider::HitDamageRate)
        .Optional("AscendHeight", &HitCollider::AscendHeight)
        .Optional("AscendHeight_Air", &HitCollider::AscendHeight_Air)
        .Optional("BaseComboScore", &HitCollider::BaseComboScore)
        .Optional("ComboDuration", &HitCollider::ComboDuration)
        .Optional("hitEffectPrefab", &HitCollider::hitEffectPrefab)
        .Optional("mat", &HitCollider::mat)
        .Optional("hitToSkyNormalizeTime", &HitCollider::hitToSkyNormalizeTime)
        .Optional("AttackLevel", &HitCollider::AttackLevel);
}

// Inactive systems are scaled too, so that parts which switch on later match the rest. An object
// without particle systems keeps its scale.
void HitCollider::ScaleParticleSystem(engine::Object& object, float factor) {
    const auto systems = object.GetAllInChildren<engine::ParticleSystem>(engine::Search::IncludeInactive);
    for (const Ref<engine::ParticleSystem>& system : systems) {
        system->startSize *= factor;
        system->startSpeed *= factor;
        system->startRotation *= factor;
        system->Owner().SetLocalScale(system->Owner().LocalScale() * factor);
    }
    // Comes after the loop, so it has the last word if the object itself carries a system: its
    // scale becomes the factor in x and y, and 1 in z.
    if (!systems.empty()) object.SetLocalScale({factor, factor, 1});
}

void HitCollider::OnCreate() {
    colliders = Owner().GetAllInChildren<engine::Collider>();
    // However the template left them, nothing is hit before the effect opens the volume.
    SwitchColliders(false);
}

void HitCollider::SwitchColliders(bool on) {
    for (const Ref<engine::Collider>& collider : colliders) {
        if (collider) collider->SetEnabled(on);
    }
    isOpen = on;
}

void HitCollider::openCollider() {
    SwitchColliders(true);
    if (GameClient::Instance()->BattleEditorMode()) DrawOutline();
}

void HitCollider::closeCollider() {
    if (const auto outline = Get<engine::MeshRenderer>(); outline && GameClient::Instance()->BattleEditorMode()) {
        After(kOutlineLingers, {outline, [outline] { outline->SetMesh(nullptr); }});
    }
    // The colliders go off at once; just the outline waits.
    SwitchColliders(false);
}

void HitCollider::DrawOutline() {
    std::vector<engine::MeshPiece> boxes;
    for (const Ref<engine::Collider>& collider : colliders) {
        const Ref<engine::BoxCollider> box = collider.As<engine::BoxCollider>();
        if (!box) continue;
        engine::MeshShape shape = engine::MeshShape::Box(box->center, box->size);
        // Corners go from the box's space through the world into this object's space, because one
        // renderer on this object shows all the boxes together. Colliders of other shapes are left
        // out of the outline.
        for (Vec3& corner : shape.positions) corner = Owner().ToLocal(box->Owner().ToWorld(corner));
        boxes.push_back({std::move(shape)});
    }
    const auto outline = Owner().GetOrAdd<engine::MeshRenderer>();
    outline->SetMaterial(mat);
    outline->SetMesh(std::make_shared<engine::Mesh>(std::move(boxes)));
}

void HitCollider::OnFrame() {
    // A hit can dispose of the effect that holds this volume, so `IsAlive` is checked before each
    // touch. The entry is removed before it is resolved, so it cannot be handled twice. Closing
    // the volume does not empty the list, and touches already in it are still resolved.
    while (!colList.empty() && IsAlive()) {
        const Ref<engine::Collider> touched = colList.back();
        colList.pop_back();
        if (touched) attacksResultsDecision(*touched);
    }
}

void HitCollider::attacksResultsDecision(const engine::Collider& touched) {
    // A projectile is destroyed half-way through its hit, so from here on nothing of the effect is held by a `Ref`.
    Character* target = touched.GetInParents<Character>().Get();
    BattleEffect* effect = GetInParents<BattleEffect>().Get();
    // A target whose animation stands at speed 0 is passed over before anything is counted. The
    // hit count rises before the next check, so it includes touches that the effect's list then
    // rejects.
    if (!target || !effect || target->GetAnimSpeed() == 0) return;
    ++BattleCalculator::Instance()->hitCount;
    if (std::ranges::count(effect->collisionObjs, &target->Owner()) == 0 || !effect->atk || !effect->def) return;

    const BattleData& data = engine::Require(Get<BattleData>(), "the hit volume's BattleData");
    Character& attacker = *effect->atk->Get<Character>();
    // Must be read before `attacked` deals the damage, as the change in HP is measured against it
    // at the end.
    const int hpBefore = target->data()->CurrentHP;
    ShowSpark(data, touched.Owner().Position(), target->bIsControlSide);

    const std::shared_ptr<BattleCommand> command = attacker.getDamageParamByBattleCommand(effect->Id());
    if (!command) engine::LogWarning("{} has no command for the effect {}", attacker.Owner().Name(), effect->Id());
    // Without a command the damage is empty, yet the spark, the reaction and the freezes still
    // follow.
    damageValue = command ? DamageOf(attacker, *effect->def->Get<Character>(), *command, *this) : DamageValue();
    if (!attacker.IsDead()) {
        // The gain is set from this volume's damage rate before `updateSp` is called. An attacker
        // that died in the meantime gains nothing.
        attacker.data()->setAttackSPGain(HitDamageRate);
        attacker.data()->updateSp();
        attacker.updateSPLine();
    }
    target->Get<Attacked>()->attacked(data, damageValue, *this);

    if (effect->effectType == EffectType::FlyingItem) effect->immediateDispose();
    // The stun comes after `attacked`, because it freezes the reaction that has just been started
    // there.
    if (data.def_stiffTime > 0) target->Get<Stiff>()->run(data);
    if (data.atk_straightTime > 0) attacker.Get<Straight>()->run(*this, data);
    // A finishing blow may hold the moment; a battle without one never slows.
    if (data.nTimeSlowLevel >= 0 && attacker.battleMainLogic)
        attacker.battleMainLogic->EffectTimeSlow(data.nTimeSlowLevel);
    ++currentHitCount;
    // Closing after a hit means that the colliders stay off until `openCollider` is called again.
    closeCollider();
    FireHitTimePoints(attacker, *target, command.get(), target->data()->CurrentHP - hpBefore);
}

void HitCollider::ShowSpark(const BattleData& data, Vec3 touchedAt, bool onPlayerSide) const {
    // The origin borrows the touched collider's z, so the direction lies in the x-y plane and the
    // tilt has no depth in it. The spark sits half-way: from x 0 to a touch at x 2, it appears at
    // x 1.
    const Vec3 origin(Owner().Position().x, Owner().Position().y, touchedAt.z);
    const Vec3 hitPoint = engine::Lerp(origin, touchedAt, 0.5f);
    const Ref<engine::Object> spark = ResourceManager::Instance().getGeneralEffectPrefab(hitEffectPrefab);
    if (!spark) {
        return Effect::CreateGeneralEffect("fx_hit_normal", [hitPoint](const Ref<Effect>& effect) {
            effect->Owner().SetPosition(hitPoint);
            effect->Owner().SetLocalScale(Vec3(1));
        });
    }

    engine::Random& random = engine::Shared<engine::Random>();
    // The angle itself has no sign, so the height decides it. A touch straight to the left gives
    // 0, one to the right 180, and one directly above -90.
    const float approach =
        engine::AngleBetween(-engine::kRight, touchedAt - origin) * (origin.y < touchedAt.y ? -1 : 1);
    const float tilt = approach + random.Range(-kSparkTiltJitter, kSparkTiltJitter) + data.hitFXAngle;
    // On the player's side the spark is turned about y to face the other way, and its tilt is
    // converted to match: a tilt of 30 becomes -210 about z.
    const Vec3 angles = onPlayerSide ? Vec3(0, 180, -tilt - 180) : Vec3(0, 0, tilt);
    // With a `hitCriticalScale` of 2, the size lies between 1.9 and 2.1.
    const float size = random.Range(1 - kSparkSizeJitter, 1 + kSparkSizeJitter) * data.hitCriticalScale;
    Effect::Create(spark, &EffectManager::Instance()->Owner(), [hitPoint, angles, size](const Ref<Effect>& effect) {
        effect->Owner().SetLocalPosition(hitPoint);
        effect->Owner().SetEuler(angles);
        ScaleParticleSystem(effect->Owner(), size);
    });
}

}  // namespace torvi

#pragma once

#include <string>
#include <vector>

#include "battle/rules/damage.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"

namespace torvi {

class BattleData;
class BattleEffect;
class Character;

/// One hit volume of an attack. Its effect opens and closes it in time with the attacker's move; a fighter that it
/// touches meanwhile is hit in the next frame. The trigger colliders on and under its object give its shape.
class HitCollider : public engine::Component, public engine::TriggerListener {
public:
    static void Describe(engine::Schema<HitCollider>& schema);
    /// Makes the particles under an object bigger and faster.
    static void ScaleParticleSystem(engine::Object& object, float factor);

    /// At the start of a play of the effect.
    void initCollider() { currentHitCount = 0; }
    void openCollider();
    void closeCollider();
    bool IsOpen() const { return isOpen; }

    /// Whether `deltaTime` is a percentage of the attack clip, and not seconds from the effect's start.
    bool deltaTimeByAnimationTimeLine = false;
    /// When it opens, and for how many seconds.
    float deltaTime = 0;
    float duration = 0;
    /// The hits allowed in one play, and those made.
    int hitCount = 1;
    int currentHitCount = 0;
    /// The attacker's hit stop at its last hit, by which the next volume is late.
    float nextDeltaByStraight = 0;

    /// Its share of the command's damage, in percent.
    int HitDamageRate = 50;
    /// How high it launches a fighter from the ground, and one that is in the air.
    float AscendHeight = 0;
    float AscendHeight_Air = 0;
    float BaseComboScore = 0;
    /// The seconds after its hit within which the next joins the combo.
    float ComboDuration = 0;
    /// The name of the general effect that is its spark.
    std::string hitEffectPrefab;
    /// Of its last hit.
    DamageValue damageValue;

    /// What the battle editor draws it with.
    engine::Material mat;
    // Templates may set these, but no rule reads them.
    float hitToSkyNormalizeTime = 1;
    std::string AttackLevel = "Default";

private:
    void OnCreate() override;
    void OnFrame() override;
    void OnTriggerEnter(const engine::Ref<engine::Collider>& other) override { colList.push_back(other); }

    void SwitchColliders(bool on);
    void attacksResultsDecision(const engine::Collider& touched);
    void ShowSpark(const BattleData& data, engine::Vec3 touchedAt, bool onPlayerSide) const;
    void DrawOutline();

    std::vector<engine::Ref<engine::Collider>> colliders;
    /// Touches that wait for the next frame.
    std::vector<engine::Ref<engine::Collider>> colList;
    bool isOpen = false;
};

}  // namespace torvi

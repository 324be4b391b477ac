#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/material.h"
#include "engine/scene/object.h"

namespace engine {
struct AnimationEvent;
class Collider;
class ImmediateGui;
class Mesh;
class MeshRenderer;
class SplinePath;
}  // namespace engine

namespace torvi {

class BattleEffect;
class BattleGround;
class Character;

/// Tries attacks and their effects on two fighters, outside a battle. What it does to a clip's events lasts the run.
class BattleEffectsTest : public engine::Component {
public:
    static void Describe(engine::Schema<BattleEffectsTest>& schema);

    /// Plays the attack with the rig's effects at the rig's times or, with `isUseOriginalEvent`, with its own.
    void play();
    void playByOriginalEvent();
    /// Both fighters play their fourth attack.
    void testEffect();
    void playEffect();
    void ascendTest();
    /// Throws the cube straight up.
    void beatCube();
    void updateCameraGroup();

    engine::Ref<Character> attacker;
    engine::Ref<Character> defender;
    engine::Ref<BattleGround> battleMainLogic;
    engine::Ref<engine::Object> cube;
    std::string mOriginClipName = "Attack1";
    engine::Ref<BattleEffect> attackerEffectPrefab;
    engine::Ref<BattleEffect> defenderEffectPrefab;
    /// In seconds: of the attacker's effect, then of the defender's.
    std::vector<float> eventTime;
    bool isUseOriginalEvent = false;
    float maxHeightOffset = 5;
    float rangeOffset = 0;

private:
    void OnFirstFrame() override;

    std::vector<engine::AnimationEvent> RigEvents(float clipLength) const;
    void Attack();
};

/// Added to the rig's attacker, to receive the effect events that the rig has rewritten.
class EditorEffectReceiver : public engine::Component {
public:
    static void Describe(engine::Schema<EditorEffectReceiver>& schema);

    /// Shows the event's effect on the attacker or on the defender, as the name of its handler says.
    void Show(engine::AnimationEvent event);
};

/// Offers a button that puts an effect under the UI camera.
class TestEffect : public engine::Component {
public:
    static void Describe(engine::Schema<TestEffect>& schema);

    std::string m_strEffectName;

private:
    void OnCreate() override;
    void OnGui(engine::ImmediateGui& gui);
};

/// Keeps the colliders under its object on and, in battle-editor mode, draws the last box among them.
class DrawCubeByMeshRender : public engine::Component {
public:
    static void Describe(engine::Schema<DrawCubeByMeshRender>& schema);

    std::vector<engine::Ref<engine::Collider>> colliders;
    engine::Material mat;

private:
    void OnFirstFrame() override;
    void OnFrame() override;

    engine::Ref<engine::MeshRenderer> renderer_;
    std::shared_ptr<engine::Mesh> mesh_;
};

/// Fires projectiles from one fighter at another, to try their paths.
class SplineProjectileTest : public engine::Component {
public:
    static void Describe(engine::Schema<SplineProjectileTest>& schema);

    void fireBallAttack();

    engine::Ref<Character> attacker;
    engine::Ref<Character> defender;
    /// A template that carries a `FlightProp`.
    engine::Ref<engine::Object> fbp;
    engine::Ref<engine::Object> startPos;
    engine::Ref<engine::Object> effectLayer;
    // Nothing reads these.
    engine::Ref<engine::Object> targetPos;
    std::vector<engine::Ref<engine::SplinePath>> splinePaths;
};

}  // namespace torvi

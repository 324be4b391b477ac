/*
 * Provides test tools for battle effects, which run through operations, a button or the frame
 * callbacks. `BattleEffectsTest` prepares two fighters, rewrites the animation events of the
 * attacker's clip and plays it. Those events carry names that `EditorEffectReceiver`, added to the
 * attacker on the first frame, turns into effects between the attacker and its current target. The
 * other components stand alone: one creates an effect at the press of a button, one draws a box
 * collider as a mesh, and one fires a projectile.
 */
#include "debug/effect_rig.h"

#include "battle/field/battle_ground.h"
#include "battle/hits/attacked.h"
#include "battle/units/animator_ext.h"
#include "battle/units/character.h"
#include "battle_view/effects/battle_effect.h"
#include "battle_view/effects/effect.h"
#include "battle_view/effects/effect_manager.h"
#include "battle_view/effects/flight_prop.h"
#include "data/tables/character_tables.h"
#include "engine/animation/animator.h"
#include "engine/cinema/spline_path.h"
#include "engine/core/random.h"
#include "engine/core/text.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "engine/ui/immediate_gui.h"
#include "engine/ui/ui_camera.h"
#include "framework/game_client.h"
#include "framework/windows/ui_system.h"

namespace torvi {
namespace {

// These names tie two places together: they are written into the clip's events, and
// `EditorEffectReceiver` registers its operations under them.
constexpr const char* kOnAttacker = "receivePlayerEffectEvtInEditorMode";
constexpr const char* kOnDefender = "receiveEnemyEffectEvtInEditorMode";

void PlayAtOnce(const Character& fighter, std::string_view state) {
    engine::Animator& animator = *fighter.Get<engine::Animator>();
    animator.Play(state);
    // Advancing by zero makes the animator take up the new state within this call, with no time
    // passing.
    animator.Advance(0);
}

engine::MeshShape ShapeOf(const engine::BoxCollider& box) {
    // The corners are in units of half the box size. With centre (0, 1, 0) and size (2, 4, 2), the
    // first corner becomes (-1, 3, -1).
    constexpr engine::Vec3 kCorners[] = {{-1, 1, -1}, {-1, -1, -1}, {1, -1, -1}, {1, 1, -1},
                                         {1, 1, 1},   {1, -1, 1},   {-1, -1, 1}, {-1, 1, 1}};
    engine::MeshShape shape;
    for (const engine::Vec3& corner : kCorners) shape.positions.push_back(box.center + corner * box.size / 2.0f);
    // Two triangles for each of the six faces. Neighbouring faces share the eight vertices, so the
    // order of `kCorners` and these indices must change together.
    shape.indices = {3, 1, 0, 3, 2, 1, 2, 3, 4, 2, 4, 5, 7, 5, 4, 7, 6, 5,
                     0, 6, 7, 0, 1, 6, 3, 7, 4, 3, 0, 7, 1, 5, 6, 1, 2, 5};
    return shape;
}

}  // namespace

void BattleEffectsTest::Describe(engine::Schema<BattleEffectsTest>& schema) {
    schema.Required("attacker", &BattleEffectsTest::attacker)
        .Required("defender", &BattleEffectsTest::defender)
        .Optional("battleMainLogic", &BattleEffectsTest::battleMainLogic)
        .Optional("cube", &BattleEffectsTest::cube)
        .Optional("mOriginClipName", &BattleEffectsTest::mOriginClipName)
        .Optional("attackerEffectPrefab", &BattleEffectsTest::attackerEffectPrefab)
        .Optional("defenderEffectPrefab", &BattleEffectsTest::defenderEffectPrefab)
        .Optional("eventTime", &BattleEffectsTest::eventTime)
        .Optional("isUseOriginalEvent", &BattleEffectsTest::isUseOriginalEvent)
        .Optional("maxHeightOffset", &BattleEffectsTest::maxHeightOffset)
        .Optional("rangeOffset", &BattleEffectsTest::rangeOffset)
        .Operation("play", &BattleEffectsTest::play)
        .Operation("playByOriginalEvent", &BattleEffectsTest::playByOriginalEvent)
        .Operation("testEffect", &BattleEffectsTest::testEffect)
        .Operation("playEffect", &BattleEffectsTest::playEffect)
        .Operation("ascendTest", &BattleEffectsTest::ascendTest)
        .Operation("beatCube", &BattleEffectsTest::beatCube)
        .Operation("updateCameraGroup", &BattleEffectsTest::updateCameraGroup);
}

void BattleEffectsTest::OnFirstFrame() {
    int index = 0;
    for (const engine::Ref<Character>& fighter : {attacker, defender}) {
        // The attacker gets index 0 and the defender index 1.
        fighter->Init(index++, fighter->Owner().LocalPosition(), nullptr);
        fighter->ifBattleEditorMode = true;
    }
    // A hit still works its damage out, for which the attacker's commands need their rows.
    const int id = engine::TryParseInt(attacker->ID).value_or(0);
    // An ID that is not a number counts as 0. Without a table row for the id, the player data is
    // left alone.
    if (CharacterInfoMgr::GetInfoById(id)) attacker->initPlayerData(id);
    // The receiver has to be on the attacker's own object: that is where the clip plays, and
    // `Show` looks for the `Character` beside it.
    attacker->Owner().Add<EditorEffectReceiver>();
}

void BattleEffectsTest::play() {
    constexpr float kStandPoint = -0.21f;
    // The defender's effect reads the second entry of `eventTime`, so it needs two entries even
    // when the attacker has no effect. With only an attacker's effect one is enough, and with
    // neither the list may be empty.
    const std::size_t timesNeeded = defenderEffectPrefab ? 2 : attackerEffectPrefab ? 1 : 0;
    if (!isUseOriginalEvent && eventTime.size() < timesNeeded) {
        return engine::LogError("eventTime needs {} entries for the effects that are set", timesNeeded);
    }
    const engine::Vec3 place = attacker->Owner().LocalPosition();
    // Only x is replaced, and this happens before the choice below, so both ways of playing start
    // from the same spot.
    attacker->Owner().SetLocalPosition({kStandPoint, place.y, place.z});
    if (isUseOriginalEvent) return playByOriginalEvent();

    // If the animator has no clip of that name, no events are written, but the attack is still
    // started.
    if (const auto clip = attacker->Get<engine::Animator>()->FindClip(mOriginClipName)) {
        // Replaces the clip's whole event list, so pressing play again does not pile events up.
        clip->SetEvents(RigEvents(clip->Length()));
    }
    Attack();
}

std::vector<engine::AnimationEvent> BattleEffectsTest::RigEvents(float clipLength) const {
    std::vector<engine::AnimationEvent> events;
    if (attackerEffectPrefab) {
        // An event beyond the end of the clip would not be reached. A time of 1.5 in a clip of
        // length 1.2 becomes 1.2.
        const float time = std::min(eventTime[0], clipLength);
        // The prefab's name travels as the event's text, and `Show` uses it as the name of the
        // effect to display.
        events.push_back({time, kOnAttacker, attackerEffectPrefab->Owner().Name(), 0, &attacker->Owner()});
        for (const int trailOn : {1, 0}) events.push_back({time, "OnTrialEvent", "", trailOn});
    }
    if (defenderEffectPrefab) {
        const float time = std::min(eventTime[1], clipLength);
        events.push_back({time, kOnDefender, defenderEffectPrefab->Owner().Name(), 1, &attacker->Owner()});
    }
    return events;
}

void BattleEffectsTest::playByOriginalEvent() {
    engine::Animator& animator = *attacker->Get<engine::Animator>();
    animator.SetEnabled(true);
    // This is also an operation of its own. With `isUseOriginalEvent` off it leaves the clip's
    // events as they are and only starts the attack.
    if (const auto clip = isUseOriginalEvent ? animator.FindClip(mOriginClipName) : nullptr) {
        // Works on a copy of the list, which is set back below. Only the two effect events are
        // renamed; their times and parameters stay, as do the other events. A renamed event no
        // longer matches, so running this again changes nothing.
        std::vector<engine::AnimationEvent> events = clip->Events();
        for (engine::AnimationEvent& event : events) {
            if (event.functionName == "receivePlayerEffectEvt") event.functionName = kOnAttacker;
            if (event.functionName == "receiveEnemyEffectEvt") event.functionName = kOnDefender;
        }
        clip->SetEvents(std::move(events));
    }
    Attack();
}

void BattleEffectsTest::Attack() {
    // The target is set before the clip starts, because `Show` reads it when an effect event
    // fires.
    attacker->SetCurrentTarget(defender);
    PlayAtOnce(*attacker, mOriginClipName);
}

void BattleEffectsTest::testEffect() {
    for (const engine::Ref<Character>& fighter : {attacker, defender}) PlayAtOnce(*fighter, "Attack4");
}

void BattleEffectsTest::playEffect() {
    attackerEffectPrefab->playEffect(0);
}

void BattleEffectsTest::ascendTest() {
    attacker->Get<Attacked>()->ascendAttacked_test();
}

void BattleEffectsTest::beatCube() {
    // A height of zero or less is refused before the cube's velocity is touched.
    if (maxHeightOffset <= 0) return engine::LogError("maxHeightOffset must be above 0");
    const engine::Vec3 place = cube->Position();
    // The arc starts and ends at the cube's own place, so its shape comes from the two offsets
    // alone.
    cube->Get<engine::RigidBody>()->velocity =
        AnimatorExt::getInitialVelocityOfParaCurve(place, place, maxHeightOffset, rangeOffset);
}

void BattleEffectsTest::updateCameraGroup() {
    battleMainLogic->updateRolePoints();
}

void EditorEffectReceiver::Describe(engine::Schema<EditorEffectReceiver>& schema) {
    // Both names lead to the same method, which tells them apart by the event's function name.
    schema.Operation(kOnAttacker, &EditorEffectReceiver::Show).Operation(kOnDefender, &EditorEffectReceiver::Show);
}

void EditorEffectReceiver::Show(engine::AnimationEvent event) {
    const engine::Ref<Character> attacker = Get<Character>();
    // The third argument is true for an effect on the attacker and false for one on the defender.
    EffectManager::Instance()->showEffect(event.stringParameter, event.time, event.functionName == kOnAttacker,
                                          attacker, attacker->CurrentTarget(), {});
}

void TestEffect::Describe(engine::Schema<TestEffect>& schema) {
    schema.Required("m_strEffectName", &TestEffect::m_strEffectName);
}

void TestEffect::OnCreate() {
    engine::Shared<engine::ImmediateGui>().AddSource(this, {this, &TestEffect::OnGui});
}

void TestEffect::OnGui(engine::ImmediateGui& gui) {
    // The button is declared anew at each call and gives true when it is pressed, so one press
    // creates one effect.
    if (!gui.Button("Create")) return;
    Effect::Create(m_strEffectName, [](const engine::Ref<Effect>& effect) {
        // The parent is set first because the local position is relative to it: zero then means
        // the origin of the UI camera.
        effect->Owner().SetParent(&UISystem::Instance().uiCamera->Owner());
        effect->Owner().SetLocalPosition(engine::Vec3(0));
    });
}

void DrawCubeByMeshRender::Describe(engine::Schema<DrawCubeByMeshRender>& schema) {
    schema.Optional("mat", &DrawCubeByMeshRender::mat);
}

void DrawCubeByMeshRender::OnFirstFrame() {
    // The list is taken once, so colliders added to the children later are not seen.
    colliders = Owner().GetAllInChildren<engine::Collider>();
    renderer_ = Owner().GetOrAdd<engine::MeshRenderer>();
    renderer_->SetMaterial(mat);
}

void DrawCubeByMeshRender::OnFrame() {
    engine::Ref<engine::BoxCollider> last;
    for (const engine::Ref<engine::Collider>& collider : colliders) {
        // This runs before the check of the editor mode, so the colliders are switched on each
        // frame even when no mesh is drawn.
        if (collider) collider->SetEnabled(true);
        // Of several box colliders, the last in the list is the one drawn. Other kinds of collider
        // are enabled but give no shape.
        if (const auto box = collider.As<engine::BoxCollider>()) last = box;
    }
    if (!last || !GameClient::Instance()->BattleEditorMode()) return;
    // The mesh is created on the first frame that draws and handed to the renderer once. Later
    // frames refill the same mesh, so it follows changes to the box's centre and size.
    if (!mesh_) renderer_->SetMesh(mesh_ = std::make_shared<engine::Mesh>());
    mesh_->Set(ShapeOf(*last));
}

void SplineProjectileTest::Describe(engine::Schema<SplineProjectileTest>& schema) {
    schema.Optional("attacker", &SplineProjectileTest::attacker)
        .Optional("defender", &SplineProjectileTest::defender)
        .Optional("fbp", &SplineProjectileTest::fbp)
        .Optional("startPos", &SplineProjectileTest::startPos)
        .Optional("targetPos", &SplineProjectileTest::targetPos)
        .Optional("effectLayer", &SplineProjectileTest::effectLayer)
        .Optional("splinePaths", &SplineProjectileTest::splinePaths)
        .Operation("fireBallAttack", &SplineProjectileTest::fireBallAttack);
}

void SplineProjectileTest::fireBallAttack() {
    constexpr float kLift = 0.1f;
    // The prefab is checked for a `FlightProp` before anything happens, so a wrong one neither
    // starts the animation nor leaves a projectile behind.
    if (!attacker || !defender || !fbp || !fbp->Get<FlightProp>() || !startPos) return;
    attacker->testAnim("Attack_1");
    const engine::Ref<engine::Object> projectile = engine::Instantiate(fbp, effectLayer);
    engine::Random& random = engine::Shared<engine::Random>();
    // The start varies at random in x and z, while the lift of 0.1 in y is fixed. The projectile
    // is in place before `appear` gives it its target.
    projectile->SetPosition(startPos->Position() + engine::Vec3{random.Range(-1, 1), kLift, random.Range(-1, 1)});
    projectile->Get<FlightProp>()->appear(&defender->Owner());
}

}  // namespace torvi

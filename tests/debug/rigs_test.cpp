/*
 * Drives two debug scenes through their on-screen buttons and checks what comes of it: rewritten
 * clip events, spawned effects, a cube's rise, a projectile's flight. The effect rig tests start
 * from one fixture helper that opens the scene and fetches the rig and the clip it will rewrite.
 * Several steps then set fields on the rig directly and play again, so later expectations build on
 * the state that earlier ones left.
 */
#include "battle/units/character.h"
#include "battle_view/effects/battle_effect.h"
#include "battle_view/effects/effect.h"
#include "debug/effect_rig.h"
#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "support/game_driver.h"

namespace torvi {
namespace {

using engine::FindObject;
using ::testing::ElementsAre;

class Rigs : public support::GameDriver {
protected:
    // Call this before rig_ or clip_ is used, since nothing else sets them. The scene runs one
    // step before its component is looked up.
    void StartRig() {
        StartGame("EffectRig");
        Step();
        rig_ = engine::FindComponent<BattleEffectsTest>();
        clip_ = rig_->attacker->Get<engine::Animator>()->FindClip("Attack1");
    }

    // Reads the attacker's clip afresh at each call, so the result shows what the rig's latest
    // play wrote into it.
    std::vector<std::string> Handlers() const {
        std::vector<std::string> names;
        for (const engine::AnimationEvent& event : clip_->Events()) names.push_back(event.functionName);
        return names;
    }

    engine::Ref<BattleEffectsTest> rig_;
    std::shared_ptr<engine::AnimationClip> clip_;
};

TEST_F(Rigs, TheEffectRigRewritesTheClipAndShowsBothEffects) {
    StartRig();
    Tap("Buttons/play");
    EXPECT_THAT(Handlers(), ElementsAre("receivePlayerEffectEvtInEditorMode", "OnTrialEvent", "OnTrialEvent",
                                        "receiveEnemyEffectEvtInEditorMode"));
    WaitUntil(
        "the defender's effect", [] { return static_cast<bool>(FindObject("Wisp_Attack1")); }, 60);
    EXPECT_TRUE(FindObject("Attacker/Kaia_Attack1"));
    Step(3);
    Screenshot("debug/effect_rig");
    StepSeconds(6);

    // Both times lie past the end of the clip, and the last event is expected exactly at the
    // clip's length: a late time is clamped to it.
    rig_->eventTime = {99, 99};
    rig_->play();
    EXPECT_EQ(clip_->Events().back().time, clip_->Length());

    // One time where two are needed is reported as an error, and the clip keeps its four events.
    rig_->eventTime = {0};
    rig_->play();
    EXPECT_TRUE(TakeError("eventTime needs 2"));
    EXPECT_EQ(Handlers().size(), 4u);
}

TEST_F(Rigs, WithItsOwnEventsOnlyTheEffectHandlersAreRenamed) {
    StartRig();
    clip_->SetEvents({{0.1f, "receivePlayerEffectEvt", "Kaia_Attack1"}, {0.2f, "OnTrialEvent"}});
    rig_->isUseOriginalEvent = true;
    Tap("Buttons/play");
    EXPECT_THAT(Handlers(), ElementsAre("receivePlayerEffectEvtInEditorMode", "OnTrialEvent"));
    StepSeconds(1);
}

TEST_F(Rigs, EveryOtherButtonOfTheEffectRigActs) {
    StartRig();
    // The position is read before each step, so the one after the last step is not sampled. A peak
    // below zero comes out as 0.
    const auto peakOf = [this](const engine::Object& object) {
        float peak = 0;
        for (int frame = 0; frame < 240; ++frame, Step()) peak = std::max(peak, object.Position().y);
        return peak;
    };
    Tap("Buttons/beatCube");
    EXPECT_NEAR(peakOf(*rig_->cube), 5.4f, 0.15f);
    rig_->maxHeightOffset = 0;
    Tap("Buttons/beatCube");
    EXPECT_TRUE(TakeError("maxHeightOffset"));

    Tap("Buttons/testEffect");
    EXPECT_TRUE(rig_->defender->Get<engine::Animator>()->CurrentState().IsName("Attack4"));
    StepSeconds(2);
    Tap("Buttons/ascendTest");
    EXPECT_GT(peakOf(rig_->attacker->Owner()), 1);
    Tap("Buttons/playEffect");
    Step(2);
    EXPECT_TRUE(rig_->attackerEffectPrefab->effect->IsActive());
    Tap("Buttons/playByOriginalEvent");
    Tap("Buttons/updateCameraGroup");
    Tap("Create");
    Step(12);
    EXPECT_TRUE(FindObject("UI Root/2DCamera")->GetInChildren<Effect>());
    Screenshot("debug/effect_rig_sparkle");
    StepSeconds(6);

    const auto boxes = FindObject("HitBoxes");
    EXPECT_TRUE(boxes->Get<engine::Collider>()->IsEnabled());
    EXPECT_EQ(boxes->Get<engine::MeshRenderer>()->WorldBounds().Size().y, 1.5f);
}

TEST_F(Rigs, AProjectileFliesToItsTarget) {
    StartGame("ProjectileDemo");
    Tap("Buttons/Fire");
    const auto projectile = FindObject("Projectiles")->Child(0);
    // The flight runs towards negative x, so passing -0.5 comes before passing -3.
    WaitUntil(
        "the middle of the flight", [&] { return projectile->Position().x < -0.5f; }, 60);
    Screenshot("debug/projectile");
    WaitUntil(
        "its arrival", [&] { return projectile->Position().x < -3; }, 60);
}

}  // namespace
}  // namespace torvi

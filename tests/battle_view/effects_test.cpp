/*
 * Tests the effects that battle attacks show and the plain effects that stand alone. The first
 * fixture writes effect content as JSON, has the manager show it between two fighters, and follows
 * the hit volumes, the spawned instance and the projectile until the end is reported. A counter
 * shared by all shown effects proves that each end is reported once. The second fixture creates
 * effects by name and checks their timing, pausing, sound and references. Frame time and physics
 * steps run on separate clocks, so timings are compared either within a small slack or in counted
 * steps.
 */
#include "battle/hits/hit_collider.h"
#include "battle/units/character.h"
#include "battle_view/effects/battle_effect.h"
#include "battle_view/effects/effect.h"
#include "battle_view/effects/effect_manager.h"
#include "battle_view/effects/flight_prop.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/cinema/path_follower.h"
#include "engine/render/particle_system.h"
#include "framework/framework_fixture.h"

namespace torvi {
namespace {

using engine::Animator;
using engine::Object;
using engine::ParticleSystem;
using engine::Ref;
using engine::Vec3;

/// Two fighters that face each other. The attacker has a bare animator, so that only the effect is under test.
class BattleEffects : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        WriteContent("Bare.animator.json", R"({"parameters": {"AnimSpeed": 1}, "triggers": ["Go"], "speed": "AnimSpeed",
            "states": [{"name": "Idle"}, {"name": "Attack1"},
                       {"name": "BackAway", "transitions": [{"to": "Idle", "when": ["Go"], "duration": 0.1}]}]})");
        // The delays 0.5 and 0.8 are what the start time is taken from: started 0.2 s in, the root
        // has 0.3 s left.
        WriteContent("Effects/Characters/T/fx_T_Glow.object.json", R"({"ParticleSystem": {"startDelay": 0.5},
            "children": [{"name": "Warp", "ParticleSystem": {"startDelay": 0.8, "sortingOrder": -1, "material": "Distortion"}}]})");
        // The manager has to exist before an effect is shown, since the tests reach it through its
        // instance.
        SpawnJson(R"({"position": [0, 1, 0], "EffectManager": {"pathTemplates": ["@Effects/Paths/Straight"]}})");
        attacker =
            SpawnJson(
                R"({"position": [3, 0, 0], "rotation": [0, -90, 0], "Character": {"commandJsonStr": [], "eventJsonStr": []},
            "Animator": {"model": "Models/Meshes/Fighters/Bram", "controller": "Bare"},
            "children": [{"name": "Arm", "children": [{"name": "Hand", "position": [0, 1, 0]}]}]})")
                ->Get<Character>();
        // The defender stands under a parent at z 2, so that a local and a world position of its
        // home differ.
        defender = Object::Create("Defender", SpawnJson(R"({"position": [0, 0, 2]})"))->Add<Character>();
        attacker->ifBattleEditorMode = defender->ifBattleEditorMode = true;
        animator = attacker->Get<Animator>();
        // The effects' names end in the name of this state. Advancing by 0 makes the state current
        // without letting any time pass.
        animator->Play("Attack1");
        animator->Advance(0);
    }

    /// Shows a new battle effect with these fields, and with whatever else its root holds.
    Ref<BattleEffect> Show(std::string_view fields, std::string_view rest = R"("note": "")", bool attached = true) {
        const std::string id = fmt::format("T{}_Attack1", shown++);
        WriteContent("Effects/BattleEffects/" + id + ".object.json",
                     fmt::format(R"({{"BattleEffect": {{{}}}, {}}})", fields, rest));
        EffectManager::Instance()->showEffect(id, 0.2f, attached, attacker, defender, [this] { ++finished; });
        return EffectManager::Instance()->battleEffects.back();
    }

    /// The seconds from now at which the volume next becomes open, or closed.
    double SecondsUntil(const Ref<HitCollider>& volume, bool open) {
        const double start = engine::Time().ExactGame();
        WaitUntil(
            "the volume switches", [&] { return volume->IsOpen() == open; }, 120);
        return engine::Time().ExactGame() - start;
    }

    // Volumes switch on a frame or a physics step, not at the exact second, so moments are
    // compared within this many seconds.
    static constexpr double kSlack = 0.045;
    Ref<Character> attacker, defender;
    Ref<Animator> animator;
    int shown = 0, finished = 0;
};

TEST_F(BattleEffects, TimedVolumesReopenWhileHitsAreLeftAndWaitOutTheHitStop) {
    const Ref<BattleEffect> effect = Show(R"("effectPrefab": "fx_T_Glow", "colliders": ["A", "B"])", R"("children": [
        {"name": "A", "HitCollider": {"deltaTime": 0.2, "duration": 0.4, "hitCount": 2}},
        {"name": "B", "HitCollider": {"deltaTime": 0.6, "duration": 0.1}}])");
    const Ref<HitCollider> first = effect->colliders[0], second = effect->colliders[1];
    // Stands in for a hit that lands: one of the volume's hits is used up and the volume closes.
    const auto hit = [&] {
        ++first->currentHitCount;
        first->closeCollider();
    };
    // The attacker takes no early command until the first volume has opened.
    EXPECT_FALSE(attacker->RecievePreCommand());
    EXPECT_NEAR(SecondsUntil(first, true), 0.2, kSlack);
    EXPECT_TRUE(attacker->RecievePreCommand());

    hit();
    // A hit stop: the animation stands still and the volume is told to wait 0.2 s more.
    animator->SetFloat("AnimSpeed", 0);
    first->nextDeltaByStraight = 0.2f;
    StepSeconds(0.2);
    // Even after those 0.2 s the volume stays closed, as the animation is still stopped; the
    // particles are held too. Once the speed is back, it opens within the slack.
    EXPECT_FALSE(first->IsOpen());
    EXPECT_EQ(effect->effect->Get<ParticleSystem>()->simulationSpeed, 0);
    animator->SetFloat("AnimSpeed", 1);
    EXPECT_LT(SecondsUntil(first, true), kSlack);

    // This is the second of two hits, so nothing is left to reopen for.
    hit();
    effect->playEffect(0);
    Step(3);
    EXPECT_FALSE(first->IsOpen()) << "its hits are spent, and playing it again changes nothing";
    SecondsUntil(second, true);
    // The second volume was due at 0.6 s, and the 0.2 s hit stop of the first moves it to 0.8 s.
    EXPECT_NEAR(engine::Time().Fixed() - *effect->startTime, 0.8, kSlack);
    EXPECT_NEAR(SecondsUntil(second, false), 0.1, kSlack);
}

TEST_F(BattleEffects, ATimedWindowIsCountedInPhysicsStepsFromThePlay) {
    // Halfway between two steps, so that the frame clock is a half step ahead of the physics clock.
    while (std::abs(engine::Time().Game() - engine::Time().Fixed().Seconds() - 0.01) > 0.004) Step();
    const Ref<BattleEffect> effect = Show(R"("colliders": ["A", "B"])", R"("children": [
        {"name": "A", "HitCollider": {"deltaTime": 0.2, "duration": 0.1}},
        {"name": "B", "HitCollider": {"deltaTime": 0.5, "duration": 0.1}}])");
    // A hit stop of 10 steps recorded on the first pushes the second's window back by as many.
    effect->colliders[0]->nextDeltaByStraight = 0.2f;
    const std::int64_t played = engine::Time().Fixed().Steps();

    // The steps after the play at which each volume is open.
    std::vector<std::int64_t> openA, openB;
    // 45 steps reach past the last expected one, 40, so a volume that stayed open too long would
    // be seen.
    for (int frame = 0; frame < 45; ++frame) {
        Step(1, engine::FixedTime::kStepSeconds);
        const std::int64_t step = engine::Time().Fixed().Steps() - played;
        if (effect->colliders[0]->IsOpen()) openA.push_back(step);
        if (effect->colliders[1]->IsOpen()) openB.push_back(step);
    }
    // Open from 0.2 / 0.02 = step 10 for 0.1 / 0.02 = 5 steps, both ends included.
    EXPECT_THAT(openA, testing::ElementsAre(10, 11, 12, 13, 14, 15));
    // 0.5 / 0.02 = 25, plus the 10 of the hit stop, gives 35.
    EXPECT_THAT(openB, testing::ElementsAre(35, 36, 37, 38, 39, 40));
}

TEST_F(BattleEffects, AClipVolumeFollowsTheAnimationAndTheEffectGoesOnceTheAttackerHasMovedOn) {
    const float length = animator->FindClip("Attack1")->Length();
    // At half speed each moment of the clip comes after twice the time.
    animator->SetFloat("AnimSpeed", 0.5f);
    const Ref<BattleEffect> effect = Show(
        R"("effectPrefab": "fx_T_Glow", "disposeAfterTime": 1, "colliders": ["A"])",
        R"("children": [{"name": "A", "HitCollider": {"deltaTimeByAnimationTimeLine": true, "deltaTime": 40, "duration": 0.2}}])");
    const Ref<Object> instance = effect->effect;
    // The 40 is a percentage of the clip, so the volume opens at 0.4 of its length, doubled by the
    // half speed. The 0.2 s for which it stays open double in the same way.
    EXPECT_NEAR(SecondsUntil(effect->colliders[0], true), 0.4 * length * 2, kSlack);
    EXPECT_NEAR(SecondsUntil(effect->colliders[0], false), 0.2 * 2, kSlack);

    animator->Play("BackAway");
    // Two seconds in BackAway exceed the effect's 1 s and must not end it, as the attacker is not
    // yet back in Idle.
    StepSeconds(2);
    animator->SetTrigger("Go");
    // Counted from the trigger, the effect is still there after 0.95 s and gone after 1.1 s, which
    // brackets its 1 s.
    StepSeconds(0.95);
    EXPECT_EQ(finished, 0);
    StepSeconds(0.15);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(effect || instance);
}

TEST_F(BattleEffects, TheInstanceStandsAtTheAttackerOnItsBoneOrAtTheDefendersHome) {
    attacker->Owner().SetLocalScale({-1, 1, 1});
    // The attacker has no bone called Tail, so the effect falls back to the attacker itself: (3,
    // 0, 0) plus the offset gives (3, 0.5, 0).
    const Ref<BattleEffect> melee = Show(R"("effectPrefab": "fx_T_Glow", "offset": [0, 0.5, 0], "boneName": "Tail")");
    EXPECT_EQ(melee->Owner().LocalScale().x, -1);
    EXPECT_NEAR(melee->Owner().LocalEuler().y, 270, 0.01f);
    EXPECT_TRUE(engine::NearlyEqual(melee->effect->Position(), {3, 0.5f, 0}));
    // The root takes the attacker's turn, yet the instance faces along 0. DeltaAngle is used
    // because an angle near 0 may also read as nearly 360.
    EXPECT_NEAR(engine::DeltaAngle(melee->effect->Euler().y, 0), 0, 0.01f);
    EXPECT_FLOAT_EQ(melee->effect->Get<ParticleSystem>()->startDelay, 0.3f);
    const Ref<Object> warp = melee->effect->Find("Warp");
    // The distortion material moves the part to its own layer, and its sorting order is raised
    // from -1 to 0.
    EXPECT_EQ(warp->GetLayer(), engine::Layer("Distortion"));
    EXPECT_EQ(warp->Get<ParticleSystem>()->sortingOrder, 0);

    const Ref<Object> held =
        Show(R"("effectPrefab": "fx_T_Glow", "boneName": "Hand", "ifEffectStartTimeByZero": true)")->effect;
    EXPECT_EQ(held->Parent()->Name(), "Hand");
    // Started from zero, the earliest delay in the effect, 0.5, is taken off every part instead of
    // the 0.2 s: 0.8 - 0.5 = 0.3.
    EXPECT_FLOAT_EQ(held->Find("Warp")->Get<ParticleSystem>()->startDelay, 0.3f);

    defender->vecOriginalPos = {-4, 0, 0};
    const Ref<BattleEffect> far = Show(R"("effectPrefab": "fx_T_Glow", "effectType": "Far")", R"("note": "")", false);
    // The home is local to the defender's parent, so (-4, 0, 0) under z 2 is (-4, 0, 2) in the
    // world.
    EXPECT_TRUE(engine::NearlyEqual(far->effect->Position(), {-4, 0, 2}));

    const Ref<Object> instance = melee->effect;
    attacker->Owner().DestroyNow();
    // The instance is checked after a frame, so that its removal has time to take effect.
    Step();
    EXPECT_FALSE(instance) << "it goes with its attacker";
}

TEST_F(BattleEffects, TheInstanceStartsAsOftenAsItsPlayCountSays) {
    const Ref<BattleEffect> thrice =
        Show(R"("effectPrefab": "empty", "playCount": 3, "playRate": 0.2, "delayPlayTime": 0.3)");
    const Ref<BattleEffect> endless = Show(R"("effectPrefab": "empty", "playCount": -1, "playRate": 0.2)");
    StepSeconds(0.25);
    // At 0.25 s the delay of 0.3 s is still running, so the instance is hidden.
    EXPECT_FALSE(thrice->effect->IsActive());
    StepSeconds(1.3);
    EXPECT_TRUE(thrice->effect->IsActive());
    // Each start takes one from the count, so the three at about 0.3, 0.5 and 0.7 s leave 0, and
    // the instance stays visible afterwards.
    EXPECT_EQ(thrice->count, 0);
    // Here the count begins at -1 and keeps falling. By 1.55 s there have been 8 starts, from 0 to
    // 1.4 s at 0.2 s apart.
    EXPECT_EQ(endless->count, -1 - 8);
}

TEST_F(BattleEffects, AProjectileSpeedsUpTowardItsTargetAndTakesItsPathWithIt) {
    attacker->bIsControlSide = true;
    defender->Owner().SetPosition({3, 0, 9});
    const Ref<BattleEffect> effect =
        Show(R"("effectPrefab": "fx_T_Glow", "effectType": "FlyingItem")", R"("PathFollower": {},
        "FlightProp": {"splineId": "Straight", "defaultPos": [2, 1, 0], "startAnimPos": [0, 1.5, 0], "propSpeed": 10,
                       "accelerationTime": 0.5, "directionByZasis": 0})");
    const Ref<FlightProp> flight = effect->Get<FlightProp>();
    const Ref<engine::SplinePath> path = flight->cs;
    // For an attacker on the controlled side the x of the default position is mirrored, from 2 to
    // -2.
    EXPECT_EQ(flight->defaultPos.x, -2);
    EXPECT_NEAR(effect->Owner().Right().z, -1, 0.001f);
    // Its speed follows the curve step by step, at 5 halfway through the speed-up and at 10 from its end.
    const std::int64_t launched = engine::Time().Fixed().Steps();
    // The speed-up lasts 0.5 s or 25 steps: 12 and 13 lie on either side of its middle, and 25 and
    // 26 at and just past its end.
    for (const int steps : {1, 12, 13, 25, 26}) {
        while (engine::Time().Fixed().Steps() - launched < steps) Step(1, engine::FixedTime::kStepSeconds);
        EXPECT_EQ(effect->Get<engine::PathFollower>()->speed,
                  flight->curve.Evaluate(engine::FixedTime::OfSteps(steps).Seconds()))
            << steps;
    }
    EXPECT_EQ(flight->curve.Evaluate(0.25f), 5);
    StepSeconds(0.5);
    // About 1 s after the launch it has covered some 2.5 units while speeding up and 5 at full
    // speed, 7.5 of the 9 to the target, at the start height of 1.5.
    EXPECT_LT(glm::distance(effect->Owner().Position(), Vec3(3, 1.5f, 7.5f)), 0.4f);
    EXPECT_TRUE(effect->effect->IsActive());

    // The second call must add no second report, and the path has to go together with the effect.
    effect->immediateDispose();
    effect->immediateDispose();
    Step();
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(effect || path);
}

TEST_F(BattleEffects, WhateverIsMissingTheEndIsReportedOnce) {
    // Four effects that the manager takes up: without a prefab, with an unknown one, with an
    // instance destroyed early, and with a projectile that has no spline.
    Show("");
    Show(R"("effectPrefab": "fx_T_Missing")");
    Show(R"("effectPrefab": "fx_T_Glow")")->effect->DestroyNow();
    Show(R"("effectPrefab": "fx_T_Glow", "effectType": "FlyingItem")",
         R"("PathFollower": {}, "FlightProp": {"splineId": "None"})");
    const Ref<EffectManager> manager = EffectManager::Instance();
    // T0_Attack1 does exist, written by the first Show, so only the target is lacking there.
    for (const auto& [id, target] : {std::pair("No_Such", defender), {"Plain", defender}, {"T0_Attack1", nullptr}}) {
        manager->showEffect(id, 0, true, attacker, target, [this] { ++finished; });
    }
    Step(5);
    // Four shown and three asked for directly make seven. Three have reported after five frames;
    // the others follow by the end of the test, and the second Dispose adds none.
    EXPECT_EQ(finished, 3);
    manager->Dispose();
    manager->Dispose();
    StepSeconds(5);
    EXPECT_EQ(finished, 7);
    EXPECT_EQ(manager->Owner().ChildCount(), 0);
    EXPECT_FALSE(attacker->GetInChildren<BattleEffect>());
}

class PlainEffects : public FrameworkTest {
protected:
    // The callback fills a local, so it has to run before Create returns. If no effect is handed
    // over, the result is null.
    Ref<Effect> Make(const std::string& name, std::string_view json, const Ref<Object>& parent = nullptr) {
        WriteContent(name + ".object.json", json);
        Ref<Effect> made;
        Effect::Create(name, parent, [&made](const Ref<Effect>& effect) { made = effect; });
        return made;
    }
};

TEST_F(PlainEffects, PausesStopTheClockAndEveryPartGetsItsOwnSpeedBack) {
    // The two children share a name but differ in speed, so a pause that kept the speeds by name
    // would give one of them the wrong speed back.
    const Ref<Effect> effect = Make("Long", R"({"Effect": {"m_fPreparation": 1, "m_fTriggerTime": 1.5}, "children": [
        {"name": "Part", "ParticleSystem": {"loop": true, "simulationSpeed": 2}, "Animator": {"speed": 3}},
        {"name": "Part", "ParticleSystem": {"loop": true}, "Animator": {"speed": 4}}]})");
    const float start = engine::Time().Game();
    std::vector<float> times;
    effect->SetCallback([&] { times.push_back(engine::Time().Game() - start); });
    effect->SetTrigger([&] { times.push_back(engine::Time().Game() - start); });
    for (int round = 0; round < 2; ++round) {
        StepSeconds(0.6);
        effect->pause();
        // A second pause must not record the stopped speed of 0 as the one to return to, and one
        // resume undoes both.
        effect->pause();
        EXPECT_EQ(effect->m_pobjParticleSystem()->simulationSpeed, 0);
        StepSeconds(1);
        effect->resume();
    }
    StepSeconds(1);
    // The first call comes at 1.5 - 1 = 0.5 s, before the first pause at 0.6 s. The second is due
    // after 1.5 s of running time, and two pauses of 1 s move it to 3.5 s.
    EXPECT_THAT(times, testing::ElementsAre(testing::FloatNear(0.52f, 0.04f), testing::FloatNear(3.5f, 0.04f)));
    EXPECT_EQ(effect->m_pobjParticleSystem()->simulationSpeed, 2);
    EXPECT_EQ(effect->Owner().Child(0)->Get<Animator>()->speed, 3);
    EXPECT_EQ(effect->Owner().Child(1)->Get<Animator>()->speed, 4);
    effect->OnFinished();
    Step();
    EXPECT_FALSE(effect);
}

TEST_F(PlainEffects, AShortEffectPlaysItsSoundAndStillCallsBackAfterItsEnd) {
    // The sound is found by name alone: an S before the name of the effect.
    WriteContent("Sound/SShort.wav", engine::Load<engine::AudioClip>("Audios/bell")->Bytes());
    const Ref<Effect> effect = Make("Short", R"({"ParticleSystem": {"duration": 0.05, "burst": 1, "lifetime": 0.1}})",
                                    SpawnJson(R"({"position": [1, 2, 3], "scale": 2})"));
    EXPECT_EQ(effect->Owner().Position(), Vec3(1, 2, 3));
    // The effect takes its parent's place but not its scale of 2.
    EXPECT_EQ(effect->Owner().WorldScale(), Vec3(1));
    EXPECT_EQ(engine::Shared<engine::Audio>().Voices().back()->clip->Name(), "SShort");
    int calls = 0;
    effect->SetCallback([&] { ++calls; });
    WaitUntil(
        "it ends", [&] { return !effect; }, 12);
    // The effect is gone before its callback has run, so the callback must not depend on the
    // object still being there; it comes within the next second.
    EXPECT_EQ(calls, 0);
    StepSeconds(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(PlainEffects, ReferencesAreFollowedUnlessTheyLeadNowhere) {
    WriteContent("Real.object.json", R"({"Effect_FloatNumber": {"m_pobjLabel": "."}, "Label": {}})");
    const auto number = Make("Alias", R"({"Effect": {"m_bReference": true, "m_pobjRefrencePrefab": "@Real"}})")
                            .As<Effect_FloatNumber>();
    EXPECT_EQ(number->Owner().Name(), "Real");
    // Only a number above zero gets a sign added: 12 shows as +12, 0 stays bare, and -3 has its
    // own.
    for (const auto& [value, text] : {std::pair(12, "+12"), {0, "0"}, {-3, "-3"}}) {
        number->SetNumber(value);
        EXPECT_EQ(number->m_pobjLabel->Text(), text);
    }
    EXPECT_FALSE(Make("Broken", R"({"Effect": {"m_bReference": true}})"));
    // The prefab "." is the effect itself, so following it would never end; the result is null and
    // the log names the effect.
    EXPECT_FALSE(Make("Circle", R"({"Effect": {"m_bReference": true, "m_pobjRefrencePrefab": "."}})"));
    EXPECT_TRUE(Logged("\"Circle\" lead nowhere"));
}

}  // namespace
}  // namespace torvi

/*
 * Drives single hits through a running battle and checks how the struck unit moves, how animation
 * speeds and global time change, and which effects fire. Most tests call the foe's reaction
 * directly with a volume spawned from JSON, so neither a collision nor an attack is needed; others
 * let the hero attack and pick up the volume that the attack brings. Strike starts a reaction, and
 * Watch or Speeds then steps the battle and records what each frame shows. Each test gets a new
 * battle from SetUp, and one that strikes twice waits for the foe to stand unless the first flight
 * is part of the case.
 */
#include "battle/hits/attacked.h"
#include "battle/hits/battle_data.h"
#include "battle/hits/hit_collider.h"
#include "battle/rules/battle_calculator.h"
#include "battle/status/figure_effect_manager.h"
#include "battle/units/animator_ext.h"
#include "battle_view/effects/battle_effect.h"
#include "battle_view/timing/stiff.h"
#include "battle_view/timing/straight.h"
#include "battle_view/timing/time_slow.h"
#include "engine/animation/animator.h"
#include "rules_fixture.h"
#include "support/battle_driver.h"

namespace torvi {
namespace {

using engine::Ref;
using ::testing::ElementsAre;
using ::testing::FloatNear;
using TimePoint = FigureEffect::TimePoint;

/// Kaia against two sturdy wisps, the first of which reacts by the default numbers.
class Hits : public support::BattleDriver {
protected:
    void SetUp() override {
        BattleDriver::SetUp();
        StartBattle({.party = {1010}, .enemyList = "1_1:101_1|101_1"});
        SetHealth(Foe(), 900000);
        const Attacked defaults;
        // The reaction numbers are overwritten with those of a default-constructed Attacked, so
        // the heights and durations expected below do not move when the enemy's own data is tuned.
        Reaction().k1 = defaults.k1;
        Reaction().k2 = defaults.k2;
        Reaction().reboundRate = defaults.reboundRate;
        Reaction().def_stiff_duration_percent = defaults.def_stiff_duration_percent;
        // Both components sit on one object, which is how Data() can reach the BattleData through
        // the volume.
        volume_ = SpawnJson(R"({"HitCollider": {"ComboDuration": 1}, "BattleData": {}})")->Get<HitCollider>();
    }

    Character& Foe() { return Enemy(0); }
    Attacked& Reaction() { return *Foe().Get<Attacked>(); }
    BattleData& Data() { return *volume_->Get<BattleData>(); }
    float Height() { return Foe().Owner().LocalPosition().y; }

    // The damage passed is empty, so what follows is the reaction alone. Both height fields get
    // the same value, so the expected height does not depend on which of them the reaction reads.
    void Strike(HitType type, float height = 0) {
        Data().hitType = type;
        volume_->AscendHeight = volume_->AscendHeight_Air = height;
        Reaction().attacked(Data(), {}, *volume_);
    }

    /// Follows the foe until it stands again.
    struct Flight {
        std::vector<std::string> states;
        std::vector<float> apexes;
    };
    // Call it while the reaction is under way, because a foe that is already in Idle ends the wait
    // at the first sample. On return the foe must be back at its original position, at speed 1 and
    // unlocked.
    Flight Watch() {
        Flight flight;
        WaitUntil("it stands", [&] {
            const std::string_view state = Foe().animPlayer->CurrentState().name;
            // A state is noted only when it differs from the last one noted. The height is read in
            // the first frame of a state ending in "Falling", so "Falling" and "ReboundFalling"
            // each add one apex and a rise adds none.
            if (flight.states.empty() || flight.states.back() != state) {
                flight.states.emplace_back(state);
                if (state.ends_with("Falling")) flight.apexes.push_back(Height());
            }
            return state == "Idle";
        });
        EXPECT_EQ(Foe().Owner().LocalPosition(), Foe().vecOriginalPos);
        EXPECT_EQ(Foe().GetAnimSpeed(), 1);
        EXPECT_FALSE(Foe().OperateLocked);
        return flight;
    }

    /// Each speed that a unit's animation takes until `done`, with the seconds for which it holds.
    std::vector<std::pair<float, float>> Speeds(Character& unit, const std::function<bool()>& done) {
        std::vector<std::pair<float, float>> speeds;
        WaitUntil("the end", [&] {
            // The entry is made before `done` is asked, so the speed that holds in the last frame
            // is listed too, with one frame to its name. That is why the expected lists end in a
            // pair of about 0 seconds.
            if (speeds.empty() || speeds.back().first != unit.GetAnimSpeed())
                speeds.emplace_back(unit.GetAnimSpeed(), 0);
            speeds.back().second += kFrame;
            return done();
        });
        return speeds;
    }

    // The speed must match exactly, while the time may be off by 0.04 seconds because it is summed
    // in whole frames.
    static auto Held(float speed, float seconds) { return ::testing::Pair(speed, FloatNear(seconds, 0.04f)); }

    Ref<HitCollider> volume_;
};

TEST_F(Hits, AFlinchStaysAtHomeAndALaunchRisesBouncesLiesAndGetsUp) {
    Strike(HitType::Normal);
    EXPECT_THAT(Watch().states, ElementsAre("Injured", "Idle"));

    Strike(HitType::HitToSky, 3.5f);
    // The clip is stretched to last as long as the rise, here 0.607 seconds for a height of 3.5.
    EXPECT_NEAR(Foe().GetAnimSpeed(), AnimatorExt::GetClipLength(Foe().animPlayer, "HitToSky") / 0.607f, 0.001f);
    EXPECT_TRUE(Battle().hasCharacterNotInIdle());
    const Flight flight = Watch();
    EXPECT_THAT(flight.states,
                ElementsAre("HitToSky", "Falling", "Rebound", "ReboundFalling", "Lying", "StandUp", "Idle"));
    // The bounce reaches 0.7 of the first apex: 3.5 * 0.7 = 2.45.
    EXPECT_THAT(flight.apexes, ElementsAre(3.5f, FloatNear(2.45f, 0.001f)));
}

TEST_F(Hits, AJuggleGainsLessTheHigherItIsAndASlamBouncesToItsOwnHeight) {
    Strike(HitType::HitToSky, 1.75f);
    // The second strike has to land at the apex, because the gain depends on the height at which
    // the foe is hit. From 1.75, a strike of 2 adds only 1 and the new apex is 2.75.
    WaitUntil("the apex", [this] { return Foe().IsInState("Falling"); });
    Strike(HitType::Normal, 2);
    EXPECT_NEAR(Watch().apexes.at(0), 2.75f, 0.001f);

    Strike(HitType::HitToGround, 1.3f);
    // The foe stands on the ground again when it is slammed. It rises to just 0.2 first, and the
    // bounce then reaches the full 1.3 of the strike rather than a share of the first apex.
    EXPECT_THAT(Watch().apexes, ElementsAre(0.2f, 1.3f));
}

TEST_F(Hits, OddHeightsAndSeveralBouncesStillEndStanding) {
    for (const HitType type : {HitType::HitToSky, HitType::HitToGround}) {
        for (const float height : {0.0f, -1.0f}) {
            Strike(type, height);
            // The speed is a clip length divided by a rise time, so a height of 0 or below must
            // not turn it into infinity or NaN.
            EXPECT_TRUE(std::isfinite(Foe().GetAnimSpeed()));
            Watch();
        }
    }
    Reaction().roundNum_value = 3;
    Strike(HitType::HitToSky, 2);
    // Another state lies between two bounces, so Watch lists every "Rebound" separately.
    // "ReboundFalling" is a different string and is not counted.
    EXPECT_EQ(std::ranges::count(Watch().states, "Rebound"), 3);
}

TEST_F(Hits, AFighterInActionTakesTheDamageButIsNotThrown) {
    Member(0).BeginAttack(false);
    Data().hitType = HitType::HitToSky;
    volume_->AscendHeight = 2;
    DamageValue damage;
    damage.values.Set(0, 10);
    Member(0).Get<Attacked>()->attacked(Data(), damage, *volume_);
    Member(0).Get<Stiff>()->run(Data());
    // Neither the launch nor the stun may break off the attack, so the fighter still has to reach
    // the point where it waits for orders, with exactly the 10 points gone.
    WaitUntil("the attack is made", [this] { return Member(0).isWaitingOperate; });
    EXPECT_EQ(Member(0).data()->CurrentHP, Member(0).data()->MaxHP() - 10);
}

TEST_F(Hits, AStunShapesAFlinchAndHangsALaunch) {
    Stiff& stun = *Foe().Get<Stiff>();
    const auto over = [&stun] { return stun.State() == Stiff::StiffStatus::None; };
    const float clip = AnimatorExt::GetClipLength(Foe().animPlayer, "Injured");
    Strike(HitType::Normal);
    stun.run(Data());
    // The stun splits the flinch clip into parts. The first 0.5 of it runs at speed 1.2, then it
    // stands still for 0.2 seconds, the next 0.4 runs at 1.2, and the last 0.1 runs at 0.5, which
    // takes clip * 0.1 / 0.5 = clip * 0.2. The parts add up to the whole clip.
    EXPECT_THAT(Speeds(Foe(), over), ElementsAre(Held(1.2f, clip * 0.5f / 1.2f), Held(0, 0.2f),
                                                 Held(1.2f, clip * 0.4f / 1.2f), Held(0.5f, clip * 0.2f), Held(1, 0)));
    Watch();

    Strike(HitType::HitToSky, 2);
    const float fitted = Foe().GetAnimSpeed();
    stun.run(Data());
    // A launch is held on the ground before it rises. After 0.15 seconds the height is still 0 and
    // 0.07 seconds remain, 0.22 in all. The fitted speed then returns, and the apex of 2 is not
    // reduced by the wait.
    StepSeconds(0.15);
    EXPECT_EQ(Height(), 0);
    EXPECT_THAT(Speeds(Foe(), over), ElementsAre(Held(0, 0.07f), Held(fitted, 0)));
    EXPECT_EQ(Watch().apexes.at(0), 2);
}

TEST_F(Hits, AHitStopFreezesTheAttackerAndDelaysTheNextVolume) {
    Character& hero = Member(0);
    Straight& stop = *hero.Get<Straight>();
    hero.animPlayer->Play("Victory", 0.5f);
    Data().atk_speedOfStraightFinished = 2;
    stop.run(*volume_, Data());
    EXPECT_EQ(volume_->nextDeltaByStraight, 0.2f);
    // The clip starts at its half, so after the freeze the other half runs at speed 2 and takes
    // length * 0.5 / 2, a quarter of the length. Then the speed goes back to 1.
    EXPECT_THAT(
        Speeds(hero, [&stop] { return stop.State() == Straight::StraightStatus::None; }),
        ElementsAre(Held(0, 0.22f), Held(2, AnimatorExt::GetClipLength(hero.animPlayer, "Victory") / 4), Held(1, 0)));
}

TEST_F(Hits, AVolumeHitsOnlyItsTargetAsOftenAsItMayAndFiresTheTimePoints) {
    // The bystander stands in the volume too. Each time point of the hit heals the hero by an amount of its own.
    Enemy(1).Owner().SetLocalPosition(Foe().vecOriginalPos);
    Character& hero = Member(0);
    hero.data()->CurrentHP = 1;
    int id = 7000;
    // Each amount has its own decimal place, so the final HP shows which time point fired and how
    // often. The hero is the whole party, so the foe's effects on its opponents reach the hero as
    // well.
    for (const auto& [holder, timing, value] : {std::tuple(&hero, TimePoint::ATTACK_HIT, "1"),
                                                {&hero, TimePoint::DAMAGE, "10"},
                                                {&Foe(), TimePoint::DAMAGED, "100"},
                                                {&Foe(), TimePoint::HEALED, "1000"}}) {
        const EffectTarget target = holder == &hero ? EffectTarget::OneSelf : EffectTarget::OpponentAll;
        RulesTest::Define(++id, {.kind = 53, .value = value, .timing = timing, .target = target});
        holder->figureEffects.push_back(FigureEffectManager::Instance().getFigureEffect(std::to_string(id)));
    }

    hero.BeginAttack(false);
    // The volume comes with the attack's effect, so its numbers can be changed only once that
    // effect is playing.
    WaitUntil("the effect", [&hero] { return hero.isEffectPlaying; });
    HitCollider& volume = *hero.GetInChildren<BattleEffect>()->colliders.at(0);
    volume.hitCount = 3;
    volume.duration = 1;
    volume.Get<BattleData>()->def_stiffTime = 0;
    WaitUntil("the wait", [&hero] { return hero.isWaitingOperate; });

    EXPECT_EQ(BattleCalculator::Instance()->playerComboCount, 3);
    // Every hit heals 1 + 10 + 100, so three hits lead from 1 to 334. The foe's HEALED effect must
    // stay silent, or thousands would show up.
    EXPECT_EQ(hero.data()->CurrentHP, 1 + 3 * 111);
    EXPECT_GT(hero.data()->CurrentSP, 0);
    EXPECT_EQ(Enemy(1).data()->CurrentHP, Enemy(1).data()->MaxHP());
}

TEST_F(Hits, AFrozenTargetIsNotHit) {
    Foe().pause();
    Member(0).BeginAttack(false);
    WaitUntilAtRest(Member(0));
    EXPECT_EQ(Foe().data()->CurrentHP, Foe().data()->MaxHP());
}

TEST_F(Hits, AStatusEffectStrikesThroughItsCommandsFirstVolumeAndLeavesNoCopy) {
    // The command is copied, so changing its AnimId below leaves the hero's own command as it was.
    BattleCommand blow = *Member(0).getAttackBattleCommand(3);
    Foe().TakeEffectDamage(Member(0), blow);
    // No frame is stepped before this read, so the damage has to be applied within the call.
    const int left = Foe().data()->CurrentHP;
    EXPECT_LT(left, Foe().data()->MaxHP());
    EXPECT_TRUE(Foe().IsInState("HitToSky"));

    blow.AnimId = "Nothing_Attack1";
    Foe().TakeEffectDamage(Member(0), blow);
    Step();
    EXPECT_EQ(Foe().data()->CurrentHP, left);
    EXPECT_FALSE(engine::FindComponent<BattleEffect>());
}

TEST_F(Hits, SlowMotionFollowsItsLevelAndAlwaysEndsAtFullSpeed) {
    const Ref<TimeSlow> slow = SpawnJson(R"({"TimeSlow": {
        "curveTimeSpeeds": [[[0, 0.5]], [[0, 0.3]], [[0, 0]]], "fTimes": [1, 1, 1], "fTimeSpan": [0.25, 0, 0.25]}})")
                                   ->Get<TimeSlow>();
    // Levels outside the table are clamped: -1 takes the first curve and 7 the last. Level 1 has a
    // time span of 0 and therefore leaves time at full speed, although its curve says 0.3.
    for (const auto& [level, scale] : {std::pair(-1, 0.5f), {1, 1.0f}, {7, 0.0f}}) {
        slow->Active(level);
        StepSeconds(0.9);
        EXPECT_EQ(engine::Time().Scale(), scale);
    }
    // The last level stops scaled time altogether, yet the slow motion has to run out after its 1
    // second.
    StepSeconds(0.3);
    EXPECT_EQ(engine::Time().Scale(), 1);

    // The time scale is global, so a battle disposed of in slow motion must put it back.
    Battle().EffectTimeSlow(2);
    BattleGround::DisposeBattle();
    EXPECT_EQ(engine::Time().Scale(), 1);
}

TEST_F(Hits, AThrowClearsItsApexAndLandsWhereItIsAimed) {
    const engine::Vec3 velocity = AnimatorExt::getInitialVelocityOfParaCurve({0, 0, 0}, {3, 0, 4}, 4.905f, 1);
    // The sideways part (1.8, 2.4) is 0.6 times the offset (3, 4), so the throw points straight at
    // its target.
    EXPECT_LT(glm::distance(velocity, engine::Vec3(1.8f, 9.81f, 2.4f)), 0.001f);
    // A throw without height gives a zero vector; the exact comparison would fail on NaN.
    EXPECT_EQ(AnimatorExt::getInitialVelocityOfParaCurve({0, 0, 0}, {3, 0, 4}, 0, 0), engine::Vec3(0));
}

}  // namespace
}  // namespace torvi

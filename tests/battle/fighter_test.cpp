/*
 * Follows a single fighter through orders, strikes, waits, walks home, falls and revivals. An
 * order sets the current attack status or, once a strike has landed, is kept as the next one;
 * animation events and ending effects then move the fighter on until it waits for an order or has
 * finished its turn. Tests bring it to a named moment, interfere there, and check that counts,
 * position and phase still agree. They also change the fighter's fields and event table directly,
 * which works because each test loads its own battle.
 */
#include "battle/hits/attacked.h"
#include "battle/status/figure_effect_manager.h"
#include "battle/units/animator_ext.h"
#include "battle/waves/battle_roster.h"
#include "battle_view/camera/battle_camera_controller.h"
#include "battle_view/effects/effect_manager.h"
#include "battle_view/hud/battle_ui.h"
#include "data/tables/battle_tables.h"
#include "engine/animation/animator.h"
#include "engine/core/text.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/trails.h"
#include "rules_fixture.h"
#include "support/battle_driver.h"

namespace torvi {
namespace {

using AttackStatus = Character::AttackStatus;

/// Kaia against two sturdy wisps.
class Fighter : public support::BattleDriver {
protected:
    void SetUp() override {
        BattleDriver::SetUp();
        // With a party of one, the hero's turn alone decides when the phase ends, and its fall
        // ends the battle.
        StartBattle({.party = {1010}, .enemyList = "1_1:101_1|101_1"});
        // Health far above any ordinary hit keeps both standing for several rounds. The second
        // wisp keeps its own health.
        SetHealth(Foe(), 900000);
        SetHealth(Hero(), 900000);
    }

    Character& Hero() { return Member(0); }
    Character& Foe() { return Enemy(0); }

    // Gives one order and then steps until the condition holds. The order may be refused or kept,
    // so the condition has to show which of them happened.
    void AttackUntil(std::string_view what, const std::function<bool()>& condition) {
        Hero().BeginAttack(false);
        WaitUntil(what, condition);
    }
    void AttackUntilWaiting() {
        AttackUntil("the wait", [this] { return Hero().isWaitingOperate; });
    }
    void PlayRound() {
        SetAutoMode(true);
        // The number is worked out when the lambda is made. Computed inside the body, it would
        // move along with the round and never be reached.
        WaitUntil("the next round", [next = BattleGround::NRound() + 1] { return BattleGround::NRound() == next; });
        SetAutoMode(false);
    }
};

TEST_F(Fighter, AnOrderIsKeptOnlyOnceTheAttackHasStruckAndTwoCountAsOne) {
    AttackUntil("the attack", [this] { return Hero().nAttackCnt == 1; });
    // The dash stops short of the target by the first attack's own distance plus the attacker's
    // radius.
    EXPECT_NEAR(glm::distance(Hero().Owner().Position(), Foe().Owner().Position()),
                Hero().fCurAttackDistances[0] + Hero().attackRadius, 0.05f);
    // The attack has begun but not struck yet, so this order is dropped and not kept.
    Hero().BeginAttack(false);
    EXPECT_EQ(Hero().NextAtkStatus, AttackStatus::None);

    WaitUntil("the strike", [this] { return Hero().RecievePreCommand(); });
    // This order and the one given by the next line both fall into the same strike. A single slot
    // holds them, so two attacks are made in all and not three.
    Hero().BeginAttack(false);
    AttackUntilWaiting();
    EXPECT_EQ(Hero().nAttackCnt, 2);
    EXPECT_EQ(Enemy(1).currentAlphaValue, 0) << "the target's idle mate gets out of the way";

    AttackUntil("the enemies' phase", [this] { return !Battle().playerCanOperate; });
    EXPECT_TRUE(Hero().isInDeviationOfOriginalPos());
    WaitForOrders();
    // Fading is over by the next phase, and the mate must wear its usual shader again.
    EXPECT_EQ(Enemy(1).Get<engine::MeshRenderer>()->GetMaterial().GetShader().name, engine::Shader::kToon);
}

TEST_F(Fighter, ThoseWhoMadeWayComeBackAlsoAfterAnAttackFromHome) {
    // At distance zero the hero strikes from its own place, so there is no walk home that could
    // bring the mate back into view.
    Hero().fCurAttackDistances[0] = 0;
    AttackUntilWaiting();
    EXPECT_TRUE(Hero().isInDeviationOfOriginalPos() && Enemy(1).isTransparent);
    StepSeconds(Character::WaitOperateTime + 1);
    EXPECT_EQ(Enemy(1).currentAlphaValue, 1);
}

TEST_F(Fighter, ASkillNeedsFullSpAndComesOnceInARound) {
    // One point short of the cost casts nothing, and the full amount casts once. The third try has
    // enough SP again but falls in the same round, so the count stays 1 and no SP is taken.
    for (const auto& [sp, casts] : {std::pair(9999, 0), {10000, 1}, {10000, 1}}) {
        Hero().data()->CurrentSP = sp;
        Hero().BeginSkillCast(true);
        WaitUntilAtRest(Hero());
        EXPECT_EQ(Hero().nSkillCnt, casts);
    }
    EXPECT_EQ(Hero().data()->CurrentSP, 10000);
}

TEST_F(Fighter, AKeptOrderThatIsRefusedWhenItsTurnComesLeavesTheFighterWaiting) {
    Hero().data()->CurrentSP = Character::kSkillCost;
    AttackUntil("the strike", [this] { return Hero().RecievePreCommand(); });
    Hero().BeginSkillCast(true);
    ASSERT_EQ(Hero().NextAtkStatus, AttackStatus::Skill);
    // The order was valid when it was kept and no longer is when its turn comes. It must lapse
    // without using an operation and without ending the phase.
    Hero().data()->CurrentSP = 0;
    WaitUntil("the wait", [this] { return Hero().isWaitingOperate; });
    WaitUntilAtRest(Hero());
    EXPECT_EQ(Hero().nOperateCnt, 1);
    EXPECT_TRUE(Battle().playerCanOperate);
}

TEST_F(Fighter, OnlyAPauseInsideTheWaitLengthensIt) {
    // Pauses twice but resumes once: pauses do not add up, so a single resume has to free the
    // fighter.
    const auto pauseFor = [this](double seconds) {
        Hero().pause();
        Hero().pause();
        StepSeconds(seconds);
        Hero().resume();
    };
    // Lies before the wait and must not lengthen it.
    pauseFor(3);
    AttackUntilWaiting();
    pauseFor(2);
    StepSeconds(1);
    pauseFor(3);
    // Only unpaused time counts: 1 + 0.9 = 1.9 seconds is still inside the two, and another 0.2
    // goes past them. The 2 and 3 seconds of pausing are left out.
    StepSeconds(0.9);
    EXPECT_TRUE(Hero().isWaitingOperate);
    StepSeconds(0.2);
    EXPECT_FALSE(Hero().isWaitingOperate);
    WaitUntilAtRest(Hero());
}

TEST_F(Fighter, TheWaitEndsOnTheStepAfterItsTwoSecondsAndTheStepsSpentPaused) {
    AttackUntilWaiting();
    // Halfway between two steps, so that the frame clock is a half step ahead of the physics clock.
    while (std::abs(engine::Time().Game() - engine::Time().Fixed().Seconds() - 0.01) > 0.004) Step();
    // Counting in physics steps from here keeps the frame clock's offset out of the comparison.
    const engine::FixedTime began = Hero().fWaitTime;
    constexpr int kPausedSteps = 7;
    Hero().pause();
    Step(kPausedSteps, engine::FixedTime::kStepSeconds);
    Hero().resume();

    // Two seconds are 100 steps of 0.02, to which 7 paused steps and the one on which the end is
    // noticed are added, so the wait ends at step 108.
    const std::int64_t due =
        std::lround(Character::WaitOperateTime / engine::FixedTime::kStepSeconds) + kPausedSteps + 1;
    // The five steps beyond the due one let a wait that is too long fail instead of looping
    // forever.
    while (Hero().isWaitingOperate && engine::Time().Fixed().Steps() - began.Steps() < due + 5) {
        Step(1, engine::FixedTime::kStepSeconds);
        const std::int64_t waited = engine::Time().Fixed().Steps() - began.Steps();
        EXPECT_EQ(Hero().isWaitingOperate, waited < due) << waited;
    }
    EXPECT_FALSE(Hero().isWaitingOperate);
    WaitUntilAtRest(Hero());
}

TEST_F(Fighter, TheEndOfADashThatANewerOrderReplacesStartsNothing) {
    AttackUntilWaiting();
    const engine::Vec3 standPoint = Hero().Owner().Position();
    WaitUntil("halfway home", [&] { return glm::distance(Hero().Owner().Position(), standPoint) > 0.5f; });
    ASSERT_TRUE(Hero().IsInState("BackAway"));
    // The way home locks out orders, so the lock is lifted by hand to let a new order replace the
    // dash.
    Hero().OperateLocked = false;
    Hero().BeginAttack(false);
    ASSERT_EQ(Hero().CurAtkStatus, AttackStatus::Attack);
    // Delivers the end of the old dash late, as if its event were still on the way. The fighter is
    // already dashing for the new attack and must not strike here.
    Hero().endMoveEvt({.time = 0, .functionName = "endMoveEvt", .stringParameter = "BackAway"});
    EXPECT_EQ(Hero().nAttackCnt, 1) << "it strikes only where the new dash ends";
    WaitUntil("the second attack", [this] { return Hero().nAttackCnt == 2; });
    // The second attack has a reach of its own, so the stopping distance is taken from index 1.
    EXPECT_NEAR(glm::distance(Hero().Owner().Position(), Foe().Owner().Position()),
                Hero().fCurAttackDistances[1] + Hero().attackRadius, 0.05f);
}

TEST_F(Fighter, AWaitingMemberHeldStillTakesAnAttackAndMakesItOnceFreed) {
    AttackUntilWaiting();
    const int hp = Foe().data()->CurrentHP;
    Hero().pause();
    Hero().BeginAttack(false);
    // The order is accepted while the fighter is held, but nothing of it happens, and the foe's
    // health stays the same until resume().
    EXPECT_EQ(Hero().CurAtkStatus, AttackStatus::Attack);
    StepSeconds(1);
    EXPECT_EQ(Foe().data()->CurrentHP, hp);

    Hero().resume();
    WaitUntil("the wait", [this] { return Hero().isWaitingOperate; });
    EXPECT_EQ(Hero().nAttackCnt, 2);
    EXPECT_LT(Foe().data()->CurrentHP, hp);
}

TEST_F(Fighter, OneThatFallsWithAnOrderKeptCarriesOutNothingAndHasHadItsTurn) {
    // Calls the driver's set-up and not this class's own, because a second member is needed: with
    // a party of one, the fall would end the battle.
    BattleDriver::SetUp();
    StartBattle({.party = {1010, 1009}, .enemyList = "1_1:101_1|101_1"});
    SetHealth(Foe(), 900000);
    AttackUntil("the strike", [this] { return Hero().RecievePreCommand(); });
    Hero().BeginAttack(false);
    ASSERT_EQ(Hero().NextAtkStatus, AttackStatus::Attack);
    // Left at 0 by something other than a blow, it dies only when its attack is over.
    Hero().data()->CurrentHP = 0;
    WaitUntil("its fall", [this] { return Hero().IsDead(); });
    const engine::Vec3 where = Hero().Owner().LocalPosition();
    // The kept order is dropped at the fall, and the turn is reported as finished. Without that
    // report the phase would wait for a dead member.
    EXPECT_EQ(Hero().NextAtkStatus, AttackStatus::None);
    EXPECT_EQ(Battle().nPlayerAttackFinished, 1);

    // Auto mode has no turn timer: only the turn reports can end the phase.
    SetAutoMode(true);
    WaitUntil("the enemies' phase", [this] { return !Battle().playerCanOperate; });
    EXPECT_EQ(Hero().nAttackCnt, 1);
    EXPECT_EQ(Hero().Owner().LocalPosition(), where);
}

TEST_F(Fighter, AnOrderKeptOnTheWayHomeSetsOffOnArrivalWithTheCameraOnIt) {
    AttackUntilWaiting();
    // Moving the start of the wait far into the past makes it run out on the next check.
    Hero().fWaitTime = Character::kLongAgo;
    WaitUntil("the way home", [this] { return Hero().IsInState("BackAway"); });
    // As auto mode does for a member that is busy.
    Hero().AutoFight();
    ASSERT_EQ(Hero().NextAtkStatus, AttackStatus::Attack);
    WaitUntil("the order's start", [this] { return Hero().NextAtkStatus == AttackStatus::None; });
    EXPECT_EQ(Hero().CurAtkStatus, AttackStatus::Attack);
    EXPECT_EQ(engine::FindComponent<BattleCameraController>()->getPointsCount(), 2)
        << "the camera stays on the attacker and its target";
    WaitUntil("the second attack", [this] { return Hero().nAttackCnt == 2; });
}

TEST_F(Fighter, AFighterWithoutAFittingAttackJustEndsItsTurn) {
    // More operations than attacks, so the hero runs out of fitting attacks before its turn is
    // used up.
    Hero().data()->GrantOperations(5);
    // Without any attack distance the foe has nothing to strike with, yet its turn must still come
    // to an end.
    Foe().fCurAttackDistances.clear();
    // The other's AI gives nothing, so it goes through the motions of its first attack.
    Enemy(1).monsterInfo = std::make_shared<MonsterInfo>();
    Enemy(1).monsterInfo->normalAttack = "4242_100";
    // Auto mode is set again at every check, and the comma hands on the second part as the
    // condition.
    WaitUntil("auto mode is through", [this] { return SetAutoMode(true), !Battle().playerCanOperate; });
    EXPECT_EQ(Hero().nAttackCnt, std::ssize(Hero().fCurAttackDistances));

    PlayRound();
    EXPECT_TRUE(Logged("has no attack"));
    EXPECT_EQ(Hero().data()->CurrentHP, Hero().data()->MaxHP());
    EXPECT_EQ(Enemy(1).playEffectReMainCount, 0);
}

TEST_F(Fighter, AnEffectThatMatchesNoCommandHitsForNothing) {
    AttackUntil("the effect", [this] { return Hero().isEffectPlaying; });
    // Changed after the effect has started, so the hit arrives with no command to match it. It is
    // logged and does no damage.
    Hero().commands[0]->AnimId = "Other_Attack1";
    WaitUntilAtRest(Hero());
    EXPECT_TRUE(Logged("has no command for the effect Kaia_Attack1"));
    EXPECT_EQ(Foe().data()->CurrentHP, Foe().data()->MaxHP());
}

TEST_F(Fighter, TheDefenceEstimateReadsDefencesAsTheDamageRuleDoes) {
    Hero().data()->SetElementDef("0_1000_oops");
    EXPECT_FLOAT_EQ(Hero().getDamageParamAsDef("1_5000|2_3000|8_2000"), 1.9f) << "a loaded member has no element 8";
    // A malformed list is logged and gives the neutral factor 1.
    EXPECT_FLOAT_EQ(Hero().getDamageParamAsDef("1_"), 1);
    EXPECT_TRUE(TakeError("malformed"));
}

TEST_F(Fighter, TheSlotsAroundATargetAreTriedMiddleFirst) {
    const engine::Ref<Character> other = &Enemy(1);
    // The argument is the attacker's index. With all three slots free, the middle one is offered
    // whoever asks.
    EXPECT_EQ(Foe().getEmptyAttackPos(0), 1);
    Foe().occupyPos(1, other);
    // The slot is already taken, so this claim changes nothing, as the check on the other's own
    // slot shows.
    Foe().occupyPos(1, &Hero());
    // With the middle gone, the attacker's index decides between the sides: 0 gets the left-over
    // slot 0 and 2 gets slot 2.
    EXPECT_EQ(Foe().getEmptyAttackPos(0), 0);
    EXPECT_EQ(Foe().getEmptyAttackPos(2), 2);
    EXPECT_EQ(Foe().getEmptyAttackPos(other->Index), 1) << "a slot that the attacker holds is its own";
    Foe().occupyPos(0, &Hero());
    Foe().occupyPos(2, &Hero());
    EXPECT_EQ(Foe().getEmptyAttackPos(2), -1);
    // Gives back one of the hero's two slots. With both free, index 2 would be offered slot 2 as
    // before, but it gets 0.
    Foe().leavePos(&Hero());
    EXPECT_EQ(Foe().getEmptyAttackPos(2), 0);
}

TEST_F(Fighter, EveryEventFiresOnceWhateverTheLengthOfTheFrames) {
    Hero().events = CharacterAnimEvent::ParseAll(R"([
        {"AnimationId": "X_Attack12", "EventName": "WeaponTrial", "StartTime": 0.25, "EndTime": 0.5},
        {"AnimationId": "X_Attack1", "EventName": "ToGround", "StartTime": 0.5, "EndTime": -1, "EventParameter": "FX_Smoke_HitFly"},
        {"AnimationId": "X_Attack2", "EventName": "ToGround", "StartTime": -1, "EndTime": 0.1, "EventParameter": "FX_Smoke_HitFly"}])");
    // Rewinds the events of a state and feeds it the given play times as if they were frames. It
    // returns how many smoke effects were added and whether the weapon's trail is still on.
    const auto poll = [this](const char* state, std::initializer_list<float> times) {
        const std::size_t before = Hero().generalEffects.size();
        Hero().RewindAnimEvents(state);
        for (const float time : times) Hero().updateCharacterAnimEvents(state, time);
        return std::pair(Hero().generalEffects.size() - before, Hero().weaponTrial->IsEmitting());
    };
    // At 0.3 the trail's window, 0.25 to 0.5, is open. Its id reads X_Attack12 but it takes part
    // in Attack1, so an id need not end with the state's name.
    EXPECT_EQ(poll("Attack1", {0.1f, 0.3f}), std::pair(std::size_t{0}, true));
    // The time 0.5 comes twice but makes one smoke effect, and it also closes the trail.
    EXPECT_EQ(poll("Attack1", {0.3f, 0.5f, 0.5f, 0.9f}), std::pair(std::size_t{1}, false));
    // A single long frame passes every time at once: the smoke still comes, and the trail is not
    // left on.
    EXPECT_EQ(poll("Attack1", {3}), std::pair(std::size_t{1}, false));
    // A negative start time switches an event off, even when its end time is valid.
    EXPECT_EQ(poll("Attack2", {0.05f, 1}), std::pair(std::size_t{0}, false));
}

TEST_F(Fighter, ClipEventsCanStandInForTheTablesDashes) {
    for (const CharacterAnimEvent& event : Hero().events) {
        if (event.GetKind() != CharacterAnimEvent::Kind::GoAhead) continue;
        CharacterAnimEvent inSeconds = event;
        // Clip events are timed in seconds, so the copy gets times that fit within the dash.
        inSeconds.StartTime = 0.05;
        inSeconds.EndTime = 0.4;
        Hero().animPlayer->FindClip("GoAhead")->SetEvents(inSeconds.getAnimationEvent());
    }
    // The table's own entries go away, or each dash would be started and ended twice.
    std::erase_if(Hero().events, [](const CharacterAnimEvent& event) { return event.BelongsTo("GoAhead"); });
    AttackUntilWaiting();
    EXPECT_LT(Foe().data()->CurrentHP, Foe().data()->MaxHP());
}

TEST_F(Fighter, AnEffectThatAClipEventStartsIsCountedAndEndsTheAttack) {
    for (const CharacterAnimEvent& event : Hero().events) {
        if (event.BelongsTo("Attack1") && event.IsBattleEffect()) {
            Hero().animPlayer->FindClip("Attack1")->SetEvents(event.getAnimationEvent());
        }
    }
    std::erase_if(Hero().events, [](const auto& event) { return event.BelongsTo("Attack1"); });
    AttackUntilWaiting();
    EXPECT_LT(Foe().data()->CurrentHP, Foe().data()->MaxHP());
    // Counting an effect's end without its start would push the counter below zero, so it is read
    // after the last effect is gone.
    WaitUntil("the effect's end", [] {
        return std::ranges::none_of(EffectManager::Instance()->battleEffects,
                                    [](const auto& effect) { return static_cast<bool>(effect); });
    });
    EXPECT_EQ(Hero().playEffectReMainCount, 0) << "its end is counted against its start";
}

TEST_F(Fighter, WithoutANextStateEventTheAttackEndsWithItsLastEffect) {
    std::erase_if(Hero().events,
                  [](const auto& event) { return event.GetKind() == CharacterAnimEvent::Kind::NextState; });
    // The clip is over, but its effect still plays, so the attack must go on.
    AttackUntil("the state is left", [this] { return Hero().isEffectPlaying && !Hero().isAttackingState; });
    EXPECT_EQ(Hero().CurAtkStatus, AttackStatus::Attack);
    // Ends all effects at once, and with the last of them the attack ends within this call, before
    // any further step.
    EffectManager::Instance()->Dispose();
    EXPECT_TRUE(Hero().isWaitingOperate);
}

TEST_F(Fighter, ANextStateWithAnEndTimeEndsItsAttackAndNotTheOneTappedInTheWait) {
    for (CharacterAnimEvent& event : Hero().events) {
        if (event.GetKind() == CharacterAnimEvent::Kind::NextState && event.BelongsTo("Attack1")) {
            // An end time gives the event a second half, 0.02 later, which also wants to end an
            // attack.
            event.EndTime = event.StartTime + 0.02;
        }
    }
    AttackUntilWaiting();
    // Tapped while the first clip still plays, so that the end half of its event comes once the second has begun.
    ASSERT_TRUE(Hero().IsInState("Attack1"));
    Hero().BeginAttack(false);
    ASSERT_EQ(Hero().nAttackCnt, 2);
    WaitUntil("the second clip", [this] { return Hero().IsInState("Attack2"); });
    EXPECT_EQ(Hero().CurAtkStatus, AttackStatus::Attack);
    EXPECT_FALSE(Hero().isWaitingOperate);
    WaitUntil("the wait after the second", [this] { return Hero().isWaitingOperate; });
}

TEST_F(Fighter, AnAttackThatStartsNoEffectEndsWithItsClipThoughAnEarlierEffectLingers) {
    std::erase_if(Hero().events,
                  [](const auto& event) { return event.BelongsTo("Attack2") && event.IsBattleEffect(); });
    AttackUntilWaiting();
    ASSERT_TRUE(Hero().isEffectPlaying) << "the first attack's effect outlasts its end";
    Hero().BeginAttack(false);
    WaitUntil("the second clip", [this] { return Hero().IsInState("Attack2"); });
    WaitUntil("its end", [this] { return !Hero().IsInState("Attack2"); });
    // One step is enough: with no effect of its own the second attack ends with its clip and does
    // not wait for the older effect.
    Step();
    EXPECT_TRUE(Hero().isWaitingOperate) << "it waits for an order at once, not for another attack's effect";
    EXPECT_FALSE(Hero().OperateLocked);
}

TEST_F(Fighter, OneThatTheBattlesEndCallsHomeInMidAttackWaitsForNoFurtherOrder) {
    SetHealth(Foe(), 1);
    AttackUntil("the strike", [this] { return Hero().RecievePreCommand(); });
    // Both enemies are now down while the hero is still in its attack, so the battle calls it home
    // early.
    Enemy(1).Damage(Enemy(1).data()->CurrentHP, true);
    ASSERT_TRUE(Battle().GameFinished);
    // Its attack ends with its effect, which outlasts the walk home.
    for (int frame = 0; frame < 240 && !Hero().isWaitingOperate; ++frame) Step();
    EXPECT_FALSE(Hero().isWaitingOperate);
    EXPECT_EQ(Hero().playEffectReMainCount, 0);
    EXPECT_TRUE(Hero().isInDeviationOfOriginalPos());
}

TEST_F(Fighter, AShieldSwallowsAWholeHitAndComesBackThreeSecondsAfterTheLast) {
    Foe().data()->fShieldValue = 100;
    Foe().SetCurrentShieldValue(100);
    const int full = Foe().data()->CurrentHP;
    // Damage given with true goes past the shield and takes 7 health. The 250 that follow empty it
    // to 100 - 250 = -150, and none of the excess reaches health.
    Foe().Damage(7, true);
    Foe().Damage(250, false);
    EXPECT_EQ(Foe().CurrentShieldValue(), -150);
    EXPECT_EQ(Foe().animPlayer->GetFloat(anim::kWeakened), 1);

    StepSeconds(2);
    // The shield is down, so these 30 hit health, 37 in all, and they start the three seconds
    // anew. After 2.9 more it is still down; after 3.3 it is full again.
    Foe().Damage(30, false);
    EXPECT_EQ(Foe().data()->CurrentHP, full - 37);
    StepSeconds(2.9);
    EXPECT_TRUE(Foe().IsWeakened());
    StepSeconds(0.4);
    EXPECT_EQ(Foe().CurrentShieldValue(), 100);
    EXPECT_EQ(Foe().animPlayer->GetFloat(anim::kWeakened), 0);
}

TEST_F(Fighter, TheDeadStayAtZeroHandTheTargetOnAndFadeForGood) {
    // With room for SP, a blow could charge the target, so a gain after death would show here.
    Foe().data()->BaseSp = 10;
    Foe().data()->MaxSp = 10000;
    // The last value is negative: healing must not bring the dead back either.
    for (const int damage : {999999, 500, -500}) {
        Foe().Damage(damage, false);
        EXPECT_EQ(Foe().data()->CurrentHP, 0);
        EXPECT_EQ(Foe().data()->CurrentSP, 0);
    }
    EXPECT_EQ(Hero().CurrentTarget(), &Enemy(1));
    EXPECT_EQ(Hero().LastTarget, &Foe());
    // The second enemy has to outlast the round, or the battle would end before the next one
    // begins.
    SetHealth(Enemy(1), 900000);
    PlayRound();
    EXPECT_FALSE(Foe().Get<engine::MeshRenderer>()->IsEnabled());
}

TEST_F(Fighter, OneThatDiesAtItsTargetStaysDownThereAndIsRevivedAtHome) {
    AttackUntilWaiting();
    const engine::Vec3 standPoint = Hero().Owner().LocalPosition();
    Hero().Damage(999999, true);
    WaitForEnd();
    // The battle's end calls the living home, but a fallen fighter stays where it died.
    EXPECT_EQ(Hero().Owner().LocalPosition(), standPoint);

    Battle().revivePlayerTeamAndContinueFight();
    WaitForOrders();
    // A whole round is played, which works only if the revived hero can take its turn again.
    PlayRound();
}

TEST_F(Fighter, OneThatDiesGettingUpHasNoAttackLeftAndCanStillBeSentBack) {
    Hero().data()->CurrentHP = 0;
    // Getting up with no health left counts as dying, and the orders that follow must cope with
    // that.
    Hero().StandUp();
    EXPECT_TRUE(Hero().IsDead());
    EXPECT_FALSE(Hero().CanAttack());
    Hero().BackAwayPoint();
}

TEST_F(Fighter, AFadeInTurnsBackAFadeOutThatHasOnlyJustBegun) {
    Foe().beTransparent();
    // No step lies between the two calls, so the fade out has not moved yet. The fighter must end
    // fully visible with no fade still running.
    Foe().beOpaque();
    StepSeconds(Foe().alphaChangeDuration + 0.1);
    EXPECT_FALSE(Foe().isTransparent || Foe().transparenting || Foe().opaqueing);
    EXPECT_EQ(Foe().currentAlphaValue, Foe().alphaMax);
}

TEST_F(Fighter, OneThatIsThrownWhileWaitingLandsGetsUpAndCanFightOn) {
    AttackUntilWaiting();
    WaitUntil("a stand in the wait", [this] { return Hero().IsInState("Idle"); });
    Hero().Get<Attacked>()->ascendAttacked_test();
    WaitUntil("the flight", [this] { return Hero().Owner().LocalPosition().y > 1.95f; });
    // The wait runs out in mid-air, so its end must not send the fighter home before it has landed
    // and got up.
    Hero().fWaitTime = Character::kLongAgo;
    WaitUntilAtRest(Hero());
    AttackUntilWaiting();
}

TEST_F(Fighter, ItsRecordKeepsNothingOfTheBattleOnceItIsGone) {
    // Holding the record keeps it alive after its fighter has been destroyed.
    const std::shared_ptr<CharacterData> record = Hero().data();
    const std::pair before(record->ATK(), record->nMaxOperateNum);
    // Between them the two kinds raise the attack value and the number of operations. The same id
    // is defined anew on each pass.
    for (const int kind : {55, 94}) {
        RulesTest::Define(7001, {.kind = kind, .value = "20"});
        const auto effect = FigureEffectManager::Instance().getFigureEffect("7001");
        Hero().addFigureEffect(effect);
        effect->active(Hero(), false, false);
    }
    ASSERT_GT(record->ATK(), before.first);
    ASSERT_EQ(record->nMaxOperateNum, before.second + 20);

    // The effects are still active, so it is the disposal that has to take their bonuses back from
    // the record.
    BattleGround::DisposeBattle();
    EXPECT_EQ(std::pair(record->ATK(), record->nMaxOperateNum), std::pair(record->BaseAtk, before.second));
}

TEST_F(Fighter, AMonsterUsesItsSpecialAttackOnceInsideItsWindow) {
    // Works on a copy, as the entry may be shared with the table and with the other wisp.
    Foe().monsterInfo = std::make_shared<MonsterInfo>(*Foe().monsterInfo);
    Foe().monsterInfo->specialAttack = "1_0_100:1019";
    Foe().initSpecialAttack(Foe().monsterInfo.get());
    PlayRound();
    EXPECT_EQ(Foe().nSkillCnt, 1);
    EXPECT_TRUE(Foe().specialAttackList.at(0).isActive);
    PlayRound();
    // The window covers the next round too, but the special attack has already been used and does
    // not come again.
    EXPECT_EQ(Foe().nSkillCnt, 0);

    // The first entry has no window and so no percentage, while the second reports 40, the last
    // number of its window.
    Foe().monsterInfo->specialAttack = "1019_100;1_0_40:1019";
    Foe().ResetCharacter();
    EXPECT_EQ(Foe().specialAttackList.at(0).LaunchPercent(), std::nullopt);
    EXPECT_EQ(Foe().specialAttackList.at(1).LaunchPercent(), 40);
}

TEST_F(Fighter, TheServersRecordOverlaysStatsAttacksAndTheSkill) {
    BattleUnit unit;
    unit.charaid = 1009;
    unit.level = 4;
    unit.CharacterAtk = 77;
    unit.elementdef = "[0,1500,-20]";
    unit.activeSkill =
        std::make_shared<ActiveSkillInfo>(ActiveSkillInfo{"10109", "3_10000", "0", "0", "1", "5", "41000", "0"});
    // Numbers arrive both as text and as plain numbers, and both must be read.
    unit.commands = {R"({"BattleCommond": 10102, "DamageElement": "2_10000", "BaseDamage": "12", "BaseDMGRate": 9000,
                         "DMGRateBoost": "0", "ExtraDamage": "3", "DMGRateBoostType": "2", "ExtraEffect": "104"})"};
    Hero().initData(unit);
    EXPECT_EQ(Hero().Name, "name_1009");
    // The server counts levels from zero, so level 4 becomes 5.
    EXPECT_EQ(std::pair(Hero().data()->Level, Hero().data()->BaseAtk), std::pair(5, 77));
    EXPECT_THAT(Hero().data()->ElementDef, ::testing::ElementsAre("0", "1500", "-20"));
    // The record replaces the second attack's command and leaves the first as it was.
    EXPECT_EQ(Hero().getAttackBattleCommand(2)->BaseDMGRate, 9000);
    EXPECT_EQ(Hero().getAttackBattleCommand(1)->DamageElement, "1_10000");
    EXPECT_EQ(Hero().getSkillBattleCommand()->BaseDMGRate, 41000);
}

}  // namespace
}  // namespace torvi

/*
 * Plays whole battles through the loaded game and checks what the player would see. Tests plan a
 * battle, load it, then steer it by taps, swipes, direct calls or auto mode while stepping the
 * clock until a named condition holds. The battle object, the HUD and the saved user data are
 * shared by each test's steps, so a plan and edits to the saved members come before loading, and
 * edits to live fighters come after. Some tests call SetUp again in a loop to give each variant a
 * fresh game.
 */
#include "battle/field/battle_source.h"
#include "battle/rules/battle_calculator.h"
#include "battle/rules/battle_result_calculator.h"
#include "battle/status/figure_effect_manager.h"
#include "battle_view/hud/battle_ui.h"
#include "battle_view/hud/character_button.h"
#include "battle_view/hud/count_down_progress_bar.h"
#include "battle_view/panels/battle_result.h"
#include "battle_view/panels/guide_ui.h"
#include "data/language/string_id_label.h"
#include "data/language/string_id_table.h"
#include "data/tables/battle_tables.h"
#include "engine/platform/preferences.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scenes.h"
#include "engine/ui/label.h"
#include "framework/game_client.h"
#include "framework/windows/general_message_box.h"
#include "framework/windows/ui_system.h"
#include "rules_fixture.h"
#include "story/torvi_user_data.h"
#include "story/windows/torvi_login_ui.h"
#include "support/battle_driver.h"

namespace torvi {
namespace {

using engine::Key;
using engine::Ref;

// Adds touch helpers on top of the driver. Hud() dereferences the current battle's UI, so it needs
// a loaded battle.
class BattleFlow : public support::BattleDriver {
protected:
    BattleUI& Hud() { return *Battle().battleUI; }
    static TorviUserData& Save() { return TorviUserData::Instance(); }

    /// Taps a member's button until its turn is spent or the fight stops.
    void AttackWith(int slot) {
        // The turn is read again after every tap, so one call may give several attacks.
        // GameFinished is part of the condition because the last enemy may fall while the member
        // still has attacks left, and its button would then take no more orders.
        while (Member(slot).HasTurnLeft() && !Battle().GameFinished) {
            TapWhenReady(Hud().charaButtons[slot]);
            Step(5);
        }
    }

    void SwipeUp(int slot) {
        const engine::Vec2 start = ScreenPositionOf(Hud().charaButtons[slot]);
        // The finger starts on the button itself and moves 120 units up, which the battle reads as
        // a skill order instead of a tap.
        Drag(start, start + engine::Vec2(0, 120));
    }

    void KillEnemies() {
        // Goes over those present in the team, since a slot may be empty, and hits each for far
        // more health than the planned monsters have.
        for (const Ref<Character>& enemy : BattleGround::Present(Battle().enemyTeam)) enemy->Damage(999999, true);
    }
};

TEST_F(BattleFlow, APartyFightsThroughThreeWavesByTouchToAGradedAndSavedVictory) {
    // The first group holds four enemies but at most three stand on the field, so it is fought as
    // 3 and then 1. The second group adds one more in formation 0.
    PlanBattle({.enemyList = "1_1:101_1|101_1|101_1|102_1;2_0:103_1"});
    // The skill costs the full amount, so the swipe below is accepted at once and leaves exactly 0
    // SP.
    Save().Members()[0].data->CurrentSP = Character::kSkillCost;
    LoadBattle();
    EXPECT_EQ(Battle().enemyTeam.size(), 3u);
    // In formation 1 the second enemy's home is the left position with index 3.
    EXPECT_EQ(Enemy(1).vecOriginalPos, Battle().leftPositions[3]->Position());
    WaitForOrders();

    TapWhenReady("ChangeTarget");
    EXPECT_EQ(Member(2).CurrentTarget(), &Enemy(1));
    StepSeconds(1);
    Screenshot("battle_opening");
    SwipeUp(0);
    EXPECT_EQ(Member(0).data()->CurrentSP, 0);
    // While one member's cinematic plays, the others are held, so another member's pause flag
    // marks its start and its end.
    WaitUntil("the cinematic", [&] { return Member(1).isPause; });
    EXPECT_EQ(Battle().battleCamera->cullingMask, engine::Layer("Role"));
    WaitUntil("its end", [&] { return !Member(1).isPause; });
    EXPECT_EQ(BattleCalculator::Instance()->skillExtraRate, 1.5f);
    WaitUntilAtRest(Member(0));
    // The target was changed to the second enemy before the swipe, so that one is hurt and the
    // first is untouched.
    EXPECT_LT(Enemy(1).data()->CurrentHP, Enemy(1).data()->MaxHP());
    EXPECT_EQ(Enemy(0).data()->CurrentHP, Enemy(0).data()->MaxHP());

    std::vector<std::string> waves;
    // isPlayerWin is 0 while the fight is undecided, 1 after a victory and -1 after a defeat.
    while (!Battle().isPlayerWin) {
        const std::string wave = fmt::format("{} of {}", Battle().enemyNum->Text(), Battle().enemyTeam.size());
        // A wave can last several rounds, so its label is noted only when it differs from the one
        // before. Adding the team size tells the two halves of the first group apart, as both read
        // 1/2.
        if (waves.empty() || waves.back() != wave) waves.push_back(wave);
        // Read before the orders are given. Read afterwards, it could already be the new round's
        // number, and the wait would then last one round too long.
        const int round = BattleGround::NRound();
        for (int slot = 0; slot < BattleGround::kTeamSize; ++slot) AttackWith(slot);
        WaitUntil("the next round", [&] { return Battle().isPlayerWin || BattleGround::NRound() > round; });
    }
    EXPECT_THAT(waves, ::testing::ElementsAre("WAVE:1/2 of 3", "WAVE:1/2 of 1", "WAVE:2/2 of 1"));

    WaitForEnd();
    StepSeconds(1);
    EXPECT_EQ(Battle().isPlayerWin, 1);
    EXPECT_TRUE(Member(0).IsInState("Victory") && Member(0).isInDeviationOfOriginalPos());
    EXPECT_TRUE(Hud().battleResult->battleFinished->IsActive());
    EXPECT_EQ(BattleCalculator::Instance()->skillExtraRate, 1);

    // Setting up again before reading the progress shows that the victory outlives the battle that
    // earned it.
    SetUp();
    EXPECT_EQ(Save().stageProgress, 3);
    EXPECT_GT(Save().AttributeLevelUpPoint, 0);
}

TEST_F(BattleFlow, ADefeatedPartyContinuesAndWinsByHandOrInAutoMode) {
    for (const bool automatic : {false, true}) {
        SetUp();
        PlanBattle({.party = {1010, 1009}, .enemyList = "1_1:201_1"});
        // The first member falls to any blow, and the second starts below zero, which must count
        // as dead from the beginning.
        Save().Members()[0].data->CurrentHP = 1;
        Save().Members()[1].data->CurrentHP = -5;
        OpenBattle();
        EXPECT_TRUE(Member(1).IsDead() && !Member(1).Owner().IsActive());
        WaitForOrders();
        SetAutoMode(true);
        WaitForEnd();
        ASSERT_EQ(Battle().isPlayerWin, -1);
        // Set after the defeat, so the second pass continues with auto mode on and needs no
        // further order.
        SetAutoMode(automatic);
        const int enemyHp = Enemy(0).data()->CurrentHP;
        EXPECT_LT(enemyHp, Enemy(0).data()->MaxHP());

        TapWhenReady("Continue");
        // Continuing goes on with the same fight: the round stays 1, the enemy keeps its wounds,
        // and the party is back at full health.
        EXPECT_EQ(BattleGround::NRound(), 1);
        EXPECT_EQ(Enemy(0).data()->CurrentHP, enemyHp);
        EXPECT_EQ(Member(1).data()->CurrentHP, Member(1).data()->MaxHP());
        if (!automatic) {
            WaitForOrders();
            EXPECT_TRUE(Member(1).Get<engine::MeshRenderer>()->IsRunning());
            AttackWith(0);
            AttackWith(1);
        }
        // Round 2 can begin only after the enemy's phase, so the revived party has stood through
        // one. The enemy then gets 1 health to make the end quick.
        WaitUntil("the enemy has had its turn", [] { return BattleGround::NRound() == 2; });
        Enemy(0).data()->CurrentHP = 1;
        SetAutoMode(true);
        WaitUntil("the victory panel", [&] { return Hud().battleResult->battleFinished->IsActive(); });
        EXPECT_EQ(Battle().isPlayerWin, 1);
    }
}

TEST_F(BattleFlow, TheTurnTimerRunsOnlyAfterAnOrderAndNeverInAutoMode) {
    StartBattle({.enemyList = "1_1:201_1"});
    const CountDownProgressBar& bar = *Hud().countDownProgressBar;
    // Twelve seconds are more than twice the bar's running time, so a timer that started without
    // an order would show.
    StepSeconds(12);
    EXPECT_FALSE(Battle().isCountDownStatus);

    // Gives one attack and checks that the bar is still for 1.8 seconds after the member is home,
    // then waits until it runs. Called while the bar runs, it also proves that a new order stops
    // it.
    const auto attackOnceAndWaitForTheBar = [&] {
        Member(0).BeginAttack(false);
        WaitUntilAtRest(Member(0));
        StepSeconds(1.8);
        EXPECT_FALSE(bar.startCountDown);
        WaitUntil(
            "the bar", [&] { return bar.startCountDown; }, 120);
    };
    attackOnceAndWaitForTheBar();
    StepSeconds(3);
    attackOnceAndWaitForTheBar();
    // The bar takes about five seconds: orders are open after 4.5 and closed after 5.5. The 3
    // seconds before the second order do not count, or the phase would have ended earlier.
    StepSeconds(4.5);
    EXPECT_TRUE(Battle().playerCanOperate);
    StepSeconds(1);
    EXPECT_FALSE(Battle().playerCanOperate);

    WaitForOrders();
    attackOnceAndWaitForTheBar();
    // Auto mode comes on while the bar is running. Member 2 had no order by hand, so its three
    // operations are auto mode's work and the phase was not cut short.
    SetAutoMode(true);
    WaitUntil("the phase ends", [&] { return !Battle().playerCanOperate; });
    EXPECT_EQ(Member(2).nOperateCnt, 3);
}

TEST_F(BattleFlow, OrdersOutsideThePartysPhaseAreRefused) {
    // The member waits for its next order as the last enemy falls: that of the battle, or that of a wave.
    for (const char* enemies : {"1_1:101_1", "1_1:101_1;2_0:101_1"}) {
        SetUp();
        PlanBattle({.party = {1010}, .enemyList = enemies});
        OpenBattle();
        // A refused order must leave no trace: neither the attack status nor the count of
        // operations may change.
        const auto expectRefusal = [&] {
            const int operations = Member(0).nOperateCnt;
            Member(0).BeginAttack(false);
            EXPECT_FALSE(Member(0).CurAtkStatus == Character::AttackStatus::Attack) << enemies;
            EXPECT_EQ(Member(0).nOperateCnt, operations);
        };
        // GameFinished is still set during the opening. Once it clears, the banner shows but the
        // party's phase has not begun, so an order is too early.
        WaitUntil("the banner of the first round", [&] { return !Battle().GameFinished; });
        expectRefusal();

        WaitForOrders();
        Member(0).BeginAttack(false);
        WaitUntil("the wait", [&] { return Member(0).isWaitingOperate; });
        // No frame passes between the last enemy's fall and the order, so the refusal cannot rely
        // on a later update. In the wait itself the member would otherwise take a second attack.
        KillEnemies();
        expectRefusal();
    }
}

TEST_F(BattleFlow, ANewWaveWalksInEndsItsRoundOnceAndStartsNoTimer) {
    // Each monster of the second wave heals the party by 1 whenever its round is over.
    RulesTest::Define(
        7001,
        {.kind = 53, .value = "1", .timing = FigureEffect::TimePoint::ROUND_OVER, .target = EffectTarget::OpponentAll});
    // Every monster that uses this command now carries the healing effect.
    CommandMgr::GetInfoById("1021")->extraEffect = "7001";
    StartBattle({.party = {1010}, .enemyList = "1_1:101_1;2_0:102_1|102_1|102_1"});
    Member(0).data()->CurrentHP = 100;
    Enemy(0).data()->CurrentHP = 1;
    // The reference turns empty when the fallen enemy's object is destroyed, which marks the
    // change of waves.
    const Ref<Character> fallen = &Enemy(0);

    Member(0).BeginAttack(false);
    WaitUntil("the next wave", [&] { return !fallen; });
    // The newcomer is still more than 3 units left of its place, so it walks in instead of
    // appearing there.
    EXPECT_LT(Enemy(0).Owner().LocalPosition().x, Enemy(0).vecOriginalPos.x - 3);
    // Whatever the old round left of its turn timer, the new one starts without.
    Battle().isFirstPlayerCommandExcute = Battle().isCountDownStatus = true;
    WaitForOrders();
    EXPECT_FALSE(Battle().isFirstPlayerCommandExcute || Battle().isCountDownStatus);
    EXPECT_EQ(BattleGround::NRound(), 2);
    // Three monsters heal 1 each, so 100 becomes 103. A round that ended twice would give 106.
    EXPECT_EQ(Member(0).data()->CurrentHP, 103);
    EXPECT_TRUE(Enemy(2).isInTheOriginalPosAndIdle());
    // Ten seconds outlast the turn timer, so an open phase shows that none was started.
    StepSeconds(10);
    EXPECT_TRUE(Battle().playerCanOperate);
}

TEST_F(BattleFlow, LeavingAtAnyMomentLeavesNothingThatActsLater) {
    // From the opening, through the tutorial, a cinematic and a wave change, to the victory panel.
    for (int moment = 0; moment < 40; moment += 2) {
        SetUp();
        PlanBattle({.stageId = 1, .enemyList = "1_1:101_1;2_0:101_1"});
        Save().Members()[0].data->CurrentSP = Character::kSkillCost;
        OpenBattle();
        const Ref<CharacterButton> button = Hud().charaButtons[0];
        for (double played = 0; played < moment * 0.9; played += kFrame) {
            if (Hud().guideUI->Owner().IsActive()) Hud().hideGuideUI();
            // Tried on every frame, as it is refused until the party may act. Once a skill has
            // been cast, auto mode carries the fight on through the wave change.
            Member(0).BeginSkillCast(false);
            if (Member(0).nSkillCnt > 0) SetAutoMode(true);
            Step();
        }

        BattleGround::DisposeBattle();
        // Taken right after the battle is disposed of, so any later write to the saved data shows
        // as a difference.
        const std::string saved = engine::Prefs().GetString("PlayerInfo");
        const int progress = Save().stageProgress;
        engine::Shared<engine::Scenes>().LoadNow("Empty");
        Step();
        // Counted after one step in the empty scene, when the old scene's objects are gone. The 15
        // seconds that follow give leftover timers and effects time to act.
        const int objects = engine::Shared<engine::SceneGraph>().ObjectCount();
        Step(150, 0.1);
        SCOPED_TRACE(moment);
        EXPECT_FALSE(battle || button || engine::FindComponent<Character>());
        EXPECT_EQ(engine::Shared<engine::SceneGraph>().ObjectCount(), objects);
        // A cinematic that is left midway must not leave the game's clock slowed or stopped.
        EXPECT_EQ(engine::Time().Scale(), 1);
        EXPECT_EQ(Save().stageProgress, progress);
        EXPECT_EQ(engine::Prefs().GetString("PlayerInfo"), saved);
    }
}

TEST_F(BattleFlow, TheFirstStageShowsItsGuidesInOrderAndTheSkillHintOnceInARun) {
    // There is no SetUp between the passes, so both belong to one run: the second lacks the skill
    // hint and shows one guide fewer.
    for (const std::size_t expected : {4u, 3u}) {
        PlanBattle({.stageId = 1});
        Save().Members()[1].data->CurrentSP = Character::kSkillCost;
        OpenBattle();
        std::size_t shown = 0;
        for (int frame = 0; frame < 600; ++frame, Step()) {
            // Closing a guide may bring up the next one, so the inner loop steps and looks again
            // until none is open, and counts each separately.
            for (; Hud().guideUI->Owner().IsActive(); ++shown, Step()) Tap("Guide/Close");
        }
        EXPECT_EQ(shown, expected);
        BattleGround::DisposeBattle();
    }
}

TEST_F(BattleFlow, UnitsThatCannotBeMadeAreSkippedAndTheirSlotsCountAsFinished) {
    // Monster 999 does not exist and 102 gets a model that cannot be found, so 101 alone takes the
    // field, in slot 1.
    PlanBattle({.party = {1010}, .enemyList = "1_1:999_1|101_1|102_1"});
    MonsterMgr::GetInfoById(102)->monsterResource = "Nobody";
    // The key is the slot and the character's id: the first entry names an unknown character, the
    // second a slot that the party does not have.
    Save().AddCharacterInfo("2_4242", CharacterInfoMgr::getCharacterData(1009));
    Save().AddCharacterInfo("7_1011", CharacterInfoMgr::getCharacterData(1011));
    OpenBattle();
    for (const char* complaint : {"no monster 999", "model \"Nobody\"", "character 4242", "slot 7"}) {
        EXPECT_TRUE(TakeError(complaint)) << complaint;
    }
    // With 5000 health the enemy outlasts the first round, and a second one comes only if the
    // empty slots do not hold up the phases.
    SetHealth(Enemy(1), 5000);
    SetAutoMode(true);
    WaitForEnd();
    EXPECT_EQ(Battle().isPlayerWin, 1);
    EXPECT_GT(BattleGround::NRound(), 1);
}

TEST_F(BattleFlow, AStageThatCannotBeSetUpGoesBackToTheStoryMenuWithABox) {
    // The three plans fail in different places: a list that cannot be read, an unknown monster as
    // the whole second wave, and a party with no members.
    for (const support::BattlePlan& plan :
         {support::BattlePlan{.enemyList = "1_1:oops"}, {.enemyList = "1_1:101_1;2_0:999_1"}, {.party = {}}}) {
        SetUp();
        PlanBattle(plan);
        OpenBattle();
        EXPECT_TRUE(TakeError("cannot be set up"));
        // The result is ignored, because not every one of these plans concerns the list's text.
        TakeError("enemy list");
        WaitUntil("the story menu", [] { return static_cast<bool>(UISystem::Instance().FindWindow<TorviLoginUI>()); });
        EXPECT_FALSE(battle);
        WaitUntil("the box", [] { return static_cast<bool>(UISystem::Instance().TopMessageBox()); });
        const auto box = UISystem::Instance().TopMessageBox().As<GeneralMessageBox>();
        EXPECT_EQ(box->info->text(), UIString("UI_BATTLE_CANNOT_BEGIN"));
        EXPECT_EQ(Save().stageProgress, 2);
    }
}

TEST_F(BattleFlow, AVictoryThatReachesNoGradeStandsAtRankZeroWithoutPoints) {
    BattleResultCalculator::Instance().path_StageGradeConfig = "Datas/Gone";
    StartBattle({.party = {1010}, .enemyList = "1_1:101_1"});
    EXPECT_TRUE(TakeError("未找到 Datas/Gone"));
    const int points = Save().AttributeLevelUpPoint;
    // Half health makes any healing or restoring after the victory visible.
    const int hp = Member(0).data()->CurrentHP = Member(0).data()->MaxHP() / 2;
    Enemy(0).data()->CurrentHP = 1;
    SetAutoMode(true);
    WaitUntil("the victory panel", [&] { return Hud().battleResult->battleFinished->IsActive(); });
    EXPECT_EQ(Battle().isPlayerWin, 1);
    EXPECT_TRUE(Logged("rk:0"));
    // Gives the panel time to play out before the points are compared.
    StepSeconds(5);
    EXPECT_EQ(Save().AttributeLevelUpPoint, points);
    EXPECT_EQ(Member(0).data()->CurrentHP, hp);
}

TEST_F(BattleFlow, AnotherSourceBringsItsOwnPartyAndEndAndLeavesTheStoryAlone) {
    // A source with no stage behind it. It supplies both sides and keeps what OnEnd reports, so
    // the test can read the result after the fight.
    struct Errand : BattleSource {
        std::vector<PartyMember> Party() override { return {{1, 2, CharacterInfoMgr::getCharacterData(2)}}; }
        CharacterBatchManager Waves() override {
            CharacterBatchManager waves;
            waves.setCharacterDatas("1_1:101_1|101_1");
            // The waves must be parsed first, since that fills the roster that is edited here.
            // With this uid on the second enemy, the two that fall leave a single entry in
            // enemiesDown.
            BattleRoster::Instance().enemyGroupInfoDic.At(1)->ememyList[1]->uid = "1_1";
            return waves;
        }
        void OnEnd(BattleGround& field, bool won) override { outcome = {won, field.enemiesDown.size()}; }
        void Leave() override {}
        void GiveUp() override {}

        std::pair<bool, std::size_t> outcome;
    };
    PlanBattle({.stageId = 1});
    const auto errand = std::make_shared<Errand>();
    // The source has to be chosen before loading, which asks it for the party and the waves
    // instead of the planned story stage.
    BattleSource::Select(errand);
    LoadBattle();
    EXPECT_EQ(Member(0).Owner().Name(), "player0_Orin");
    SetAutoMode(true);
    WaitForEnd();
    EXPECT_EQ(errand->outcome, std::pair(true, std::size_t{1}));
    EXPECT_EQ(Save().stageProgress, 1);

    BattleGround::DisposeBattle();
    // Disposing of the battle also gives up the chosen source, so the next battle does not inherit
    // it.
    EXPECT_NE(BattleSource::Current(), errand);
}

TEST_F(BattleFlow, TheTestSceneFightsByItsSettingsAnswersTheKeysAndSavesNothing) {
    Restart();
    StartGame("Demo");
    ASSERT_TRUE(Save().Members().empty());
    const std::string saved = engine::Prefs().GetString("PlayerInfo");
    // The condition also stores what it finds, because the driver's helpers work on that reference
    // and this battle was not opened by the driver.
    WaitUntil("the battle", [&] { return static_cast<bool>(battle = engine::FindComponent<BattleGround>()); });
    WaitForOrders();
    ASSERT_TRUE(engine::FindObject("Scenery"));
    GameClient::Instance()->SetBattleEditorMode(true);
    PressKey(Key::P);
    EXPECT_EQ(Member(2).data()->CurrentSP, Member(2).data()->MAXSP());
    EXPECT_TRUE(Battle().leftPositions[0]->Get<engine::MeshRenderer>()->IsEnabled());

    const int full = Enemy(0).data()->CurrentHP;
    // The enemy must survive the hit, or the health it loses would be less than the attack value
    // checked below.
    ASSERT_GT(full, Member(0).data()->ATK());
    PressKey(Key::J);
    WaitUntil("the hit", [&] { return Enemy(0).data()->CurrentHP != full; });
    EXPECT_EQ(full - Enemy(0).data()->CurrentHP, Member(0).data()->ATK());
    Screenshot("battle_test_scene");
    WaitUntilAtRest(Member(0));
    // The reset must come while the member is at rest; it restores the enemy's health and blanks
    // the round label.
    PressKey(Key::R);
    EXPECT_EQ(Enemy(0).data()->CurrentHP, full);
    EXPECT_EQ(Battle().round->Text(), "--");

    SetAutoMode(true);
    WaitForEnd();
    EXPECT_FALSE(Hud().battleResult->battleFinished->IsActive());
    EXPECT_TRUE(Save().Members().empty());
    EXPECT_EQ(engine::Prefs().GetString("PlayerInfo"), saved);

    // The scene's own status effects are local data, which the next battle finds in the table already.
    TestBattleSource().Waves();
    WaitUntil("the toast", [&] { return ShowsText("特效更新重复！"); });
}

}  // namespace
}  // namespace torvi

/*
 * Checks what the result panel does with a finished battle: it grades it, heals the party, offers
 * upgrades for points and updates the save. Most tests create a battle without fighting it, open
 * the panel through the HUD, step time forward and compare the live records with the stored ones.
 * The battle has to be disposed before the next one is set up in a loop. The last test plays a
 * real battle, to compare a true victory with the one called up by a key.
 */
#include <gmock/gmock.h>

#include "battle/rules/battle_result_calculator.h"
#include "battle_view/panels/attribute_info.h"
#include "battle_view/panels/battle_result.h"
#include "battle_view/panels/guide_ui.h"
#include "battle_view/panels/player_info.h"
#include "engine/render/material.h"
#include "engine/ui/picture.h"
#include "support/hud_fixture.h"

namespace torvi {
namespace {

class ResultPanel : public HudFixture {
protected:
    /// A battle in which any score earns the third grade, with these rewards.
    void SetUpBattle(int progress, std::initializer_list<int> party, int points = 0, int recovery = 0) {
        SetStory(progress, party);
        battle = BattleGround::CreateBattle();
        // The list is replaced by a single row, so the grade, recovery and points do not depend on
        // how the battle went.
        Grades().stageEstimateDataList = {std::make_shared<StageEstimateData>(3, "B", recovery, points, 0)};
    }

    static BattleResultCalculator& Grades() { return BattleResultCalculator::Instance(); }
    static BattleResult& Panel() { return *Hud().battleResult; }

    /// One character for each row: '+' when its button is enabled.
    static std::string Offers() {
        std::string offers;
        // Characters follow the order of the panel's rows. In the tests below Defence is the
        // second, and the last two are Recover and Revive.
        for (const auto& row : Panel().attributeInfos)
            offers += row->Owner().Find("Add/enable")->IsActive() ? '+' : '-';
        return offers;
    }

    // Slots count from 1 while the member list counts from 0; at() throws for a slot that is not
    // there.
    static int StoredHp(int slot) { return Stored().Members().at(slot - 1).data->CurrentHP; }
};

TEST_F(ResultPanel, TheGradesRecoveryNeverLowersHpAndSpillsIntoSp) {
    SetStory(3, {kKaia});
    CharacterData& stats = Record(1);
    // With a full bar of 1000, one percent is 10 HP, which keeps the cases below easy to check.
    stats.BaseHp = 1000;
    struct Case {
        int hp, sp, recovery, hpAfter, spAfter;
    };
    // The expected values work in whole percents. 505 counts as 50%, and 20 more gives 70%, or
    // 700. With no recovery 505 stays, though 50% would be 500, and a member at 0 stays at 0. From
    // 900, 90 + 30 is 120%: HP stops at 1000 and the other 20% goes to SP, where 150 of 10000
    // counts as 1%, giving 21%, or 2100. In the last case SP stops at 10000.
    for (const Case& c :
         {Case{505, 0, 20, 700, 0}, Case{505, 0, 0, 505, 0}, Case{5, 0, 0, 5, 0}, Case{0, 0, 50, 0, 0},
          Case{700, 150, 30, 1000, 150}, Case{900, 150, 30, 1000, 2100}, Case{1000, 9000, 30, 1000, 10000}}) {
        stats.CurrentHP = c.hp;
        stats.CurrentSP = c.sp;
        BattleResult::addCharacterHpByEstimate(c.recovery);
        EXPECT_EQ(std::pair(stats.CurrentHP, stats.CurrentSP), std::pair(c.hpAfter, c.spAfter))
            << c.hp << " + " << c.recovery;
    }
}

TEST_F(ResultPanel, TheRecoveryIsSavedOnceHoweverSoonThePlayerLeaves) {
    // The player leaves once early and once late; both stays must end with the same stored HP.
    for (const double stay : {1.0, 4.5}) {
        SetUpBattle(1, {kKaia, kBram}, 0, 30);
        Record(1).CurrentHP = Record(1).MaxHP() / 2;
        Hud().showBattleResultUI();
        // Opening the panel alone has not yet changed the stored HP, so the gain checked below
        // comes later.
        EXPECT_EQ(StoredHp(1), Record(1).MaxHP() / 2);
        StepSeconds(stay);
        BattleGround::DisposeBattle();
        StepSeconds(7);
        // Half plus 30 points is 80%. Applying the recovery twice would exceed 80%, and losing it
        // would leave 50%.
        EXPECT_EQ(StoredHp(1), Record(1).MaxHP() * 80 / 100) << "after " << stay << " s";
        EXPECT_EQ(engine::Time().Scale(), 1) << "the guide has no HUD to open on";
    }
}

TEST_F(ResultPanel, ItsGuideOpensOnceInARunAfterTheFirstStage) {
    // The order is part of the test: progress 2 opens nothing and does not use up the guide, the
    // first 1 opens it, and the second 1 finds it already shown.
    for (const auto& [progress, opens] : {std::pair(2, false), {1, true}, {1, false}}) {
        SetUpBattle(progress, {kKaia, kBram});
        Hud().showBattleResultUI();
        StepSeconds(6.1);
        EXPECT_EQ(IsShown(Hud().guideUI), opens);
        Hud().hideGuideUI();
        BattleGround::DisposeBattle();
    }
}

TEST_F(ResultPanel, WinningTheLastStageUnlocksTheSecondGame) {
    using enum GameLockState;
    using enum GameState;
    // The last stage depends on the lock state: 8 under Base and 9 under Difficult. Only 8 under
    // Base changes the lock. Both endings leave NoContiune, while the same number under the other
    // state leaves HaveContinue.
    for (const auto& [won, lock, lockAfter, state] : {std::tuple(7, Base, Base, HaveContinue),
                                                      {8, Base, Difficult, NoContiune},
                                                      {8, Difficult, Difficult, HaveContinue},
                                                      {9, Difficult, Difficult, NoContiune},
                                                      {9, Base, Base, HaveContinue}}) {
        SetUpBattle(3, {kKaia});
        Save().stageProgress = won;
        Save().SetGameLockState(lock);
        // Cleared first, so that a set flag afterwards can only come from opening the panel.
        Save().SetIsShowLockBox(false);
        Hud().showBattleResultUI();
        EXPECT_EQ(Save().gameLockState, lockAfter) << won;
        EXPECT_EQ(Save().gameState, state) << won;
        EXPECT_EQ(Save().GetIsShowLockBox(), lock != lockAfter) << won;
        BattleGround::DisposeBattle();
    }
}

TEST_F(ResultPanel, PointsBuyLevelsOneRecoveryAndOneRevival) {
    SetUpBattle(3, {kKaia, kBram, kSuvi}, 4);
    // Defence starts at the last level of the table, so its row reads MAX and offers no button
    // even with points in hand.
    Save().DefLevel = Grades().levelUpDataList.back()->Level;
    Record(1).CurrentHP = 1;
    Record(2).CurrentHP = Record(3).CurrentHP = 0;
    Hud().showBattleResultUI();
    StepSeconds(1);
    // The sprite number is one below the grade: 3 in the row shows as grade_2, counting from zero.
    EXPECT_EQ(Panel().grade->SpriteName(), "grade_2");
    EXPECT_EQ(Panel().attributeInfos[1]->level->Text(), "MAX");
    EXPECT_EQ(Offers(), "+-++++");

    // Five taps but only two purchases: Defence is at its limit, and the second tap on Recover and
    // on Revive buys nothing. Of the 4 points 2 remain.
    for (const char* row : {"Defence", "Recover", "Recover", "Revive", "Revive"})
        Tap(fmt::format("Rewards/{}/Add", row));
    EXPECT_EQ(Panel().num->Text(), "2");
    EXPECT_EQ(Offers(), "+-++--");
    for (const int slot : {1, 2, 3}) {
        const PlayerInfo& card = *Panel().playerInfos[slot - 1];
        // The recovery fills slot 1 and the single revival brings back slot 2 with full HP. Slot 3
        // stays at 0, and its card keeps the look of a fallen member.
        EXPECT_EQ(StoredHp(slot), slot == 3 ? 0 : Record(slot).MaxHP());
        EXPECT_EQ(card.roleTex->GetMaterial()->GetFloat("_R"), slot == 3);
        EXPECT_EQ(card.deadSpr->IsActive(), slot == 3);
    }

    // Sp and MaxHp take the last two points, so the tap on Attack comes with none left and its
    // level stays 0.
    for (const char* row : {"Sp", "MaxHp", "Attack"}) Tap(fmt::format("Rewards/{}/Add", row));
    const TorviUserData stored = Stored();
    EXPECT_EQ(std::tuple(stored.AtckLevel, stored.SpLevel, stored.HpLevel, stored.AttributeLevelUpPoint),
              std::tuple(0, 1, 1, 0));
    EXPECT_EQ(Offers(), "------");
    // Mark 3 belongs to the HP level just bought, mark 0 to the attack level that was not.
    EXPECT_TRUE(IsShown(Panel().playerInfos[0]->effects[3]));
    EXPECT_FALSE(IsShown(Panel().playerInfos[0]->effects[0]));
}

TEST_F(ResultPanel, BrokenDataGivesTheLowestGradeAndEmptyCards) {
    SetUpBattle(3, {kKaia});
    Grades().stageEstimateDataList.clear();
    // With both maximums at 0 the bar must still read exactly 0; a 0 / 0 would give NaN, which
    // equals nothing and would fail the check below.
    Record(1).BaseHp = Record(1).MaxSp = 0;
    // Two more records whose keys fit no proper member: cards 1 and 2 must stay empty and locked
    // in spite of them.
    for (const char* key : {"-1", "2_404"}) Save().AddCharacterInfo(key, std::make_shared<CharacterData>());
    Hud().showBattleResultUI();
    StepSeconds(5.5);
    EXPECT_EQ(Panel().grade->SpriteName(), "grade_0");
    EXPECT_EQ(Offers(), "------");
    EXPECT_EQ(Panel().playerInfos[0]->hp->FillAmount(), 0);
    for (const int card : {0, 1, 2}) {
        EXPECT_EQ(Panel().playerInfos[card]->isEmpty, card > 0);
        EXPECT_EQ(IsShown(Panel().playerInfos[card]->lockBg), card > 0);
        EXPECT_EQ(IsShown(Panel().playerInfos[card]->roleName), card == 0);
    }
}

TEST_F(ResultPanel, TheVictoryKeyShowsTheMarksOfTheBoughtLevelsAsAVictoryDoes) {
    // Each card's marks, one character for each attribute: '+' when it is drawn.
    const auto marks = [] {
        std::vector<std::string> cards;
        for (const auto& card : Panel().playerInfos) {
            std::string shown;
            // A mark counts only when its node is active and its final alpha is above one half, so
            // one that is active but faded out reads as '-'.
            for (const auto& icon : card->effects)
                shown += icon->Owner().IsActive() && icon->FinalAlpha() > 0.5f ? '+' : '-';
            cards.push_back(shown);
        }
        return cards;
    };
    const auto panelAfter = [&](bool win) {
        StartBattle({.party = {kKaia, kBram}, .enemyList = "1_1:101_1"});
        Save().AtckLevel = 2;
        Save().SpLevel = 1;
        if (win) {
            // One HP left, so a single attack ends the battle.
            SetHealth(Enemy(0), 1);
            Member(0).BeginAttack(false);
            WaitForEnd();
        } else {
            PressKey(engine::Key::S);
        }
        StepSeconds(2);
        EXPECT_TRUE(Panel().battleFinished->IsActive());
        Screenshot(win ? "victory_panel_won" : "victory_panel_by_key");
        // The marks are copied into strings before the battle is disposed, so the two runs can be
        // compared afterwards.
        const std::vector<std::string> shown = marks();
        BattleGround::DisposeBattle();
        Step();
        return shown;
    };
    const std::vector<std::string> won = panelAfter(true);
    // Attack level 2 and SP level 1 light the first and third marks; a higher level still lights
    // just one. Both members show the same marks, and the third card, with no member, shows none.
    EXPECT_THAT(won, testing::ElementsAre("+-+-", "+-+-", "----"));
    EXPECT_EQ(panelAfter(false), won);
}

}  // namespace
}  // namespace torvi

/*
 * Checks the party's character buttons through real gestures and through their setters. The
 * gesture tests open the party's phase, drag or tap a button, and read the order that the first
 * member then holds. The others show a still battle, set HP, SP or operations, and let the bars
 * run before reading them.
 */
#include "engine/render/material.h"
#include "engine/ui/picture.h"
#include "support/hud_fixture.h"

namespace torvi {
namespace {

// Seconds to step after a change before a bar is read, so that its run has ended.
constexpr double kBarRun = 0.6;

class PartyButton : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        SetStory(2, {kKaia, kBram});
    }

    void OpenPartyPhase() {
        // The SP must be in the record before the battle is shown, so that the member starts with
        // enough for a skill.
        Record(1).CurrentSP = Character::kSkillCost;
        ShowStillBattle();
        Battle().startFight();
        WaitUntil("the party may act", [this] { return Battle().playerCanOperate; });
        WaitForSlideIn();
    }

    // The order of the member behind slot 1; it stays None until a gesture is accepted.
    Character::AttackStatus Order() const { return Battle().playerTeam[0]->CurAtkStatus; }
    static bool LooksFallen(int slot) { return Button(slot).headIcon->GetMaterial()->GetFloat("_R") == 1; }
    static bool ShowsSkillFlag() { return Button(1).SPMaxFlag[0]->IsActive(); }
};

TEST_F(PartyButton, OnlyAQuickDragOfMoreThanThirtyPixelsUpCastsTheSkill) {
    OpenPartyPhase();
    // Each case fails for one reason: exactly 30 px is not more than 30, -60 goes down, and 200 px
    // over 110 frames is too slow.
    for (const auto& [rise, frames] : {std::pair(30.0f, 8), {-60, 8}, {200, 110}}) {
        DragButton(1, rise, frames);
        ASSERT_EQ(Order(), Character::AttackStatus::None) << rise << " px in " << frames << " frames";
    }
    DragButton(1, 31, 1);
    EXPECT_EQ(Order(), Character::AttackStatus::Skill);
}

TEST_F(PartyButton, EmptyAndLockedButtonsOrderNothing) {
    OpenPartyPhase();
    Hud().openAutoMode();
    // Slot 1 is locked by auto mode, and slot 3 is empty because the story has two members.
    for (const int slot : {1, 3}) {
        Tap(Button(slot).Owner().Name());
        DragButton(slot, 100);
    }
    // A drag that began while the button was locked has no start to be measured from.
    const engine::Vec2 centre = ScreenPositionOf("CharaBtn_1");
    PressAt(centre);
    MoveTo(centre - engine::Vec2(0, 40));
    Hud().closeAutoMode();
    Release();
    ASSERT_EQ(Order(), Character::AttackStatus::None);

    // The button must still work once auto mode is off, so the refused drag has left nothing
    // behind.
    Tap("CharaBtn_1");
    EXPECT_EQ(Order(), Character::AttackStatus::Attack);
}

TEST_F(PartyButton, TheSkillFlagNeedsFullSpAnOperationAndALivingMember) {
    ShowStillBattle();
    struct Case {
        float hp, sp;
        int operations;
        bool flag;
        const char* count;
        float spFill;
    };
    // The last case has full SP and operations but 0 HP: the flag stays off and the SP bar drops
    // to 0 although 100 of 100 was set.
    for (const Case& c :
         {Case{9, 100, 2, true, "2", 1}, Case{9, 99, 2, false, "2", 0.99f}, Case{9, 100, 0, false, "-", 1},
          Case{9, 100, 3, true, "3", 1}, Case{0, 100, 3, false, "3", 0}}) {
        Button(1).SetOperateCount(c.operations);
        Button(1).SetHP(c.hp, 10);
        Button(1).SetSP(c.sp, 100);
        StepSeconds(kBarRun);
        EXPECT_EQ(ShowsSkillFlag(), c.flag) << c.hp << " HP, " << c.sp << " SP, " << c.operations;
        EXPECT_EQ(Button(1).labAttackCount->Text(), c.count);
        EXPECT_FLOAT_EQ(Button(1).sprSpLine->FillAmount(), c.spFill);
        EXPECT_EQ(LooksFallen(1), c.hp == 0);
    }
}

TEST_F(PartyButton, AMemberWhoEntersFallenLooksIt) {
    // Slot 2 is emptied before the battle is shown, so its look comes from the first fill and not
    // from a later change.
    Record(2).CurrentHP = 0;
    ShowStillBattle();
    EXPECT_FALSE(LooksFallen(1));
    EXPECT_TRUE(LooksFallen(2));
    EXPECT_EQ(Button(3).bg->SpriteName(), "kongtouxiangdi");
}

TEST_F(PartyButton, HpThatIsLostAndRegainedInOneFrameLeavesTheBarFull) {
    ShowStillBattle();
    StepSeconds(kBarRun);
    // The run down to a half begins and is overtaken within the same frame; if it went on, the bar
    // would end at 0.5.
    Button(1).SetHP(5, 10);
    Button(1).SetHP(10, 10);
    StepSeconds(kBarRun);
    EXPECT_EQ(Button(1).sprHpLine->FillAmount(), 1);
}

TEST_F(PartyButton, ANameWithoutASlotNumberIsLogged) {
    // Spawned under its prefab's name, the button cannot tell its slot. The setter must cope with
    // that, leaving the button empty.
    const auto button = engine::Spawn("GUI/BattleGround/Hud/CharacterButton")->Get<CharacterButton>();
    button->SetOperateCount(1);
    EXPECT_TRUE(button->isEmpty);
    EXPECT_TRUE(Logged("holds no slot number"));
}

}  // namespace
}  // namespace torvi

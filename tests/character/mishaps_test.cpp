/*
 * Puts the character window through what goes wrong or comes at a bad moment: double taps,
 * refusals, missing materials, replies that arrive after the player has left, and records that do
 * not fit. PressNow raises clicks with no frame between them, which lets a test act before any
 * reply, and WaitForReplies then lets the answers in. Server states are set with StartServer
 * before logging in or patched during the test. Where nothing should change, or only once, the
 * player's records are compared, not just the labels.
 */
#include "character_fixture.h"
#include "engine/scene/registry.h"
#include "engine/scene/schema.h"
#include "engine/ui/button.h"
#include "engine/ui/grid.h"
#include "engine/ui/sprite.h"
#include "framework/windows/ui_system.h"

namespace torvi {
namespace {

using testing::ElementsAre;

/// Counts the tips that a held material asks the window for.
struct TipsCounter : engine::Component {
    // The operations are found by these names, so they have to match what a held row calls on the
    // window.
    static void Describe(engine::Schema<TipsCounter>& schema) {
        schema.Operation("ShowMatrialTips", &TipsCounter::Show).Operation("HideMatrialTips", &TipsCounter::Hide);
    }
    void Show() { ++shown; }
    void Hide() { ++hidden; }

    int shown = 0, hidden = 0;
};

/// Presses a button with no frame passing, so that no reply can come before the test's next step.
void PressNow(const engine::Ref<engine::Object>& button) {
    const engine::Ref<engine::Button> control = button->Get<engine::Button>();
    control->onClick.Raise(*control);
}

TEST_F(CharacterScreen, ADoubleTapSpendsOnceAndARefusalFreesTheButton) {
    Open(kKaia);
    Tap("StrengthTab");
    Choose(Ui().strengthMatrialList, 0, 1);
    Tap("Confirm");
    // Without coins the server refuses the request. The box stays open with no result, and the
    // same button must work again once there are coins.
    PatchServerState(R"({"currency":{"coin":0}})");
    TapAndWait("Sure");
    EXPECT_TRUE(Ui().msgBox && !Ui().msgRelultBox);
    PatchServerState(R"({"currency":{"coin":5000}})");
    for (int tap = 0; tap < 2; ++tap) PressNow(FindUi("Sure"));
    WaitForReplies();
    // 1000 + 100: the second press in the same frame must not spend again, which would give 1200.
    EXPECT_EQ(Ui().currentCharacter->exp, 1100);
    Tap("Done");

    OpenBag("OrdersTab");
    OpenDetail(Ui().eq_BagPanel, 1008, "Break");
    Tap("Confirm");
    Look("confirm");
    for (int tap = 0; tap < 2; ++tap) PressNow(FindUi("Sure"));
    WaitForReplies();
    // The order gains one stage for two presses.
    EXPECT_EQ(Player().equipDic.At(1008)->uncap, 1);
    ExpectTheServerAgrees();
}

TEST_F(CharacterScreen, RefusalsAndMissingMaterialsChangeNothing) {
    Open(kKaia);
    const auto before = Collection();
    OpenBag("OrdersTab");
    Tap(RowOf(Ui().eq_BagPanel, 1004));
    // Bram wears 1004, so wearing it and dismantling it are both refused.
    TapAndWait("Wear");
    OpenDetail(Ui().eq_BagPanel, 1004, "BreakDown");
    Tap("Confirm");
    // The second attempt shows that the first refusal gave the button back.
    for (int attempt = 0; attempt < 2; ++attempt) TapAndWait("Sure");
    Tap("Cancel");
    Tap("Header/Back");
    EXPECT_EQ(Ui().eq_BagPanel->ChildCount(), 8);

    OpenDetail(Ui().eq_BagPanel, 1007, "Break");
    // None in the bag and one needed.
    EXPECT_EQ(RowsOf<BreakItem>(*Ui().eq_BreakMatriLiist).at(1)->needAndTakeCount->Text(), "0/1");
    Look("order_uncap_short");
    Tap("Confirm");
    // Pressed with no frame passing, so the logged shortage of materials comes from the client
    // itself, before any reply, and nothing may be left marked as being spent.
    PressNow(FindUi("Sure"));
    EXPECT_TRUE(Logged("材料不足"));
    EXPECT_FALSE(Player().IsSpending());
    Tap("Cancel");
    Tap("Header/Back");
    OpenDetail(Ui().eq_BagPanel, 1005, "Break");
    // Calls the handler directly to show that it sends nothing for an order that cannot go
    // further.
    Ui().EqBreakBrnDel();
    EXPECT_FALSE(Player().IsSpending()) << "it is at its last stage";
    EXPECT_EQ(Collection(), before);
}

TEST_F(CharacterScreen, RepliesFindTheirTargetAfterThePlayerHasMovedOn) {
    Open(kKaia);
    OpenBag("OrdersTab");
    Tap(Ui().OnEqGrid->Child(2));
    Tap(RowOf(Ui().eq_BagPanel, 1002));
    // The request leaves with the first press; the bag is closed and the next character shown
    // before its reply can arrive.
    for (const char* button : {"EquipPop/Wear", "EquipPop/Close", "Base/Next"}) PressNow(FindUi(button));
    WaitForReplies();
    EXPECT_THAT(Orders(kKaia), ElementsAre(1001, 0, 1002));
    // The reply changes Kaia's slots but must not fill the closed bag again.
    EXPECT_EQ(Ui().eq_BagPanel->ChildCount(), 0);

    GoTo(kKaia);
    Tap("StrengthTab");
    const std::string attack = Ui().attackNum->Text();
    Choose(Ui().strengthMatrialList, 2, 1);
    Tap("Confirm");
    // The result box must tell of Kaia, who spent the materials, while the page behind it shows
    // the stats of the character moved to.
    for (const char* button : {"Sure", "Cancel", "Base/Next"}) PressNow(FindUi(button));
    WaitForReplies();
    EXPECT_EQ(Read({Ui().msgRelultBox->attack, Ui().msgRelultBox->r_attack}),
              fmt::format("{} {}", attack, Player().characterDic.At(kKaia)->CharacterAtk));
    EXPECT_EQ(Ui().attackNum->Text(), std::to_string(Ui().currentCharacter->CharacterAtk));
    Tap("Done");

    OpenBag("OrdersTab");
    const int otherUncap = Player().equipDic.At(1002)->uncap;
    OpenDetail(Ui().eq_BagPanel, 1008, "Break");
    Tap("Confirm");
    PressNow(FindUi("Sure"));
    Ui().HideEquipContent();
    // Selects another order while the uncap of 1008 is under way. The stage and the result box
    // must both follow the order that was sent, not the one selected now.
    RowOf(Ui().eq_BagPanel, 1002)->Owner().Get<EquipItem>()->OnClick();
    WaitForReplies();
    EXPECT_EQ(Player().equipDic.At(1008)->uncap, 1);
    EXPECT_EQ(Player().equipDic.At(1002)->uncap, otherUncap);
    EXPECT_EQ(Ui().msgRelultBox->headNew->Child(1)->Get<engine::Sprite>()->SpriteName(),
              std::to_string(Player().equipDic.At(1008)->orderID));
    Tap("Done");
    Tap("Close");

    GoTo(kOrin);
    Tap("StrengthTab");
    Choose(Ui().strengthMatrialList, 0, 1);
    Tap("Confirm");
    PressNow(FindUi("Sure"));
    // Leaves the window before the reply. The experience must still be booked, and no message box
    // may open over the screen that is left.
    UISystem::Instance().Backward();
    WaitForReplies();
    EXPECT_EQ(Player().characterDic.At(kOrin)->exp, 100);
    EXPECT_FALSE(UISystem::Instance().TopMessageBox());
    Reopen();
    ExpectTheServerAgrees();
}

TEST_F(CharacterScreen, SelectionsFitACharacterWithFewerSlots) {
    Open(kSuvi);
    OpenBag("OrdersTab");
    // Picks the third order slot here and the sixth card slot below. Orin has fewer of both, so
    // neither position may carry over to him.
    Tap(Ui().OnEqGrid->Child(2));
    Tap("Close");
    OpenBag("CardsTab");
    Tap(Ui().cardpopUpGrid->Child(5));
    Look("card_bag_six_slots");
    Tap("Close");

    GoTo(kOrin);
    Tap("Change");
    EXPECT_EQ(Ui().UpStore_Card->indexInParent, 0);
    Tap("Close");
    Tap("OrdersTab");
    Tap(Ui().onEqList->Child(0));
    Tap("Change");
    EXPECT_EQ(Ui().OnEqGrid->ChildCount(), 1);
    // The one slot is still empty, so there is no order whose details could be shown.
    Tap("Detail");
    EXPECT_FALSE(Ui().equipCountentPanel->IsActive()) << "an empty worn row is no selection";
    Tap(RowOf(Ui().eq_BagPanel, 1003));
    TapAndWait("Wear");
    EXPECT_THAT(Orders(kOrin), ElementsAre(1003));
    Tap("Close");
    // The same slot again, now filled, so its details open with the name of the order just put on.
    Tap(Ui().onEqList->Child(0));
    Tap("Change");
    Tap("Detail");
    EXPECT_EQ(Ui().eqName->Text(), "旧铜钥匙");
}

TEST_F(CharacterScreen, TheTopOfTheLevelTableIsAFullBar) {
    // The prepared state has to be running before Open logs in.
    StartServer({"veteran"});
    Open(kKaia);
    Tap("StrengthTab");
    // Five taps on More, but the count stops at 3, where the preview has reached the end of the
    // table and the bar is full.
    Choose(Ui().strengthMatrialList, 2, 5);
    EXPECT_EQ(Read({Ui().SelectedMatrialCount, Ui().chalevel, Ui().expNum, Ui().expSize}), "3 61 6000 /6000");
    Tap("StatsTab");
    EXPECT_EQ(Read({Ui().chalevel, Ui().chalevelMost}), "60 /60") << "the preview ends with its page";
}

TEST_F(CharacterScreen, ALargeBagScrollsAndReopensAtItsTop) {
    StartServer({"hoarder"});
    Open(kKaia);
    OpenBag("OrdersTab");
    // Taken once, because the finger starts from the same place on the screen each time while the
    // rows move beneath it.
    const engine::Vec2 start = ScreenPositionOf(Ui().eq_BagPanel->Child(20));
    for (int drag = 0; drag < 4; ++drag) Drag(start, start + engine::Vec2(0, 300));
    EXPECT_FALSE(CanTap(Ui().eq_BagPanel->Child(0)));
    Look("large_bag");
    Tap("Close");
    Tap("Change");
    // Seeing the first row again shows that the bag does not keep its scroll position.
    EXPECT_TRUE(CanTap(Ui().eq_BagPanel->Child(0)));
}

TEST_F(CharacterScreen, OddRecordsAreShownAsFarAsTheyGo) {
    LogIn();
    // The window opens on the first character, so the record is bent after logging in and before
    // the window reads it.
    UnitCharacterInfo& first = *Player().characterDic.Values().front();
    first.charaResource = "HakoRoom/Joss";
    first.orderList.clear();
    first.cardList = {9999};
    first.u1_uncapMaterials = "301_x|302_1";
    Reopen();
    EXPECT_EQ(Ui().characterPos->ChildCount(), 0);
    Tap("UncapTab");
    // Of the two entries only 302_1 can be read. The other one is logged and gets no row.
    EXPECT_EQ(Ui().ChaBreakMatrialList->ChildCount(), 1);
    EXPECT_TRUE(Logged("301_x"));
    OpenBag("OrdersTab");
    Tap(Ui().eq_BagPanel->Child(0));
    Tap("Wear");
    // With no slots there is nowhere to put the order, so Wear has to leave the list empty.
    EXPECT_TRUE(!Ui().UpStore_Eq && first.orderList.empty());
    Tap("Close");
    OpenBag("CardsTab");
    // No card has the id 9999, so the slot has to look empty.
    for (const auto& slot : RowsOf<CardOnStore>(*Ui().cardpopUpGrid)) EXPECT_FALSE(slot->_info);
    Tap("Close");

    // No button leads to a character's uncap result.
    first.uncap = 1;
    Ui().ShowHandleResultPopUp(MsgResultBoxType::Break, RoleMsgController::kCharacter);
    EXPECT_EQ(Read({Ui().msgRelultBox->levelOld, Ui().msgRelultBox->levelNew}), "40 50");
    EXPECT_EQ(Ui().msgRelultBox->headOld->Child(1)->Get<engine::Sprite>()->SpriteName(), "touxiang");
    Look("uncap_result");
}

TEST_F(CharacterScreen, AHeldMaterialAsksForItsTipEveryHalfSecondUntilReleased) {
    Open(kKaia);
    Tap("StrengthTab");
    // The type must be registered before it can be added to the window's object, where the held
    // row's calls arrive.
    engine::Shared<engine::Registry>().Add<TipsCounter>();
    const auto tips = Ui().Owner().Add<TipsCounter>();
    const engine::Ref<engine::Object> row = Ui().strengthMatrialList->Child(0);
    const engine::Vec2 on = ScreenPositionOf(row);
    PressAt(on);
    StepSeconds(0.45);
    EXPECT_EQ(tips->shown, 0);
    // 0.45 + 0.1 = 0.55 s is past the first half second, and another 0.5 s brings the second tip
    // at 1.05 s.
    StepSeconds(0.1);
    EXPECT_EQ(tips->shown, 1);
    StepSeconds(0.5);
    EXPECT_EQ(tips->shown, 2);
    Release();
    Step();
    EXPECT_EQ(tips->hidden, 1);
    StepSeconds(1);
    EXPECT_EQ(tips->shown, 2);

    // Leaving the row ends the hold; the release still tells the window.
    PressAt(on);
    Step();
    MoveTo(on + engine::Vec2(0, 400));
    StepSeconds(1);
    Release();
    Step();
    EXPECT_EQ(tips->shown, 2);
    EXPECT_EQ(tips->hidden, 2);
}

TEST_F(CharacterScreen, TheCardSlotsSpreadByHowManyCommandsTheCharacterHas) {
    LogIn();
    Reopen();
    struct Spread {
        float tabCell;
        engine::Vec3 tabLine;
        float popUpCell;
        engine::Vec3 popUpLine;
    };
    // Keyed by commandtimes: with 4, for example, the cells are 170 wide on the tab and 155 in the
    // pop-up, and each line has its own place.
    const std::map<int, Spread> spreads = {{5, {135, {275, 159, 0}, 125, {700, 107, 0}}},
                                           {4, {170, {260, 159, 0}, 155, {680, 107, 0}}},
                                           {3, {225, {230, 159, 0}, 208, {660, 107, 0}}}};
    std::set<int> seen;
    for (const int character : Player().characterDic.Keys()) {
        GoTo(character);
        const auto found = spreads.find(Ui().currentCharacter->commandtimes);
        // Characters with another count have no expected spread and are passed over; the check on
        // seen makes sure that all three listed counts were met.
        if (found == spreads.end()) continue;
        const Spread& spread = found->second;
        OpenBag("CardsTab");
        EXPECT_EQ(Ui().onCardList->Get<engine::Grid>()->cell.x, spread.tabCell) << character;
        EXPECT_EQ(Ui().skillCardLine->LocalPosition(), spread.tabLine) << character;
        EXPECT_EQ(Ui().cardpopUpGrid->Get<engine::Grid>()->cell.x, spread.popUpCell) << character;
        EXPECT_EQ(Ui().p_skillLine->LocalPosition(), spread.popUpLine) << character;
        Tap("Close");
        seen.insert(found->first);
    }
    EXPECT_EQ(seen.size(), spreads.size()) << "a character of each count";
}

}  // namespace
}  // namespace torvi

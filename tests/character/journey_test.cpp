/*
 * Walks through the character window as a player would: browsing characters, feeding them
 * materials, and wearing, strengthening, uncapping and dismantling orders and cards. Each step
 * taps a button, waits for the reply where one is due, and compares the labels with the player's
 * records. The steps build on one another, so an item changed early in a test is met again in its
 * new state. The tests that spend something end by checking that the server kept the same totals.
 */
#include "character_fixture.h"
#include "data/game_settings.h"
#include "data/language/language_system.h"
#include "data/language/string_id_table.h"
#include "engine/ui/picture.h"
#include "engine/ui/sprite.h"

namespace torvi {
namespace {

using testing::ElementsAre;

// Each name is followed by a blank, the last one too, so two results can be joined and compared as
// one string.
std::string SpritesOf(const engine::Ref<engine::Object>& holder) {
    std::string names;
    for (const auto& sprite : holder->GetAllInChildren<engine::Sprite>()) names += sprite->SpriteName() + " ";
    return names;
}

std::vector<std::string> YieldIn(const engine::Ref<engine::Object>& list) {
    std::vector<std::string> rows;
    for (const auto& row : RowsOf<BreakDownItem>(*list)) {
        rows.push_back(fmt::format("{} {}", row->itemTex->TextureName(), row->countLabel->Text()));
    }
    return rows;
}

TEST_F(CharacterScreen, BrowsesAndStrengthensCharacters) {
    LogIn();
    Reopen();
    EXPECT_EQ(Ui().currentCharacter->charaid, Player().characterDic.Keys().front());
    // Going back from the first character wraps round to the last.
    Tap("Base/Previous");
    EXPECT_EQ(Ui().currentCharacter->charaid, Player().characterDic.Keys().back());
    for (const int character : {kOrin, kSuvi, kBram, kKaia}) {
        GoTo(character);
        // One child means that the model of the character shown before has been taken away.
        ASSERT_EQ(Ui().characterPos->ChildCount(), 1);
        EXPECT_THAT(Ui().characterPos->Child(0)->Name(), testing::StartsWith(Ui().currentCharacter->charaResource));
        const std::string title = UIString(fmt::format("title_{}", character));
        EXPECT_TRUE(!title.empty() && Ui().chaTitle->Text() == fmt::format("“{}”", title)) << Ui().chaTitle->Text();
        Tap("CardsTab");
        EXPECT_EQ(Ui().onCardList->ChildCount(), Ui().currentCharacter->commandtimes + 1);
        Look(fmt::format("cards_{}", character));
    }
    // Uncap comes last because the lines after the loop work on its page, with Kaia still selected
    // from the loop before.
    for (const std::string tab : {"Stats", "Orders", "Profile", "Uncap"}) {
        Tap(tab + "Tab");
        Look(tab);
    }
    EXPECT_EQ(Read({Ui().currentLevelMax, Ui().breakLevelMax}), "40 50");
    Tap("Pieces");
    ASSERT_EQ(Ui().piece_MatrialList->ChildCount(), 1);
    Tap(Ui().piece_MatrialList->Child(0));
    EXPECT_EQ(Ui().selectPieceItem->info->id, 341);
    Look("pieces");
    Tap("Close");
    Tap("Confirm");
    Tap("Sure");
    // The uncap is turned down with a logged message that its task is not finished, so the box has
    // to be cancelled.
    EXPECT_TRUE(Logged("突破任务未完成"));
    Tap("Cancel");

    // Level 5 starts at 1000, level 6 at 1500 and level 7 at 2100.
    Tap("StrengthTab");
    const auto level = [] { return Read({Ui().chalevel, Ui().chalevelMost, Ui().expNum, Ui().expSize}); };
    EXPECT_EQ(level(), "5 /40 0 /500");
    // Three taps on More and one on Less leave two materials of 100 each, which is 200 of the 1500
    // - 1000 = 500 that level 5 spans.
    Choose(Ui().strengthMatrialList, 0, 3);
    Tap("Less");
    EXPECT_EQ(level(), "5 /40 200 /500");
    Choose(Ui().strengthMatrialList, 1, 1);
    // The second row adds 500 to the 200 of the first: 1000 + 700 = 1700, which is level 6 with
    // 1700 - 1500 = 200 of 600.
    EXPECT_EQ(level(), "6 /40 200 /600");
    EXPECT_FLOAT_EQ(Ui().expBar->FillAmount(), 1.0f / 3);
    Look("strength");
    const auto stats = [] { return Read({Ui().attackNum, Ui().defenseNum, Ui().hpNum, Ui().strikeNum}); };
    // Choosing materials moves only the level and the bar; the stats stay as they are until the
    // reply, so this is the state before.
    const std::string before = stats();
    const HandleResultMsgBox& result = ConfirmAndReadResult();
    EXPECT_NE(stats(), before);
    EXPECT_EQ(ReadChange(result), before + " > " + stats());
    Look("strength_result");
    Tap("Done");
    // The reply must land exactly where the preview stood.
    EXPECT_EQ(level(), "6 /40 200 /600");
    EXPECT_EQ(Player().expItemDic.At(311)->count, 18);
    for (const int width : {960, 1680}) {
        Resize(width, 720);
        Look(fmt::format("width_{}", width));
    }

    Tap("Header/Back");
    EXPECT_FALSE(RoleInfoUI::Opened());
    WaitUntil("the hub", [this] { return CanTap("Characters"); });
    ExpectTheServerAgrees();
}

TEST_F(CharacterScreen, TheTitleIsMarkedAsEachLanguageMarksItAndTheInformationTabOnlySwitchesPages) {
    Open(kBram);
    for (const auto& [language, header] : {std::pair(TorviLanguage::Chinese, "布拉姆 「铸钟匠」"),
                                           {TorviLanguage::English, "Bram “Bell-Founder”"},
                                           {TorviLanguage::Japanese, "ブラム 「鐘造りの職人」"}}) {
        ApplyLanguage(language);
        Tap("ProfileTab");
        EXPECT_EQ(Read({Ui().chaName, Ui().chaTitle}), header);
        EXPECT_TRUE(Ui().infoUpPanel->IsActive() && !Ui().basicPanel->IsActive());
        // The languages count from 1 and langArr from 0.
        Look(fmt::format("profile_{}", LanguageSystem::langArr.at(static_cast<int>(language) - 1)));
        Tap("StatsTab");
        EXPECT_TRUE(Ui().basicPanel->IsActive() && !Ui().infoUpPanel->IsActive());
    }
}

TEST_F(CharacterScreen, WearsGrowsAndDismantlesOrders) {
    Open(kKaia);
    OpenBag("OrdersTab");
    const engine::Ref<engine::Object> bag = Ui().eq_BagPanel;
    EXPECT_EQ(RowOf(bag, 1001)->_state, GoodsRow::kWornHere);
    EXPECT_EQ(dynamic_cast<EquipItem&>(*RowOf(bag, 1004))._onCharaid, kBram);
    Tap(RowOf(bag, 1002));
    // Old attack and HP come from the worn order 1001, the new ones from the picked 1002.
    EXPECT_EQ(Read({Ui().eqAttackNumOld, Ui().eqHpNumOld, Ui().eqAttackNumNew, Ui().eqHpNumNew}), "48 240 0 300");
    Look("order_bag");
    TapAndWait("Wear");
    // Wearing into a filled slot frees the order that was there.
    EXPECT_THAT(Orders(kKaia), ElementsAre(1002, 0, 0));
    EXPECT_EQ(RowOf(bag, 1001)->_state, GoodsRow::kFree);
    // Picks the third slot while 1002 is worn in the first. The order must not end up in both.
    Tap(Ui().OnEqGrid->Child(2));
    TapAndWait("Wear");
    EXPECT_THAT(Orders(kKaia), ElementsAre(0, 0, 1002)) << "it moves";
    Tap("Detail");
    EXPECT_FALSE(CanTap("Left/BreakDown")) << "it is worn";
    Look("order_detail");
    Tap("Header/Back");
    Tap(Ui().OnEqGrid->Child(2));
    TapAndWait("Remove");
    EXPECT_THAT(Orders(kKaia), ElementsAre(0, 0, 0));

    // From 150, at level 3, to 400: level 4 spans 300 to 500.
    const std::string characterCount = Ui().SelectedMatrialCount->Text();
    OpenDetail(bag, 1001, "Strength");
    Choose(Ui().eq_StrengMatrilList, 1, 1);
    // 150 + 250 = 400, and 400 - 300 = 100 of the 200 that level 4 spans.
    EXPECT_EQ(Read({Ui().eqLevel, Ui().eqExp, Ui().eqExpSize}), "LV.4 100 /200");
    EXPECT_EQ(Read({Ui().eqStrSeleMatriCount, Ui().SelectedMatrialCount}), "1 " + characterCount);
    // The label shows the count of the picked row, here 0. The choice made in the other row
    // stands, and the Confirm below spends it.
    Tap(Ui().eq_StrengMatrilList->Child(0));
    EXPECT_EQ(Ui().eqStrSeleMatriCount->Text(), "0");
    Look("order_strength");
    EXPECT_EQ(ReadChange(ConfirmAndReadResult()), "48 0 240 0 > 52 0 260 0");
    Tap("Done");

    Tap("Left/Break");
    Look("order_uncap");
    const HandleResultMsgBox& uncapped = ConfirmAndReadResult();
    EXPECT_EQ(Read({uncapped.titleLabel, uncapped.levelOld, uncapped.levelNew}), "突破成功 20 30");
    // The first of the two stars changes from xingji2 to xingji1, as the order goes from no uncap
    // to one, and the level limit rises from 20 to 30.
    EXPECT_EQ(SpritesOf(uncapped.headOld) + SpritesOf(uncapped.headNew), "401 xingji2 xingji2 401 xingji1 xingji2 ");
    Look("order_uncap_result");
    Tap("Done");

    Tap("Left/BreakDown");
    EXPECT_THAT(YieldIn(Ui().eq_pieceMatrilList), ElementsAre("ItemIcon_301 2", "ItemIcon_302 5"));
    Look("order_dismantle");
    EXPECT_EQ(YieldIn(ConfirmAndReadResult().breakDownGrid), YieldIn(Ui().eq_pieceMatrilList));
    Look("order_dismantle_result");
    Tap("Done");
    // Both the row and the selection must go, or the page would still point at an order that no
    // longer exists.
    EXPECT_FALSE(RowOf(bag, 1001) || Ui().selectEquip);
    EXPECT_EQ(bag->ChildCount(), 7);
    Tap("Close");
    ExpectTheServerAgrees();
}

TEST_F(CharacterScreen, WearsGrowsAndDismantlesCards) {
    Open(kKaia);
    OpenBag("CardsTab");
    const engine::Ref<engine::Object> bag = Ui().ca_BagPanel;
    EXPECT_EQ(bag->ChildCount(), 3) << "the cards of the first slot";
    Tap(RowOf(bag, 2006));
    Look("card_bag");
    TapAndWait("Wear");
    EXPECT_THAT(Cards(kKaia), ElementsAre(2009, 2006, 0, 0));
    // The picked card is now the worn one, so both sides of the comparison show the same numbers.
    EXPECT_EQ(Read({Ui().cardAttackNumOld, Ui().cardHpNumOld}), Read({Ui().cardAttackNumNew, Ui().cardHpNumNew}));
    Tap(Ui().cardpopUpGrid->Child(3));
    EXPECT_FALSE(CanTap("Remove"));
    // Child(3) is looked up anew for each tap. After the first there is nothing to remove; after
    // the second it is 2009 that comes off, and 2006 stays.
    Tap(Ui().cardpopUpGrid->Child(3));
    TapAndWait("Remove");
    EXPECT_THAT(Cards(kKaia), ElementsAre(0, 2006, 0, 0));
    Tap(RowOf(bag, 2010));
    TapAndWait("Wear");
    EXPECT_THAT(Cards(kKaia), ElementsAre(2010, 2006, 0, 0));

    // From 120, at level 3, to 320: level 4 spans 240 to 400.
    Tap(Ui().cardpopUpGrid->Child(0));
    OpenDetail(bag, 2001, "Strength");
    const std::string characterCount = Ui().SelectedMatrialCount->Text();
    Choose(Ui().card_StrengMatrilList, 1, 1);
    // 120 + 200 = 320, and 320 - 240 = 80 of 160.
    EXPECT_EQ(Read({Ui().cardLevel, Ui().cardExpNum, Ui().cardExpSize}), "LV.4 80 /160");
    EXPECT_EQ(Read({Ui().cardStrSeleMatriCount, Ui().SelectedMatrialCount}), "1 " + characterCount);
    EXPECT_EQ(ReadChange(ConfirmAndReadResult()), "24 0 0 48 > 26 0 0 52");
    Tap("Done");
    Tap("Left/Break");
    // The first of two uncaps. Its result is closed unread, so the box below shows the step from
    // one star to two, after which nothing is left to confirm.
    ConfirmAndReadResult();
    Tap("Done");
    const HandleResultMsgBox& uncapped = ConfirmAndReadResult();
    EXPECT_EQ(SpritesOf(uncapped.headOld) + SpritesOf(uncapped.headNew), "501 xingji1 xingji2 501 xingji1 xingji1 ");
    Look("card_uncap_result");
    Tap("Done");
    EXPECT_FALSE(CanTap("Confirm"));
    Look("card_uncap_finished");

    Tap("Left/BreakDown");
    EXPECT_THAT(YieldIn(ConfirmAndReadResult().breakDownGrid), ElementsAre("ItemIcon_301 4", "ItemIcon_303 1"));
    Tap("Done");
    EXPECT_FALSE(RowOf(bag, 2001) || Ui().selectCard);
    // The bag held three cards of this slot before the dismantling.
    EXPECT_EQ(bag->ChildCount(), 2);
    ExpectTheServerAgrees();
}

}  // namespace
}  // namespace torvi

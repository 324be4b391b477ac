/*
 * Receives gifts singly and all at once, and compares the gift window, the coin bar and the
 * warehouse with what the local server holds. A received gift moves from the waiting list to the
 * history, and each reply redraws the lists. The tests therefore await the window again before
 * they read it. One test makes the game and the server disagree about full bags, to tell whether a
 * tap sent a request at all.
 */
#include <map>

#include "engine/ui/button.h"
#include "engine/ui/grid.h"
#include "engine/ui/panel.h"
#include "features/feature_fixture.h"
#include "screens/features/currency_ui.h"
#include "screens/features/gifts/gift_box_ui.h"
#include "screens/features/gifts/gift_item.h"
#include "screens/features/warehouse/ware_house_ui.h"

namespace torvi {
namespace {

using testing::ElementsAre;

using GiftBoxTest = FeatureTest;

TEST_F(GiftBoxTest, ReceivesOneGiftAndThenAll) {
    const auto box = Open<GiftBoxUI>("Gifts");
    EXPECT_EQ(box->giftCountLabel->Text(), "礼物数:10件");
    // Searched in the waiting grid alone, because the history in the same window has rows of the
    // same type, and the search includes inactive ones.
    const auto rows = Rows<GiftItem>(box->GiftGrid);
    EXPECT_THAT((std::vector{rows[0]->nameLabel->Text(), rows[0]->contentLabel->Text(), rows[0]->NumLabel->Text(),
                             rows[0]->deadTimeLabel->Text()}),
                ElementsAre("灯节千层糕", "运营发放", "2", "无限期"));
    // Three days after the fixture's noon. The last digit of the minute is left open, since the
    // clock runs on.
    EXPECT_THAT(rows[5]->deadTimeLabel->Text(), testing::StartsWith("2024/3/13 12:0"));
    EXPECT_TRUE(IsShown(rows[0]->NumBg) && !IsShown(rows[1]->NumBg) && !IsShown(box->takeBar));
    StepSeconds(1);
    // The bar appears only after some time has been stepped; just after opening it was still
    // hidden.
    EXPECT_TRUE(IsShown(box->takeBar));
    Look("gifts");

    // Moves the time of receipt to 14:00, so that the history must show when the gift was taken.
    AdvanceServerClock(std::chrono::hours(2));
    Tap(rows[0]->ReceiveBtn);
    EXPECT_EQ(Await<GiftBoxUI>()->giftCountLabel->Text(), "礼物数:9件");
    EXPECT_EQ(ServerState()["items"]["313"].ToInt(), 3 + 2);
    Tap("HistoryTab");
    const auto taken = Rows<GiftItem>(box->historyGrid).back();
    EXPECT_THAT(taken->getTimeLabel->Text(), testing::StartsWith("2024/3/10 14:0"));
    EXPECT_TRUE(IsShown(taken->receivedSign) && !IsShown(taken->ReceiveBtn) && !IsShown(box->GiftGrid));
    Look("gifts_history");

    Tap("WaitingTab");
    Tap("ReceiveAll");
    const auto blur = Await<ReceiveAllMsgBox>()->blurry;
    // The blur lies at depth 8 while the box is open. After it closes, the blur must be hidden and
    // back at depth 3.
    EXPECT_EQ(blur->Get<engine::Panel>()->Depth(), 8);
    Look("gifts_all");
    Tap("Frame/Ok");
    EXPECT_EQ(Await<GiftBoxUI>()->giftCountLabel->Text(), "礼物数:0件");
    EXPECT_EQ(box->historyGrid->ChildCount(), 12);
    EXPECT_TRUE(!IsShown(blur) && blur->Get<engine::Panel>()->Depth() == 3);
    Tap("Frame/Close");
    // The reference turns null once the window is gone.
    EXPECT_FALSE(box);
}

TEST_F(GiftBoxTest, WhatIsTakenReachesTheCoinBarAndTheWarehouse) {
    const auto box = Open<GiftBoxUI>("Gifts");
    // Finds the coin bar afresh at each call, so no reference to it is kept while windows open and
    // close.
    const auto shownCoins = [] { return engine::FindComponent<CurrencyUI>()->coin->Text(); };
    const auto serverCoins = [this] { return ServerState()["currency"]["coin"].Text(); };
    Tap(Rows<GiftItem>(box->GiftGrid).at(0)->ReceiveBtn);
    Await<GiftBoxUI>();
    EXPECT_EQ(shownCoins(), serverCoins());
    // Among the rest are two purses of coins.
    Tap("ReceiveAll");
    Await<ReceiveAllMsgBox>();
    Tap("Frame/Ok");
    Await<GiftBoxUI>();
    EXPECT_EQ(shownCoins(), serverCoins());
    Tap("Frame/Close");
    Look("hub_after_gifts");

    Tap("Warehouse");
    const auto warehouse = Await<WareHouseUI>();
    const engine::Json held = ServerState()["items"];
    std::map<int, std::string> shown, stored;
    for (const auto& row : Rows<WareItem>(warehouse->itemGrid)) {
        // Both maps get their keys from the rows, so an empty warehouse would make them equal.
        // Looking up 304 makes sure that there are rows to compare.
        shown[row->_info->moudleId] = row->countLabel->Text();
        stored[row->_info->moudleId] = held[std::to_string(row->_info->moudleId)].Text();
    }
    EXPECT_EQ(shown.at(304), "15");
    EXPECT_EQ(shown, stored);
    Tap("ItemsTab");
    Look("warehouse_after_gifts");
}

TEST_F(GiftBoxTest, AFullBagBlocksItsOwnGiftsAndTwoBlockReceivingAll) {
    StartServer({"hoarder"});
    auto box = Open<GiftBoxUI>("Gifts");
    // The server makes room in both bags behind the game's back, so that it takes any gift that it is asked for: a
    // request that goes out keeps the loading box up until the new list replaces the rows, however fast it comes.
    const int lastCard = Player().cardDic.Keys().back();
    PatchServerState(
        fmt::format(R"({{"order":{{"{}":null}},"cmdcard":{{"{}":null}}}})", Player().equipDic.Keys().back(), lastCard));
    // True if the tap sent a request: either the reply has already replaced the row, which makes
    // the reference null, or the loading box is still up.
    const auto asksTheServer = [this](const engine::Ref<GiftItem>& row) {
        TapAt(ScreenPositionOf(row->ReceiveBtn));
        return !row || Ui().inLoading();
    };
    auto rows = Rows<GiftItem>(box->GiftGrid);
    EXPECT_FALSE(asksTheServer(rows[1]) || asksTheServer(rows[2]) || box->receiveAllBtn->IsInteractable());
    Look("gifts_full");

    Tap("Frame/Close");
    // Only the game's own count of cards drops by one. The window is opened again after that, so
    // its rows and buttons are made with room for a card but none for equipment.
    Player().cardDic.Remove(lastCard);
    Tap("Gifts");
    box = Await<GiftBoxUI>();
    rows = Rows<GiftItem>(box->GiftGrid);
    // The blocked row has to be tapped first, because the request from the other one would raise
    // the loading box and replace both rows.
    EXPECT_TRUE(box->receiveAllBtn->IsInteractable() && !asksTheServer(rows[1]) && asksTheServer(rows[2]));
    Await<GiftBoxUI>();
    // One card was removed and one received, which makes 300 again. The place freed among the
    // equipment stays empty at 299, so no request went out for that gift.
    EXPECT_EQ(ServerState()["cmdcard"].Size(), 300u);
    EXPECT_EQ(ServerState()["order"].Size(), 299u);
}

TEST_F(GiftBoxTest, AGiftThatMakesNoSenseKeepsTheTemplatesTexts) {
    const auto box = Open<GiftBoxUI>("Gifts");
    PresentBoxMsgController::Gifts gifts;
    gifts.Add(1, std::make_shared<giftItemData>(giftItemData{"1", "/../../Main/gift", 1, 1, 12, INT64_MAX}));
    // Hands the window a list directly, without the server. The history is empty, so the first row
    // found in the window is this gift.
    box->ShowGiftList(gifts, {});
    const auto row = Rows<GiftItem>(box).at(0);
    EXPECT_THAT((std::vector{row->nameLabel->Text(), row->contentLabel->Text(), row->getTimeLabel->Text()}),
                ElementsAre("旅途补给", "", "—"));
    EXPECT_FALSE(row->itemTex->GetTexture());
}

}  // namespace
}  // namespace torvi

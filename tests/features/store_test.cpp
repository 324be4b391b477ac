/*
 * Buys draws and exchanges goods in the store, and follows the balances from the confirmation box
 * to the labels and the server. OpenStore waits for the goods of both exchanges, and Buy confirms
 * whatever box is open and closes the rewards after it. Each purchase lowers the balance for the
 * next, so the steps within a test cannot change places. The last test fills the model before the
 * window exists, to see offers that were there first.
 */
#include "controllers/features/store_msg_controller.h"
#include "engine/ui/button.h"
#include "features/feature_fixture.h"
#include "framework/widgets/rewards.h"
#include "screens/features/main_ui.h"
#include "screens/features/store/draw_boxes.h"
#include "screens/features/store/exchange.h"
#include "screens/features/store/store_pages.h"

namespace torvi {
namespace {

using testing::ElementsAre;

class StoreTest : public FeatureTest {
protected:
    engine::Ref<StoreUI> OpenStore() {
        const auto store = Open<StoreUI>("Store");
        // The fragments have six offers and the particles the other five. Reading the pages before
        // both are there would find rows missing.
        WaitForPeer("both exchanges", [&] { return Rows<ExchangeItem>(store).size() == 11; });
        return store;
    }

    /// Taps the confirmation, and tells how many rewards came.
    std::size_t Buy() {
        // The first tap confirms the purchase and the second closes the rewards. They are counted
        // in between, while their box is still open.
        Tap("Frame/Ok");
        const std::size_t rewards = Rows<RewardItem>(Await<ReceiveRewardUI>()).size();
        Look(fmt::format("store_rewards_{}", rewards));
        Tap("Frame/Ok");
        return rewards;
    }

    // The balance before, the balance after, and how the latter divides into a paid and a free
    // part.
    static std::vector<std::string> Texts(const SureGetCardMsgBox& box) {
        return {box.oldInsNum->Text(), box.newInsNum->Text(), box.newInsFreeAndNotFree->Text()};
    }
};

TEST_F(StoreTest, DrawsSpendFreeInspirationFirstOrPaidOnly) {
    const auto store = OpenStore();
    EXPECT_THAT(Column(store, &PageBtnItem::activityName),
                ElementsAre("灯节祈愿", "星夜来信", "灵感碎片兑换", "灵感粒子兑换"));
    const auto page = Rows<ActivityContent>(store)[0];
    EXPECT_EQ(page->OpenOrOverTime->Text(), "2024/2/29 8:00:00 ~ 2024/3/14 8:00:00");
    Look("store_draw");
    EXPECT_EQ(store->btnCont->Child(0)->LocalPosition(), engine::Vec3(142, 358, 0));
    EXPECT_EQ(store->btnCont->Child(1)->LocalPosition(), engine::Vec3(127, 241, 0));

    // Starts from 500 paid and 1000 free. Ten draws take 900 of the free part and leave 100. The
    // paid-only draw takes 30 from the 500 and does not touch those 100. The next draw at 100 uses
    // them up, and the last one has to take paid inspiration, from 470 to 370.
    const std::tuple<engine::Ref<engine::Button>, std::vector<std::string>, std::size_t> draws[] = {
        {page->btCenter, {"1500", "600", "(付费部分: 500免费部分: 100)"}, 10},
        {page->btRight, {"600", "570", "(付费部分: 470免费部分: 100)"}, 1},
        {page->btLeft, {"570", "470", "(付费部分: 470免费部分: 0)"}, 1},
        {page->btLeft, {"470", "370", "(付费部分: 370免费部分: 0)"}, 1},
    };
    for (const auto& [button, texts, rewards] : draws) {
        Tap(button);
        EXPECT_EQ(Texts(*Await<SureGetCardMsgBox>()), texts);
        if (rewards == 10) Look("store_confirm");
        EXPECT_EQ(Buy(), rewards);
        EXPECT_EQ(store->inspirationLabel->Text(), texts[1]);
    }
    // The button goes off with new data that can come after the rewards are closed, so it is
    // waited for.
    WaitForPeer("the single paid draw to run out", [&] { return !page->btRight->IsEnabled(); });

    Tap(store->btnCont->Child(1));
    const auto lone = Rows<ActivityContent>(store)[1];
    // The first page's button is out of reach while the second page is open, and this second page
    // offers only its middle draw.
    EXPECT_FALSE(CanTap(page->btLeft) || CanTap(lone->btLeft) || CanTap(lone->btRight));
    Resize(2520, 1080);
    Look("store_wide");
    Tap(lone->btCenter);
    EXPECT_EQ(Buy(), 5u);
    // That draw costs 300 of the 370 left.
    EXPECT_EQ(store->inspirationLabel->Text(), "70");

    Tap("Heading/Close");
    EXPECT_TRUE(!store && Ui().FindWindow<MainUI>());
}

TEST_F(StoreTest, ADrawThatCannotBePaidLeadsToTheRechargeBox) {
    StartServer({"poor"});
    const auto page = Rows<ActivityContent>(OpenStore())[0];
    // The ordinary draw goes straight to the recharge box, with no confirmation left beneath it.
    Tap(page->btLeft);
    EXPECT_TRUE(Ui().TopMessageBox().As<RechargeMsgBox>());
    Look("store_recharge");
    Tap("Frame/Cancel");
    EXPECT_FALSE(Ui().TopMessageBox());

    Tap(page->btRight);
    // Here the confirmation lies under the recharge box, so the path names the box whose button is
    // meant. Confirming anyway must end with the server's refusal and no box left open.
    Tap("RechargeMsgBox/Frame/Cancel");
    EXPECT_TRUE(Ui().TopMessageBox().As<SureGetCardMsgBox>());
    Tap("Frame/Ok");
    Await<StoreUI>();
    EXPECT_FALSE(Ui().TopMessageBox()) << "the server refuses";
}

TEST_F(StoreTest, ExchangesAChosenQuantityAndTestsTheButtonsAgain) {
    const auto store = OpenStore();
    // The goods are already listed, so this second call must replace the rows and not double them:
    // six prices follow.
    store->ShowInspirationFragmenList();
    Tap(store->btnCont->Child(2));
    const auto fragments = store->ExchangePage(ExchangeType::Frag);
    EXPECT_THAT(Column(fragments, &ExchangeItem::priceLabel), ElementsAre("10", "30", "15", "100", "500", "80"));
    Look("store_exchange");
    const auto rows = Rows<ExchangeItem>(fragments);
    // With 300 fragments, the offer at 100 can be bought and the one at 500 cannot.
    EXPECT_TRUE(rows[3]->btn->IsInteractable() && !rows[4]->btn->IsInteractable());

    Tap(rows[1]->btn);
    const auto box = Await<ExchangeMoreMsgBox>();
    // At a price of 30, the quantity stays between 0 and 300 / 30 = 10. A tap beyond either end
    // changes nothing, and the last one leaves 9 pieces for 270.
    for (const auto& [button, cost] : {std::pair("Remove", "0/300"),
                                       {"Remove", "0/300"},
                                       {"Add", "30/300"},
                                       {"Max", "300/300"},
                                       {"Add", "300/300"},
                                       {"Remove", "270/300"}}) {
        Tap(button);
        EXPECT_EQ(box->needAndHaveMoney->Text(), cost) << button;
    }
    Look("store_quantity");
    Buy();
    EXPECT_EQ(ServerState()["items"]["312"].ToInt(), 8 + 9);
    EXPECT_EQ(store->inspirationfragmentLabel->Text(), "30");
    // The 30 left still pay for one more of this offer but no longer for the one at 100, so the
    // buttons must have been tested again after the purchase.
    EXPECT_TRUE(rows[1]->btn->IsInteractable() && !rows[3]->btn->IsInteractable());

    Tap(store->btnCont->Child(3));
    Tap(Rows<ExchangeItem>(store->ExchangePage(ExchangeType::Part))[3]->btn);
    // This offer opens the box with a label of its own for a single piece: 60 of the 120 held,
    // which leaves 60.
    EXPECT_EQ(Await<ExchangeMoreMsgBox>()->SingleneedAndHaveMoney->Text(), "60/120");
    Look("store_single");
    Buy();
    EXPECT_EQ(store->inspirationparticleLabel->Text(), "60");
}

TEST_F(StoreTest, OffersThatCameBeforeThePagesAreShownAndOddOnesDoNoHarm) {
    LogIn();
    StoreMsgController& model = StoreMsgController::Instance();
    // Put into the model before the window is created, which must pick the offers up by itself.
    // Number 9999 still gets a row, with an empty name.
    model.inspirationFragmenList = {{RewardInfo::kItem, 301, 1}, {RewardInfo::kOrder, 9999, 1}};
    model.activityDic.Add(5, std::make_shared<ActivityInfo>(ActivityInfo{"soon", 5, 1, {99}, "Odd", {}, "1e99"}));
    const auto store = Ui().CreateWindow<StoreUI>(StoreUI::kTemplate);
    store->ShowInspirationFragmenList();
    Step(2);
    EXPECT_THAT(Column(store, &ExchangeItem::nameLabel), ElementsAre("灯芯绒线", ""));
    EXPECT_TRUE(Logged("\"soon\" is not a date"));

    Tap(store->btnCont->Child(1));
    Tap(Rows<ExchangeItem>(store)[0]->btn);
    // The largest quantity would be the amount held divided by the price, which is 0 here. Neither
    // button may move it from 1.
    Tap("Max");
    Tap("Add");
    EXPECT_EQ(Await<ExchangeMoreMsgBox>()->ExchangeCountLabel->Text(), "1") << "at a price of 0";
}

}  // namespace
}  // namespace torvi

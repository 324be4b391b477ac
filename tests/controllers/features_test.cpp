/*
 * Feeds server replies for gifts, store, phone and expeditions into a logged-in client, then
 * checks the stored models, the open windows and the requests that follow. SetUp logs in, clears
 * the currency and opens a loading box, so a test can tell whether a reply filled the one and
 * closed the other. Grant delivers a reply, and Sent and TakeError then show what it set off.
 * Several tests send a good reply, then a broken one, and check that the first one's data is still
 * there.
 */
#include "controllers/features/expedition_msg_controller.h"
#include "controllers/features/phone_msg_controller.h"
#include "controllers/features/present_box_msg_controller.h"
#include "controllers/features/store_msg_controller.h"
#include "controllers/wire_fixture.h"
#include "engine/core/text.h"
#include "framework/widgets/rewards.h"

namespace torvi {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;
using testing::Pointee;

// Mixes the forms a reader must accept: numbers as text, "TRUE" beside false, and members as a map
// or as a list. Keys "7" and "07" are the same id, and the empty second record must not displace
// the first. Times such as 5000000000 do not fit in 32 bits.
constexpr std::string_view kExpedition = R"({"expedition":{"Property":{"Level":2,"Exp":"150"},
  "CharaPool":{"7":{"Level":4,"Ability":[3,9,9,1],"Skill":[5,"6"],"Expedtion":"TRUE"},"07":{},
               "8":{"Level":1,"Ability":[],"Skill":[],"Expedtion":false}},
  "Posts":{"11":{"PostTime":5000000000,"PostContent":"0_1_2"},"99":{"PostTime":1,"PostContent":""}},
  "GoingPosts":{"11":{"PostTime":2,"PostContent":"0_3_4","Members":{"7":{"Ability":[8,2]}},"StartTime":6000000000,"TotalTime":3600}},
  "CompletedPosts":{"11":{"PostTime":3,"PostContent":"0_5_6","Members":[8,"7"],"StartTime":4,"TotalTime":60,"Grades":2,"Level":5,"Receive":true}}}})";

// The id is pasted in as raw JSON, so a caller can pass a bare 2 or a quoted "02". Keys such as
// moudleid must keep the spelling used on the wire.
std::string Gift(std::string_view id, int count) {
    return fmt::format(
        R"({{"id":{},"moudleid":301,"type":1,"num":{},"source":8,"createtime":1,"deadtime":"5000000000","gettime":3}})",
        id, count);
}

class FeaturesTest : public WireTest {
protected:
    void SetUp() override {
        WireTest::SetUp();
        LogIn();
        // Login leaves 2000 coins, the same amount the replies here bring, so without this reset
        // the later coin checks would pass even if a reply's currency were ignored.
        Player().currencyData = {};
        Ui().CreateLoadingBox();
    }

    /// Closes the reward box, and tells the counts that it showed.
    static std::vector<int> TakeRewards() {
        // The reward box must be the top message box when this is called. The counts are read
        // before HideUI closes it.
        const engine::Ref<ReceiveRewardUI> box = Ui().TopMessageBox().As<ReceiveRewardUI>();
        std::vector<int> counts;
        for (const auto& icon : box->Owner().GetAllInChildren<RewardItem>()) counts.push_back(icon->_count);
        box->HideUI();
        return counts;
    }
};

TEST_F(FeaturesTest, WaitingGiftsAreReplacedAndTheHistoryOnlyGrows) {
    const PresentBoxMsgController& box = PresentBoxMsgController::Instance();
    // Id 2 comes twice, first in giftstermless with 5 and then as "02" in giftslimited with 4. The
    // later record wins, so gift 2 is expected with count 4, its id written "2" and the limited
    // type.
    Grant(251,
          fmt::format(
              R"({{"gifts":{{"history":{{"a":{}}},"giftstermless":{{"b":{},"c":{}}},"giftslimited":{{"d":{}}}}}}})",
              Gift("1", 1), Gift("2", 5), Gift("3", 1), Gift("\"02\"", 4)));
    EXPECT_THAT(box.giftDic.Keys(), ElementsAre(2, 3));
    EXPECT_THAT(*box.giftDic.At(2),
                FieldsAre("2", "301", 1, 4, 8, 1, 5000000000, 3, PresentType::giftslimited, PresentGetType::Await));
    EXPECT_EQ(box.giftDic.At(3)->timeType, PresentType::giftstermless);
    EXPECT_TRUE(CountOpen("GiftBoxUI") == 1 && !Ui().inLoading());
    Ui().TopMessageBox()->Cancel();

    // Entry "a" is complete but "b" has nothing except an id. The whole reply is dropped: the two
    // waiting gifts stay, and gift 8 is absent from the history keys checked further down.
    Grant(251, fmt::format(R"({{"gifts":{{"history":{{"a":{},"b":{{"id":9}}}}}}}})", Gift("8", 1)));
    EXPECT_TRUE(TakeError("message 251") && box.giftDic.Size() == 2);

    Ui().CreateLoadingBox();
    // Taking gifts brings no new list, so both replies ask for it again with 250 and leave the
    // loading box up until 251 arrives.
    Grant(255);
    Grant(253);
    EXPECT_THAT(Sent(), ElementsAre(250, 250));
    EXPECT_TRUE(Ui().inLoading());
    // Without waiting lists giftDic becomes empty. Gift 1 is already in the history with count 1,
    // so the 99 sent now does not overwrite it, while gift 2 is added.
    Grant(251, fmt::format(R"({{"gifts":{{"history":{{"a":{},"b":{}}}}}}})", Gift("1", 99), Gift("2", 4)));
    EXPECT_TRUE(box.giftDic.IsEmpty());
    EXPECT_THAT(box.giftHistoryDic.Keys(), ElementsAre(1, 2));
    EXPECT_TRUE(box.giftHistoryDic.At(1)->num == 1 && box.giftHistoryDic.At(2)->getType == PresentGetType::History);
}

TEST_F(FeaturesTest, ATakenGiftCountsOnceAndOnlyForTheLoginThatSawItWaiting) {
    const auto held = [] { return Player().norItemDic.At(301)->count; };
    const int before = held();
    const auto list = [this](std::string_view lists) {
        Grant(251, fmt::format(R"({{"gifts":{{{}}}}})", lists));
        Ui().TopMessageBox()->Cancel();
    };
    // Gift 2 is seen waiting first. Its 5 pieces of item 301 are not held yet, so the count must
    // not move until the gift turns up in the history.
    list(fmt::format(R"("giftslimited":{{"a":{}}})", Gift("2", 5)));
    EXPECT_EQ(held(), before);
    // The same list twice, as after any refresh.
    for (int reply = 0; reply < 2; ++reply) list(fmt::format(R"("history":{{"a":{}}})", Gift("2", 5)));
    EXPECT_EQ(held(), before + 5);

    list(fmt::format(R"("giftslimited":{{"a":{}}})", Gift("3", 4)));
    // A new login on a new connection sets the count back to the server's 20 and must also forget
    // which gifts were seen waiting.
    Connect();
    Push(101, LoginReply());
    ServeDownload();
    ASSERT_EQ(held(), 20) << "the login's own count";
    // The login's count already holds a gift taken meanwhile, and ids are another player's after a change of account.
    list(fmt::format(R"("history":{{"a":{},"b":{}}})", Gift("3", 4), Gift("2", 5)));
    // Counting the two gifts here would give 20 + 4 + 5 = 29.
    EXPECT_EQ(held(), 20);
}

TEST_F(FeaturesTest, ActivitiesReplaceTheHubWithTheStoreAndLaterOnlyChangeTheirModes) {
    Grant(751, R"({CURRENCY,"gatcha":[
        {"id":"3","type":1,"name":"Dawn","starttime":10,"endtime":"20","modes":[1,"2"],"overduemodes":[3]},
        {"id":4,"type":2,"name":"Dusk","starttime":10,"endtime":20,"modes":[],"overduemodes":[]}]})");
    EXPECT_TRUE(CountOpen("MainUI") == 0 && CountOpen("StoreUI") == 1 && !Ui().inLoading());
    EXPECT_EQ(Player().currencyData.inspirationparticle, 5);

    // Activity 3 comes back with another type, name and times, yet just modes and overduemodes are
    // taken over. Activity 4 is missing from the reply and still stays. Start and end times are
    // kept as text, whether sent as 10 or "20".
    Grant(
        751,
        R"({CURRENCY,"gatcha":[{"id":3,"type":9,"name":"Noon","starttime":0,"endtime":0,"modes":[2],"overduemodes":[1,3]}]})");
    EXPECT_THAT(
        StoreMsgController::Instance().activityDic.Values(),
        ElementsAre(Pointee(FieldsAre("20", 3, 1, ElementsAre(2), "Dawn", ElementsAre(1, 3), "10")), testing::_));
}

TEST_F(FeaturesTest, OffersComeInTwoShapes) {
    const StoreMsgController& store = StoreMsgController::Instance();
    // Compares four fields of RewardInfo. Count comes before price here, while the JSON rows give
    // Price before Amount.
    const auto offer = [](int type, int id, int count, int price) {
        return testing::AllOf(testing::Field(&RewardInfo::_type, type), testing::Field(&RewardInfo::_id, id),
                              testing::Field(&RewardInfo::_count, count), testing::Field(&RewardInfo::_price, price));
    };
    Grant(755, R"({CURRENCY,"exchange":[{"Type":2,"ItemID":"50","Price":30,"Amount":1}]})");
    EXPECT_TRUE(CountOpen("StoreUI") == 1 && !Ui().inLoading() && Player().currencyData.coin == 2000);
    // This shape is a keyed table instead of a list. The offers keep the order in which they were
    // sent, 9 before 2, and are not sorted by key.
    Grant(757, R"({CURRENCY,"itemexchange":{"table":{"9":{"Type":1,"ItemID":302,"Price":4,"Amount":5},
                                                     "2":{"Type":1,"ItemID":301,"Price":6,"Amount":7}}}})");
    // The row lacks its item, price and amount, so the reply fails and the fragment offer read
    // before remains.
    Grant(755, R"({CURRENCY,"exchange":[{"Type":2}]})");
    EXPECT_TRUE(TakeError("message 755"));
    EXPECT_THAT(store.inspirationFragmenList, ElementsAre(offer(2, 50, 1, 30)));
    EXPECT_THAT(store.inspirationParticleList, ElementsAre(offer(1, 302, 5, 4), offer(1, 301, 7, 6)));

    // An empty list is a valid answer and clears the offers, unlike the broken row above.
    Grant(755, R"({CURRENCY,"exchange":[]})");
    EXPECT_THAT(store.inspirationFragmenList, IsEmpty());
}

TEST_F(FeaturesTest, PurchasesAndFinishedExpeditionsShowTheirRewards) {
    const std::string goods =
        R"([{"GoodsType":8,"MoudleID":0,"GoodsNum":30,"Box":0},{"GoodsType":5,"MoudleID":0,"GoodsNum":"2","Box":0}])";
    // Message 969 names its list "rewards", while 759 and 753 use "reward". It also asks for the
    // posts with 962, which is why the loading box stays open.
    Grant(969, R"({"rewards":)" + goods + "}");
    EXPECT_THAT(TakeRewards(), ElementsAre(30, 2));
    EXPECT_TRUE(Ui().inLoading()) << "until the posts are back";
    EXPECT_THAT(Sent(), ElementsAre(962));

    Grant(759, R"({CURRENCY,"reward":)" + goods + "}");
    EXPECT_THAT(TakeRewards(), ElementsAre(30, 2));
    EXPECT_TRUE(Sent().empty() && !Ui().inLoading() && Player().currencyData.coin == 2000);

    // An object in place of the list is no error here: the box opens with no rewards, and the
    // activities are asked for again with 750.
    Grant(753, R"({CURRENCY,"reward":{"a":1}})");
    EXPECT_THAT(TakeRewards(), IsEmpty());
    EXPECT_THAT(Sent(), ElementsAre(750));
}

TEST_F(FeaturesTest, PostsAreReadFromTheirContentText) {
    // A reference, so the checks below see the dictionary as the latest reply left it.
    const auto& posts = PhoneMsgController::Instance().postsDic;
    // Puts the same post text under groups 1 and 2, and adds an empty group 3 that must not appear
    // among the keys.
    const auto reply = [](std::string_view content) {
        return fmt::format(R"({{"posts":{{"3":{{}},"1":{{"70-1-2":{0}}},"2":{{"71-1-1":{0}}}}}}})",
                           fmt::format(R"({{"Content":"{}","Choice":-1,"Time":5000000000}})", content));
    };
    // Four parts split by bars: a time, a sender, timed system posts and player answers. "3_12_x"
    // gives "3" and "12" and drops the rest, and "{60}101" gives PostAck{60, 101}.
    Grant(961, reply("6000000000|3_12_x|{60}101_{120}102|201_202"));
    EXPECT_TRUE(CountOpen("PhoneUI") == 1 && !Ui().inLoading());
    // One fault per text: a part too few, a sender without its second piece, a missing opening
    // brace, a missing closing brace, a time that is no number, and a player answer that is no
    // number.
    for (const char* malformed :
         {"500|3_12|", "500|3||", "500|3_12|60}101|", "500|3_12|{60|", "x|3_12||", "500|3_12||y"}) {
        Grant(961, reply(malformed));
        EXPECT_TRUE(TakeError("message 961")) << malformed;
    }
    EXPECT_THAT(posts.Keys(), ElementsAre(1, 2));
    EXPECT_THAT(*posts.At(1).At("70-1-2"),
                FieldsAre(6000000000, "3", "12", -1, 5000000000, 1, ElementsAre(PostAck{60, 101}, PostAck{120, 102}),
                          ElementsAre(201, 202)));
    // The text held 201_202 for group 2 as well, but there the player answers are left out.
    EXPECT_THAT(posts.At(2).At("71-1-1")->playerAckIdList, IsEmpty());

    // The last two parts may be empty as long as their bars are present. Group 1 is gone
    // afterwards, since a good reply replaces the former posts.
    Grant(961, R"({"posts":{"2":{"a":{"Content":"500|3_12||","Choice":0,"Time":0}}}})");
    EXPECT_THAT(posts.Keys(), ElementsAre(2));
    EXPECT_THAT(posts.At(2).At("a")->systemPostList, IsEmpty());
}

TEST_F(FeaturesTest, TheExpeditionModelIsReplacedWholeOrNotAtAll) {
    ExpeditionMsgController& model = ExpeditionMsgController::Instance();
    Grant(965);
    Grant(967);
    EXPECT_THAT(Sent(), ElementsAre(962, 962));
    EXPECT_TRUE(Ui().inLoading());
    Grant(963, kExpedition);
    EXPECT_TRUE(CountOpen("ExpeditionMainUI") == 1 && !Ui().inLoading());
    // Exp changes near the start and the missing Grades is met near the end. Exp still being 150
    // afterwards shows that nothing is stored before the whole reply has been read.
    Grant(963, engine::ReplaceAll(engine::ReplaceAll(kExpedition, "150", "151"), "Grades", "Marks"));
    EXPECT_TRUE(TakeError("Grades"));

    EXPECT_TRUE(model.expeditionProperty->exp == 150 && model.expeditionPlayerInfo.level == 2);
    // The AbilityInfo at the end holds a position counted from 1 and a value. For [3,9,9,1] it is
    // {2, 9}, the first of the two equal highest; with no abilities it is nullopt.
    EXPECT_THAT(model.charaPoolDic.Values(),
                ElementsAre(Pointee(FieldsAre(7, 4, testing::SizeIs(4), ElementsAre(5, 6), true, AbilityInfo{2, 9})),
                            Pointee(FieldsAre(8, 1, IsEmpty(), IsEmpty(), false, std::nullopt))));
    const auto waiting = model.awaitPostDic.At(11);
    // The posts carry no level themselves: post 11 gets 3, and post 99 gets 0. The finished post
    // below has its own Level, 5, and keeps that.
    EXPECT_TRUE(waiting->postTime == 5000000000 && waiting->level == 3 && model.awaitPostDic.At(99)->level == 0);
    const auto running = model.goingPostDic.At(11);
    EXPECT_EQ(std::tie(running->postContent, running->startTime, running->totalTime, running->level),
              std::tuple("0_3_4", 6000000000, 3600, 3));
    EXPECT_THAT(running->teamRoleDic.At(7)->ability, ElementsAre(AbilityInfo{1, 8}, AbilityInfo{2, 2}));
    const auto finished = model.completedPostDic.At(11);
    EXPECT_EQ(std::tie(finished->grades, finished->level, finished->receive, finished->teamRoleDic.At(7)->id),
              std::tuple(2, 5, true, 7));

    // The running post is chosen last, and that choice outlives a reply that empties the lists,
    // while com_info ends up null.
    model.SetData(finished);
    model.SetData(running);
    Grant(
        963,
        R"({"expedition":{"Property":{"Level":1,"Exp":0},"CharaPool":{},"Posts":{},"GoingPosts":{},"CompletedPosts":{}}})");
    EXPECT_TRUE(model.charaPoolDic.IsEmpty() && model.goingPostDic.IsEmpty());
    EXPECT_TRUE(model.going_info == running && !model.com_info);
}

}  // namespace
}  // namespace torvi

/*
 * Pins down what the client writes to the game server and how it takes refused, unreadable and
 * incomplete replies or a lost connection. The request tests call a controller method and compare
 * the next message with an expected type, body and timestap. Bodies are compared as text, so the
 * order of keys and the quoting of numbers count. Messages are taken in the order sent, and an
 * expected one that is skipped would upset the checks after it.
 */
#include "controllers/features/expedition_msg_controller.h"
#include "controllers/features/phone_msg_controller.h"
#include "controllers/features/present_box_msg_controller.h"
#include "controllers/features/store_msg_controller.h"
#include "controllers/session/login_msg.h"
#include "controllers/wire_fixture.h"
#include "data/language/string_id_table.h"

namespace torvi {
namespace {

using testing::IsEmpty;

/// The replies that screens wait for.
constexpr int kReplies[] = {105, 251, 253, 255, 601, 703, 705, 711, 713, 715, 751, 753, 755, 757,
                            759, 901, 903, 905, 909, 951, 953, 955, 961, 963, 965, 967, 969};

class ProtocolTest : public WireTest {
protected:
    void SetUp() override {
        WireTest::SetUp();
        LogIn();
    }

    // Most requests carry a timestap of 1; a test names it just where it differs, as for 754.
    void Expect(int type, std::string body = {}, int timestap = 1) {
        EXPECT_EQ(Next(), (WireMessage{type, std::move(body), timestap}));
    }
    // Waits until the login stage is Offline, so the client has dealt with the loss before a test
    // goes on.
    void DropConnection() {
        peer.reset();
        WaitForPeer("the loss", [] { return Network::LoginMsg::stage() == Network::LoginMsg::Stage::Offline; });
    }
};

TEST_F(ProtocolTest, AHeadIsTheseBytes) {
    StoreMsgController::Instance().CSExchangeByInspirationParticle();
    // Numbers are little-endian: 1c is the 28 bytes of the message itself, and f4 02 is 0x2f4,
    // type 756. The check for silence after it shows that no body follows the head.
    EXPECT_EQ(peer->Read(28),
              support::Hex("1c 00 00 00 f4 02 00 00 03 00 00 00 00 00 00 00 01 00 00 00 88 77 66 55 44 33 22 11"));
    EXPECT_THAT(Sent(), IsEmpty());
}

TEST_F(ProtocolTest, RoleRequests) {
    // An empty slot, 0, is sent as an empty id instead of being left out, so the server still sees
    // which slot is which.
    Player().CSTakeOnRq("1010", {5, 0});
    Expect(702, R"({"characterid":"1010","goods":[{"id":"5"},{"id":""}]})");
    Player().CSTakeOnCard("1009", {});
    Expect(704, R"({"characterid":"1009","goods":[]})");
    RoleMsgController::ItemCounts materials;
    // 402 is added before 401 and must be sent first: the materials keep the order in which they
    // were added.
    materials.Add(402, 1);
    materials.Add(401, 3);
    Player().CSStrength(7, 1010, materials);
    Expect(710,
           R"({"expitems":[{"itemid":"402","num":1},{"itemid":"401","num":3}],"target":{"type":7,"value":"1010"}})");
    // Paying with normal materials sends no uncapitems key at all; CSBreakPiece below adds one.
    Player().CSBreakNor(2, 7);
    Expect(712, R"({"target":{"type":2,"value":"7"}})");
    Player().CSBreakPiece(3, 8, 501, 2);
    Expect(712, R"({"target":{"type":3,"value":"8"},"uncapitems":[{"itemid":"501","num":2}]})");
    // Takes the id first and the type second, the reverse of the break and strengthen calls above.
    Player().CSBreakDown(8, 3);
    Expect(714, R"({"element":[{"id":"8","type":3}]})");
}

TEST_F(ProtocolTest, WorldRequests) {
    World().CSEnterMap();
    Expect(900);
    World().CSEnterDistrict(101, 1);
    Expect(902, R"({"districtid":"101","mapid":"1"})");
    World().CSExitSite();
    Expect(904);
    World().CSWalk({101, 1, {"3", "12"}});
    Expect(908, R"({"districtid":"101","mapid":"1","route":["3","12"]})");
    World().CSGiveUpQuest(70, 2);
    Expect(954, R"({"questid":"70","questtype":"2"})");
    // Here roleid goes out as a bare number and must keep its last digit, which a double would
    // lose. The empty place is sent with an empty character and role 0.
    World().CSMakeTeam(1, {{"1010", 9007199254740993}, {}});
    Expect(104,
           R"({"team":[{"characterid":"1010","roleid":9007199254740993},{"characterid":"","roleid":0}],"teamid":1})");
    World().CSDoQuest(0, 70, 2, 3);
    Expect(952, R"({"addition":"0","questid":"70","questtype":"2","stepid":"3"})");

    const auto enemy = std::make_shared<BattleEnemy>();
    enemy->id = 101;
    enemy->level = 5;
    // The fight report takes its quest 70, type 2, stage 9 and step 3 from here, so this has to
    // come before SendFinishFight.
    World().SetFightData(std::make_shared<FightInfo>(FightInfo{70, 2, 9, 3}));
    const std::string step = R"("questid":"70","questtype":"2","stage":"9","stepid":"3")";
    World().SendFinishFight({enemy}, 1);
    Expect(600, R"({"monsters":[{"id":"101","level":"5"}],)" + step + R"(,"win":1})");
    // A win lists its monsters even when there are none, while a loss leaves the key out although
    // an enemy is passed.
    World().SendFinishFight({}, 1);
    Expect(600, R"({"monsters":[],)" + step + R"(,"win":1})");
    World().SendFinishFight({enemy}, 0);
    Expect(600, "{" + step + R"(,"win":0})");
}

TEST_F(ProtocolTest, FeatureRequests) {
    PresentBoxMsgController& gifts = PresentBoxMsgController::Instance();
    gifts.CSGetPresentInfo();
    Expect(250);
    gifts.CSGetPresentAll();
    Expect(252);
    gifts.CSGetSingle(7);
    Expect(254, R"({"id":"7"})");

    StoreMsgController& store = StoreMsgController::Instance();
    store.CSGetActivity();
    Expect(750);
    store.CSGetCard_Activity(3, 2, "IOS");
    Expect(752, R"({"activityid":3,"mode":2,"platform":"IOS"})");
    store.CSExchangeByInspirationFragment();
    Expect(754, "", 2);
    store.CSExchangeByCardBag(5, 2, "IOS", "1001", "2");
    Expect(758, R"({"amount":5,"classification":2,"platform":"IOS","target":"1001","targettype":"2"})");

    PhoneMsgController::Instance().CSGetAllPosts();
    Expect(960);

    ExpeditionMsgController& expeditions = ExpeditionMsgController::Instance();
    expeditions.CSGetExpeditionPosts();
    Expect(962);
    expeditions.CSStartExpedition({1010, 2}, 11);
    Expect(964, R"({"members":[1010,2],"postid":"11"})");
    expeditions.CSStartExpedition({}, 11);
    Expect(964, R"({"members":[],"postid":"11"})");
    expeditions.CSPauseExpedition(12);
    Expect(966, R"({"postid":"12"})");
    expeditions.CSTakeExpeditionRewards(13);
    Expect(968, R"({"postid":"13"})");
    // This call sends nothing, which the check for silence confirms.
    expeditions.CSUpGradeRoleOfExpedition();
    EXPECT_THAT(Sent(), IsEmpty());
}

TEST_F(ProtocolTest, ARefusedOrUnreadableReplyOnlyClosesTheLoadingBox) {
    for (const int type : kReplies) {
        SCOPED_TRACE(type);
        Ui().CreateLoadingBox();
        // A refusal closes the loading box, and so does each unreadable reply below, which is
        // logged as well.
        Refuse(type);
        EXPECT_FALSE(Ui().inLoading());

        // An empty body, a text that is no JSON, a missing code and a code given as text: each is
        // treated as unreadable.
        for (const std::string_view body : {"", "{not json", R"({"content":{}})", R"({"code":"1"})"}) {
            Ui().CreateLoadingBox();
            Push(type, body);
            EXPECT_FALSE(Ui().inLoading()) << body;
            EXPECT_TRUE(TakeError(fmt::format("message {}", type))) << body;
        }
    }
    EXPECT_THAT(Sent(), IsEmpty());
    EXPECT_EQ(Ui().TopWindow()->Owner().Name(), "MainUI");
    EXPECT_FALSE(Ui().TopMessageBox());
}

TEST_F(ProtocolTest, AReplyThatLacksItsContentOpensNothingAndKeepsTheStore) {
    // A subset of the replies above, those that need content. Others, such as 965, are complete
    // without any.
    for (const int type : {251, 601, 751, 753, 755, 757, 759, 901, 903, 909, 961, 963, 969}) {
        Ui().CreateLoadingBox();
        // The currency lacks fields, so its 9 coins must not be stored; the 2000 from login have
        // to survive all thirteen replies.
        Grant(type, R"({"currency":{"androidinspiration":9,"coin":9}})");
        EXPECT_TRUE(TakeError(fmt::format("message {}", type)) && !Ui().inLoading()) << type;
    }
    EXPECT_EQ(Player().currencyData.coin, 2000);
    EXPECT_EQ(World().siteDataList.Size(), 1u);
    EXPECT_EQ(Ui().TopLayer()->Owner().Name(), "MainUI");
    EXPECT_THAT(Sent(), IsEmpty());
}

TEST_F(ProtocolTest, PushesChangeNothing) {
    // Code 3 comes last because each round first checks that no error was logged by the codes
    // before it.
    for (const int code : {0, 7, 3}) {
        EXPECT_FALSE(Logged("错误码"));
        Ui().CreateLoadingBox();
        Push(10000, fmt::format(R"({{"code":{}}})", code), 0);
        EXPECT_FALSE(Ui().inLoading());
    }
    EXPECT_TRUE(Logged("错误码：3无效的SessionID"));

    Ui().CreateLoadingBox();
    // Refusing these types must leave the loading box open, unlike the replies that screens wait
    // for.
    for (const int type : {2, 11, 201, 906, 971}) Refuse(type);
    EXPECT_TRUE(Ui().inLoading());
    World().CSEnterMap();
    // The pushes carried 0 where a reply carries its session, and the next request must look the
    // same as before them.
    Expect(900);
}

TEST_F(ProtocolTest, AConnectionThatDropsWithARequestOutSaysSoOnce) {
    TapWhenReady("Gifts");
    // The slots are changed before the request goes out, so the lost connection has to put back
    // the confirmed {5, 0, 0}.
    Player().characterDic.At(1010)->orderList = {6, 0, 0};
    Player().CSTakeOnRq("1010", {6, 0, 0});
    EXPECT_EQ(Sent(), std::vector({250, 702}));
    DropConnection();

    EXPECT_FALSE(Ui().inLoading());
    EXPECT_TRUE(DismissBox(UIString("http_io")));
    // Two requests were waiting, yet after one box is dismissed no second one follows.
    EXPECT_FALSE(Ui().TopMessageBox());
    EXPECT_EQ(Player().characterDic.At(1010)->orderList, std::vector({5, 0, 0}));
    EXPECT_TRUE(server.StaysQuiet());
}

TEST_F(ProtocolTest, AnIdleConnectionDropsSilentlyAndTheNextRequestTellsOfIt) {
    DropConnection();
    // Longer than the 179 seconds between refreshes, so a refresh falls due while offline and must
    // not raise a box.
    StepSeconds(185);
    EXPECT_FALSE(Ui().TopMessageBox());

    // Store sends three requests at once and still has to give a single box.
    for (const char* button : {"Phone", "Store"}) {
        Tap(button);
        EXPECT_TRUE(DismissBox(UIString("http_io"))) << button;
        EXPECT_FALSE(Ui().inLoading() || Ui().TopMessageBox()) << button;
    }
    Player().characterDic.At(1009)->orderList = {6};
    Player().CSTakeOnRq("1009", {6});
    EXPECT_TRUE(DismissBox(UIString("http_io")));
    EXPECT_EQ(Player().characterDic.At(1009)->orderList, std::vector({0}));
}

}  // namespace
}  // namespace torvi

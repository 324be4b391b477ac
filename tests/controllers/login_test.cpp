/*
 * Plays the server's side of the whole login and checks what the client asks, stores and shows.
 * The W key starts an HTTP passport call, whose answer leads to login request 100 on the game
 * connection. Reply 101 leads to the goods request 802, for a new player by way of 102 and 103,
 * and then the static tables are downloaded and the hub opens. Other tests break this chain at its
 * steps and check that the key works again, or log in twice and check that nothing of the first
 * login lingers.
 */
#include "controllers/session/login_msg.h"
#include "controllers/wire_fixture.h"
#include "data/language/string_id_table.h"
#include "engine/core/text.h"
#include "online/tcp/client.h"

namespace torvi {
namespace {

using Network::LoginMsg;
using testing::ElementsAre;
using testing::IsEmpty;

// The empty role object is what marks a new player and makes the client ask for a role with 102.
constexpr std::string_view kNewPlayer = R"({"code":1,"content":{"roleid":"77","role":{}}})";
// Written without a code, which the client accepts as success. A failing variant is made later by
// putting a code in place of the opening brace.
constexpr std::string_view kNewRole =
    R"({"content":{"role":{"level":1,"exp":0,"mapstatus":{"1":{}},"combatteams":[],)"
    R"("currency":{"androidinspiration":0,"coin":50000,"freeinspiration":0,"inspirationfragment":0,)"
    R"("inspirationparticle":0,"iosinspiration":0}},"characters":[]}})";

class LoginTest : public WireTest {
protected:
    // Needed just by the tests that press the key; the others connect directly.
    void AddLoginKey() { SpawnJson(R"({"Login": {}, "LogoUI": {}})"); }
    void GrantPassport() {
        support::HttpCall(server).Reply(R"({"returnCode":"0","returnObjs":{"key":"k","U_ID":"7","userName":"ann"}})");
    }
    /// Presses W and answers as far as the game server's login request.
    void PressAndConnect() {
        PressKey(engine::Key::W);
        GrantPassport();
        // The user name fills both Udid and PPSource. The last two numbers are 0, as no session
        // exists before reply 101.
        EXPECT_EQ(AcceptLogin(),
                  (WireMessage{100, R"({"UserID":"7","PPToken":"k","Udid":"ann","PPSource":"ann"})", 0, 0}));
    }
    // Tells that no new passport call reaches the server after the press.
    bool PressIsIgnored() {
        PressKey(engine::Key::W);
        return server.StaysQuiet();
    }
};

TEST_F(LoginTest, AKnownPlayerIsReadIntoTheStore) {
    Connect();
    Push(101, LoginReply());
    std::string asked;
    // Runs once per table asked for, so the check inside shows that the hub does not open while
    // tables are still being fetched.
    ServeDownload([&](const std::string& name) {
        EXPECT_EQ(CountOpen("MainUI"), 0);
        asked += name + " ";
        return TableReply(name);
    });
    EXPECT_EQ(asked,
              "battlecommand character cmdcard order item expitem uncapitem map monster characterlevel orderLevel "
              "cmdcardLevel uncap quest dialogue characterinfo rolelevel stage extraeffect gatchagoods posts postquest "
              "postlevel postcharaskill postcharaawake postchara postability ");
    EXPECT_EQ(CountOpen("MainUI"), 1);

    const RoleMsgController& player = Player();
    // This is 2^53 + 1, which a double cannot hold. Reading the id through a floating-point number
    // would give 9007199254740992.
    EXPECT_EQ(player.roleId, "9007199254740993");
    EXPECT_FALSE(player.playerStateInfo);
    EXPECT_THAT(player.currencyData, testing::FieldsAre(1, 2000, 3, 4, 5, 6));
    EXPECT_THAT(World().siteDataList.Keys(), ElementsAre(101));
    EXPECT_THAT(*World().siteDataList.At(101), testing::FieldsAre(1, 101, 2, 5000000000, 30));
    // An empty place in a team is kept as a default TeamUnitInfo, so the positions of the others
    // do not shift; the second team has no places at all.
    EXPECT_THAT(player.battleTeamInfo.Values(),
                ElementsAre(ElementsAre(TeamUnitInfo{"1010", 9007199254740993}, TeamUnitInfo{}), IsEmpty()));

    // The order of the reply is kept, 1010 before 1009, not the order of the ids.
    EXPECT_THAT(player.characterDic.Keys(), ElementsAre(1010, 1009));
    const UnitCharacterInfo& kaia = *CharacterInfoMgr::GetInfoById(1010);
    // The manager and the player's dictionary share one record, so a change through either is seen
    // by both.
    EXPECT_EQ(&kaia, player.characterDic.At(1010).get());
    EXPECT_EQ(std::tie(kaia.exp, kaia.level, kaia.CharacterAtk, kaia.attacks, kaia.commandtimes, kaia.critlevel,
                       kaia.def, kaia.elementdef, kaia.hp, kaia.passiveskill, kaia.baseSp, kaia.maxSp),
              std::tuple(1, 2, 100, "1_2", 3, 4, 50, "0_1", 900, 5, 6, 7));
    // An empty slot is 0, and the slot's position counts: the card 7 sits second.
    EXPECT_THAT(kaia.orderList, ElementsAre(5, 0, 0));
    EXPECT_THAT(kaia.cardList, ElementsAre(0, 7));

    EXPECT_THAT(player.equipDic.Keys(), ElementsAre(5, 6));
    const EquipInfo& order = *player.equipDic.At(5);
    EXPECT_EQ(
        std::tie(order.orderID, order.orderAtk, order.orderCritLevel, order.orderDef, order.dmgRateBoost, order.exp,
                 order.extraElementDef, order.hp, order.orderLevel, order.orderName, order.orderHP, order.uncapMax),
        std::tuple(50, 1, 2, 3, 4, 6, "1_2", 7, 8, "Brass Sigil", 0, 2));
    // Order 5 lies in a slot of character 1010 and so counts as worn, while order 6 does not.
    EXPECT_TRUE(order.isEquip == 1 && player.equipDic.At(6)->isEquip == 0);
    const CardInfo& card = *player.cardDic.At(7);
    EXPECT_EQ(std::tie(card.cmdCardID, card.cmdCardType, card.cmdCardAtk, card.cmdCardCritLevel, card.cmdCardDef,
                       card.dmgRateBoost, card.exp, card.extraDamage, card.extraEffect, card.hp, card.level,
                       card.cmdCardNumber),
              std::tuple(60, 1, 11, 12, 13, 14, 15, 16, "3", 17, 18, 2));
    EXPECT_THAT(player.norItemDic.Keys(), ElementsAre(301));
    EXPECT_TRUE(player.expItemDic.At(401)->count == 10 && player.upItemDic.At(501)->count == 4);
    // The static record stays at 0 although the player holds 20, so the held item must be a
    // separate object.
    EXPECT_EQ(ItemMgr::GetNorInfoById(301)->count, 0);

    Push(1001, TableReply("item"));
    EXPECT_THAT(Sent(), IsEmpty()) << "a table that comes unasked starts nothing";
}

TEST_F(LoginTest, ANewPlayerGetsARoleAndAsksForGoodsInTheSessionOfThatReply) {
    Connect();
    Push(101, kNewPlayer);
    EXPECT_EQ(Next(), (WireMessage{102, "", 800}));
    EXPECT_THAT(Sent(), IsEmpty());
    // Set before reply 103, whose combatteams list is empty, to show that such a list leaves this
    // team alone.
    Player().battleTeamInfo.Set(0, {{"1009", 5}});
    // The reply carries session 42. The request for goods that answers it must repeat 42, while
    // the client's own session stays as it was.
    Push(103, kNewRole, 42);
    EXPECT_EQ(Next(), (WireMessage{802, R"({"element":[{"type":1},{"type":2},{"type":3}]})", 800, 42}));
    EXPECT_EQ(LoginMsg::sessionId(), kSession);
    EXPECT_TRUE(Player().roleId == "77" && Player().roleLevel == 1 && Player().currencyData.coin == 50000);
    EXPECT_THAT(Player().battleTeamInfo.Values(), ElementsAre(ElementsAre(TeamUnitInfo{"1009", 5})))
        << "an empty team list changes no team";
}

TEST_F(LoginTest, BadTablesAndBadRowsDoNotKeepThePlayerFromTheHub) {
    Connect();
    Push(101, engine::ReplaceAll(LoginReply(), R"("hp":1200)", R"("hp":"many")"));
    // Taken before the download, to show below that the row with the bad "hp" left nothing behind,
    // not even its readable attack value.
    const int bramsAttack = CharacterInfoMgr::GetInfoById(1009)->CharacterAtk;
    // Two kinds of damage: a table whose row lacks its fields, and a text that is not JSON. Both
    // are logged, and the download goes on to the hub.
    ServeDownload([](const std::string& name) -> std::string {
        if (name == "order") return R"({"content":{"order":{"table":{"1":{}}}}})";
        return name == "postability" ? "{torn" : TableReply(name);
    });
    EXPECT_TRUE(TakeError("\"order\"") && TakeError("a static table") && TakeError("\"hp\""));
    EXPECT_EQ(CountOpen("MainUI"), 1);
    EXPECT_THAT(Player().characterDic.Keys(), ElementsAre(1010));
    EXPECT_EQ(CharacterInfoMgr::GetInfoById(1009)->CharacterAtk, bramsAttack);
    EXPECT_EQ(Player().cardDic.Size(), 2u);
}

TEST_F(LoginTest, ParsingAgainUpdatesRecordsInPlaceButKeepsCountsAndSp) {
    LogIn();
    // Holds the record itself, so seeing level 30 through it later proves that parsing updates the
    // object instead of replacing it.
    const auto order = Player().equipDic.At(5);
    Player().equipDataDic.At(5).Set("level", 30);
    // The raw data now says 99, but parsing again must keep the base SP of 6, while the level does
    // follow to 9.
    Player().charaDataDic.At(1010).Set("basesp", 99);
    Player().charaDataDic.At(1010).Set("level", 9);
    Player().norItemDic.At(301)->count = 1;
    Player().ParseCharaData();
    Player().ParseEquipData();
    Player().ParseNormalMatrial();
    EXPECT_EQ(order->orderLevel, 30);
    EXPECT_TRUE(Player().characterDic.At(1010)->level == 9 && Player().characterDic.At(1010)->baseSp == 6);
    EXPECT_EQ(Player().norItemDic.At(301)->count, 1);
}

TEST_F(LoginTest, ASecondLoginStartsAfreshWithOneRefreshEvery179Seconds) {
    LogIn();
    Player().norItemDic.At(301)->count = 1;
    // Sets the two logins 30 seconds apart. A timer left from the first would fire about 149
    // seconds into the second, before the first quiet check at 177.
    StepSeconds(30);

    Connect();
    Push(101, LoginReply());
    const double start = engine::Time().Fixed().Seconds();
    ServeDownload();
    // A new login takes the server's count, unlike parsing again, which keeps the count of 1.
    EXPECT_EQ(Player().norItemDic.At(301)->count, 20);
    EXPECT_EQ(CountOpen("MainUI"), 1);

    for (const int due : {179, 358}) {
        // Steps to 2 seconds before the due time, checks for silence, then goes 0.1 seconds past
        // it. The second round, at 2 x 179 = 358, also shows that no extra request followed the
        // first.
        StepSeconds(start + due - 2 - engine::Time().Fixed().Seconds());
        EXPECT_THAT(Sent(), IsEmpty());
        StepSeconds(2.1);
        EXPECT_EQ(Next().body, R"({"questtype":[{"type":"2"},{"type":"3"},{"type":"1"},{"type":"4"},{"type":"101"}]})");
    }
}

TEST_F(LoginTest, TheKeyStartsOneLoginAtATime) {
    AddLoginKey();
    PressKey(engine::Key::W);
    // The passport call is held open, so the second press falls in the middle of the first login.
    support::HttpCall passport(server);
    EXPECT_THAT(passport.body, testing::HasSubstr("startGameJson"));
    EXPECT_TRUE(Logged("您按下了W键") && PressIsIgnored());
    passport.Reply(R"({"returnCode":"0","returnObjs":{"key":"k","U_ID":"7","userName":"ann"}})");

    AcceptLogin();
    EXPECT_TRUE(PressIsIgnored());
    Push(101, LoginReply());
    ServeDownload();
    EXPECT_TRUE(PressIsIgnored());
}

TEST_F(LoginTest, AfterAFailureAtAnyStepTheKeyTriesAgain) {
    AddLoginKey();
    PressKey(engine::Key::W);
    support::HttpCall(server).Reply(R"({"returnCode":"5"})");
    // A refused passport is the one failure here that shows a message box; it has to be dismissed
    // before going on.
    WaitForPeer("the refusal", [] { return Ui().TopMessageBox() != nullptr; });
    EXPECT_TRUE(DismissBox(UIString("passport_svrerror")) && server.StaysQuiet());

    // Besides connecting, this proves that the failure before it released the key, since it needs
    // a new passport call to answer.
    PressAndConnect();
    Refuse(101);
    EXPECT_TRUE(Logged("登陆失败，检查网络") && Sent().empty());

    PressAndConnect();
    // The role is not empty, so the player counts as known, but most of its fields are missing.
    // The reply is reported and no goods are asked for.
    Push(101, R"({"code":1,"content":{"roleid":1,"role":{"level":1}}})");
    EXPECT_TRUE(TakeError("message 101") && Sent().empty());

    PressAndConnect();
    Push(101, kNewPlayer);
    Push(103, R"({"code":2,)" + std::string(kNewRole.substr(1)));
    // Just the request for a role went out: after code 2 no goods request follows.
    EXPECT_THAT(Sent(), ElementsAre(102));

    PressAndConnect();
    Push(101, LoginReply());
    Push(803, R"({"code":2,"content":{"order":[],"cmdcard":[],"item":[]}})");
    EXPECT_THAT(Sent(), ElementsAre(802));

    PressAndConnect();
    Push(10000, R"({"code":2})");

    PressAndConnect();
    // Closes the server's end; the wait is needed because the client notices the loss a little
    // later.
    peer.reset();
    WaitForPeer("the loss", [] { return !Network::Client::Instance().Connected(); });
    EXPECT_FALSE(Ui().TopLayer()) << "failures of the game login are silent";

    // After six failures in a row a full login must still reach the hub.
    PressAndConnect();
    Push(101, LoginReply());
    ServeDownload();
    EXPECT_EQ(CountOpen("MainUI"), 1);
}

}  // namespace
}  // namespace torvi

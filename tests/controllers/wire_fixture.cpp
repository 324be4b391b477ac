/*
 * Builds and reads the game's wire messages byte by byte, so that a test can answer the client as
 * its server. SetUp prepares windows and table rows, Connect takes the client's connection, and
 * ServeDownload then answers the start-up requests one after another. Next, Sent, Push and Grant
 * work on the shared `peer`, which AcceptLogin has to set first. Pushing waits for a marker
 * message to be counted, which keeps test and client in step. Rows and replies refer to one
 * another by id, so an id has to be changed in both.
 */
#include "controllers/wire_fixture.h"

#include "data/tables/post_tables.h"
#include "data/tables/table_sources.h"
#include "engine/core/text.h"
#include "online/tcp/client.h"
#include "online/tcp/msg_processer.h"

namespace torvi {
namespace {

// Length 4, type 4, timestap 8, version 4 and session 8 bytes, in that order. Frame writes this
// layout and Next reads it by offset, so all three must change together.
constexpr std::size_t kHeadBytes = 28;
/// Follows each pushed message, to tell when that has been handled.
constexpr int kMarkType = 0x7001;
constexpr int kHeartBeat = 10;

// Least significant byte first: Bytes(30, 4) gives 1E 00 00 00. Bits beyond `count` bytes are
// dropped.
std::string Bytes(std::int64_t value, int count) {
    std::string bytes;
    for (int i = 0; i < count; ++i) bytes += static_cast<char>(value >> (8 * i));
    return bytes;
}

// Undoes Bytes by starting from the last byte. Each char goes through unsigned char, because a
// negative one would otherwise set all the higher bits.
std::int64_t Number(std::string_view bytes) {
    std::uint64_t value = 0;
    for (std::size_t i = bytes.size(); i-- > 0;) value = value << 8 | static_cast<unsigned char>(bytes[i]);
    return static_cast<std::int64_t>(value);
}

// The length counts the head too, so a body of 2 bytes is announced as 30. Timestap and version
// are both 1.
std::string Frame(int type, std::string_view body, std::int64_t session) {
    return Bytes(static_cast<std::int64_t>(kHeadBytes + body.size()), 4) + Bytes(type, 4) + Bytes(1, 8) + Bytes(1, 4) +
           Bytes(session, 8) + std::string(body);
}

template <class Row>
Row& AddRow(int id) {
    return *TableOf<int, Row>().Add(id, std::make_shared<Row>());
}

// Order 777 and item 888 of `kOwnedGoods` get no row here, nor does quest row 999 of the world
// tests. Adding one would change what those replies exercise.
void FillTables() {
    EquipInfo& order = AddRow<EquipInfo>(50);
    order.orderName = "Brass Sigil";
    order.orderHP = 999;
    order.uncapMax = 2;
    order.u_OrderUncapMaterials = "301_2|401_1";
    order.u2_OrderUncapMaterials = "301_3";
    order.orderDecomposed = "0:301_1";
    CardInfo& card = AddRow<CardInfo>(60);
    card.cmdCardName = "Ember Cut";
    card.cmdCardNumber = 2;
    card.u2_CMDCardUncapMaterials = "301_4";
    card.cmdCardDecomposed = "0:301_1;1:302_7|999_1|301_2";
    AddRow<NormalItemInfo>(301) = {.id = 301, .name = "Wick"};
    AddRow<NormalItemInfo>(302) = {.id = 302, .name = "Glass"};
    AddRow<ExpItemInfo>(401) = {.id = 401, .name = "Tea", .exp = 100};
    AddRow<ExpItemInfo>(402) = {.id = 402, .name = "Cake", .exp = 500};
    AddRow<UnCapItemInfo>(501) = {.id = 501, .name = "Shard"};
    AddRow<QuestInfo>(1).questType = static_cast<int>(QuestType::Main);
    AddRow<QuestInfo>(4).questType = static_cast<int>(QuestType::Reward);
    AddRow<DistrictInfo>(101).id = 101;
    AddRow<PostQuestInfo>(11).PostQuestLevel = 3;
}

// Numbers come both bare and quoted, and the orders are an array while the cards are an object
// with keys of its own.
constexpr std::string_view kOwnedGoods = R"({"content":{
"order":[
  {"id":"5","moudleid":50,"atk":1,"critlevel":2,"def":3,"dmgrateboost":4,"equip":1,"exp":6,"extraelementdef":"1_2","hp":7,"level":8,"uncap":0},
  {"id":"9","moudleid":777},
  {"id":"6","moudleid":50,"atk":1,"critlevel":2,"def":3,"dmgrateboost":4,"equip":0,"exp":6,"extraelementdef":"","hp":7,"level":1,"uncap":0}],
"cmdcard":{
  "a":{"id":7,"moudleid":"60","moudletype":1,"atk":11,"critlevel":12,"def":13,"dmgrateboost":14,"equip":1,"exp":15,"extradamage":16,"extraeffect":"3","hp":17,"level":18,"uncap":1},
  "b":{"id":8,"moudleid":"60","moudletype":2,"atk":11,"critlevel":12,"def":13,"dmgrateboost":14,"equip":0,"exp":15,"extradamage":16,"extraeffect":"3","hp":17,"level":1,"uncap":0}},
"item":[{"id":301,"count":20},{"id":401,"count":"10"},{"id":402,"count":10},{"id":501,"count":4},{"id":888,"count":1}]}})";

}  // namespace

// GoogleTest prints a message through this when a comparison fails.
std::ostream& operator<<(std::ostream& out, const WireMessage& message) {
    return out << fmt::format("{} (timestap {}, session {:x}) {}", message.type, message.timestap, message.session,
                              message.body);
}

void WireTest::SetUp() {
    for (const char* window :
         {"MapUI/MapUI", "MapUI/SiteUI", "MapUI/TalkUI", "SettleUI/SettlementUI", "StoreUI/StoreUI", "PhoneUI/PhoneUI",
          "ExpeditionUI/ExpeditionMainUI", "RoleInfo/RoleInfoUI", "WareHouseUI/WareHouseUI"}) {
        WriteContent(fmt::format("GUI/{}.object.json", window), R"({"Panel": {}, "UIWindow": {}})");
    }
    for (const char* box : {"GiftBoxUI/GiftBoxUI", "MessageBox/EnterSiteMsgBox"}) {
        WriteContent(fmt::format("GUI/{}.object.json", box), R"({"Panel": {}, "UIMessageBox": {}})");
    }
    OnlineTest::SetUp();
    FillTables();
}

void WireTest::Connect() {
    Network::Client::Instance().Init();
    AcceptLogin();
}

// The mark's handler has to be there before the first Push, which would otherwise wait for a count
// that doesn't rise. The login request is consumed here, so the following Next() returns what
// comes after it.
WireMessage WireTest::AcceptLogin() {
    peer = server.Accept();
    Network::Client::Instance().Register(kMarkType, [this](const std::string&) { ++marksSeen_; });
    return Next();
}

void WireTest::LogIn() {
    Connect();
    Push(101, LoginReply());
    ServeDownload();
}

// The role id is 2^53 + 1, which a double would round to 9007199254740992, so a client that loses
// digits is noticed. Character 4040 has nothing but its id and is not one of the two that count.
std::string WireTest::LoginReply() {
    return R"({"code":1,"content":{"roleid":9007199254740993,"role":{"level":"3","exp":150,
"coordinate":{"MapID":"","DistrictID":"","EnterTime":0,"Native":"","Energy":0,"Duration":0},
"mapstatus":{"1":{"101":{"DistrictStatus":2,"LockedDistrictTime":5000000000,"LockedDuration":30}},"2":{"201":{}}},)" +
           std::string(kCurrency) + R"(,
"combatteams":[{"Team":[{"Characterid":"1010","Roleid":"9007199254740993"},{"Characterid":"1009","Roleid":0}]},{"Team":[]}]},
"characters":[
  {"charaid":1010,"exp":1,"level":2,"uncap":0,"atk":100,"attack":"1_2","commandtimes":3,"critlevel":4,"def":50,"elementdef":"0_1","hp":900,"passiveskill":5,"orders":["5","",0],"cmdcards":["","7"],"basesp":6,"maxsp":7},
  {"charaid":4040},
  {"charaid":"1009","exp":0,"level":1,"uncap":0,"atk":80,"attack":"1","commandtimes":1,"critlevel":0,"def":70,"elementdef":"0","hp":1200,"passiveskill":0,"orders":[""],"cmdcards":[""],"basesp":0,"maxsp":9}]}})";
}

std::string WireTest::TableReply(const std::string& name) {
    if (name != "rolelevel") return R"({"code":1,"content":{}})";
    return R"({"content":{"rolelevel":{"table":{"3":{"RoleLevel":3,"RoleExp":300,"QuestLimit":1},
                                                 "4":{"RoleLevel":4,"RoleExp":0,"QuestLimit":1}}}}})";
}

void WireTest::ServeDownload(const std::function<std::string(const std::string&)>& table) {
    EXPECT_EQ(Next().type, 802);
    Push(803, kOwnedGoods);
    // The name is read from each request, so the tables may come in any order. Their number is
    // fixed, since the message after them has to be the quest request.
    for (std::size_t served = 0; served < kServerTableNames.size(); ++served) {
        const WireMessage request = Next();
        EXPECT_TRUE(request.type == 1000 && request.timestap == 1000 && request.session == kSession) << request;
        Push(1001, table(engine::Json::Parse(request.body)["tablename"].AsString()));
    }
    EXPECT_EQ(
        Next(),
        (WireMessage{950, R"({"questtype":[{"type":"4"},{"type":"2"},{"type":"3"},{"type":"1"},{"type":"101"}]})"}));
    Grant(951);
}

// Reads the head, then as many bytes as its length leaves: 30 means a body of 2. The body must be
// read in full even if a test ignores it, as the next head starts right behind it.
WireMessage WireTest::Next() {
    const std::string head = peer->Read(kHeadBytes);
    const auto field = [&head](std::size_t start, std::size_t count) { return Number(head.substr(start, count)); };
    EXPECT_EQ(field(16, 4), 1) << "the version";
    return {static_cast<int>(field(4, 4)), peer->Read(static_cast<std::size_t>(field(0, 4)) - kHeadBytes), field(8, 8),
            field(20, 8)};
}

// Has the client send a heartbeat and reads up to it, so an empty result needs no waiting for a
// timeout. What is read is consumed: a second call returns just the types sent since.
std::vector<int> WireTest::Sent() {
    Network::MsgProcesser::HeartBeatSend();
    std::vector<int> types;
    for (int type = Next().type; type != kHeartBeat; type = Next().type) types.push_back(type);
    return types;
}

// Relies on messages being handled in order: once the mark is counted, the message ahead of it is
// done. The count is noted before writing, so the new mark can't be taken for an old one.
void WireTest::Push(int type, std::string_view body, std::int64_t session) {
    const int marksBefore = marksSeen_;
    peer->Write(Frame(type, body, session) + Frame(kMarkType, "", 0));
    WaitForPeer("the message to be handled", [&] { return marksSeen_ > marksBefore; });
}

// CURRENCY is replaced in the raw text by a whole member, name included, so a content writes it
// without quotes or a key.
void WireTest::Grant(int type, std::string_view content) {
    Push(type, R"({"code":1,"content":)" + engine::ReplaceAll(content, "CURRENCY", kCurrency) + "}");
}

// Looks at the direct children of the UI camera's object; anything nested deeper is not counted.
int WireTest::CountOpen(std::string_view name) {
    const auto children = Ui().uiCamera->Owner().Children();
    return static_cast<int>(
        std::ranges::count_if(children, [name](const auto& child) { return child->Name() == name; }));
}

}  // namespace torvi

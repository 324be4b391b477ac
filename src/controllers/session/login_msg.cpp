/*
 * Carries a login from the server's first reply to the open hub, each reply sending the next
 * request. `LoginServer` forgets the earlier player and either stores the role or asks for a new
 * one, which `CreateRole` then stores; both ways go on to ask for the owned goods. `StaticData`
 * keeps those as raw rows and begins the table download, and `StaticTable` asks for one table
 * after another. After the last, `OpenHub` turns the raw rows into records. Stage, download
 * position, quest list and refresh timer live in one shared `LoginState`.
 */
#include "controllers/session/login_msg.h"

#include "controllers/features/present_box_msg_controller.h"
#include "controllers/map/map_msg_controller.h"
#include "controllers/role/role_msg_controller.h"
#include "controllers/session/reply.h"
#include "controllers/session/request.h"
#include "data/tables/table_reader.h"
#include "data/tables/table_sources.h"
#include "framework/debug_log.h"
#include "framework/timers/timer.h"
#include "framework/windows/ui_system.h"
#include "online/tcp/client.h"
#include "screens/features/main_ui.h"
#include "story/story_flow.h"
#include "story/windows/login_ui.h"

namespace torvi::Network {
namespace {

using engine::Json;

// In ticks of one second. The refresh comes when the count reaches 1, so 180 gives one every 179
// ticks.
constexpr int kQuestRefreshCount = 180;
/// The only map whose districts the login tells of.
constexpr int kFirstMap = 1;

struct LoginState {
    LoginMsg::Stage stage = LoginMsg::Stage::Offline;
    /// Empty until the download begins.
    std::vector<std::string_view> tableNameList;
    /// The position of the next table to ask for.
    std::size_t indexer = 0;
    // Filled by `InItAllQuest`, which has to run before the list is sent.
    std::vector<int> allQuestList;
    // Outlives a login; the next call of `ShowDownTime` deletes and replaces it.
    std::shared_ptr<Timer> refreshTimer;
};

LoginState& State() {
    return engine::Shared<LoginState>();
}

/// For the replies that need not carry a code.
bool IsRefusal(const Json& reply, std::string_view request) {
    // A reply without a code counts as accepted here, whereas `LoginServer` reads the code of its
    // reply directly.
    const Json* code = reply.Find("code");
    if (!code || code->ToInt() == Reply::kSuccess) return false;
    engine::LogWarning("The server has refused {} with the code {}", request, code->Dump());
    return true;
}

/// The static tables stay.
void ForgetEarlierLogin() {
    // Has to run before `StoreRole`, whose data it would otherwise wipe out.
    RoleMsgController::Instance().Reset();
    MapMsgController::Instance().siteDataList.Clear();
    MapMsgController::Instance().questDic.Clear();
    // The gifts seen before were another login's: a gift of theirs that this player's history holds was not taken now.
    PresentBoxMsgController::Instance().giftDic.Clear();
    PresentBoxMsgController::Instance().giftHistoryDic.Clear();
    // With an empty list, a table reply that still arrives from the earlier download neither asks
    // for another table nor opens the hub.
    State().tableNameList.clear();
    State().indexer = 0;
}

RoleMsgController::RawRows ReadRows(const Json& list, std::string_view idColumn) {
    RoleMsgController::RawRows rows;
    for (const Json& row : list) rows.Add(Columns(row).Int(idColumn), row);
    return rows;
}

/// What the login reply and the role-creation reply have in common.
void StoreRole(const Json& reply) {
    const Json& content = reply["content"];
    const Json& role = content["role"];
    RoleMsgController& store = RoleMsgController::Instance();
    // Only the raw rows are kept at this point. `ParseCharaData` reads them in `OpenHub`, once the
    // download is over.
    store.charaDataDic = ReadRows(content["characters"], "charaid");
    store.ParseTeamInfo(reply);
    store.SetRoleLevel(role["level"].ToInt());
    store.SetRoleExp(role["exp"].ToInt());
    // The role-creation reply brings the new player's purse as the login reply does.
    if (const Json* currency = role.Find("currency")) store.currencyData.SetAll(CurrencyData::Read(*currency));
    ForEachKeyed(role["mapstatus"][std::to_string(kFirstMap)], [](int district, const Json& state) {
        const SiteData site = SiteData::Read(kFirstMap, district, state);
        MapMsgController::Instance().siteDataList.Set(district, std::make_shared<SiteData>(site));
    });
}

// The result may be null, and `SetPlayerStateInfo` then starts no countdown.
std::shared_ptr<PlayerStateInfo> ReadStayIfAny(const Json& coordinate) {
    const Json& map = coordinate["MapID"];
    const Json& district = coordinate["DistrictID"];
    engine::LogInfo("\"\"   {}   {}", map.Dump(), district.Dump());
    return map == Json("") || district == Json("") ? nullptr : PlayerStateInfo::Read(coordinate);
}

// The session goes into the head explicitly: `LoginServer` passes the stored one, `CreateRole` the
// one from its own reply. The three types asked for come back together and are split up in
// `StaticData`.
void RequestOwnedGoods(std::int64_t session) {
    Json kinds = Json::Array();
    for (const int type : {RewardInfo::kItem, RewardInfo::kOrder, RewardInfo::kCard}) {
        kinds.Add(Json::Object({{"type", type}}));
    }
    ProtocolBase::msgHead head = MsgProcesser::RequestHead(MsgID::StaticDataReq);
    head.sessionID = session;
    SendRequest(head, Json::Object({{"element", kinds}}));
}

// `indexer` moves on when a table is asked for, not when it arrives, so it equals the size of the
// list while the last table is still awaited. Callers must make sure that a name is left, since
// `at` throws past the end.
void RequestNextTable() {
    LoginState& state = State();
    const std::string_view name = state.tableNameList.at(state.indexer++);
    SendRequest(MsgID::StaticTableReq, Json::Object({{"tablename", name}}));
    engine::LogInfo("{}", name);
}

void OpenHub() {
    // One bad row must not keep the player from everything else.
    for (const auto parse : {&RoleMsgController::ParseCharaData, &RoleMsgController::ParseEquipData,
                             &RoleMsgController::ParseCardData, &RoleMsgController::ParseNormalMatrial}) {
        engine::Guard("the player's collection", [parse] { (RoleMsgController::Instance().*parse)(); });
    }
    State().stage = LoginMsg::Stage::Online;
    if (const auto title = engine::FindObject("LogoUI")) title->Get<LoginUI>()->DestoryLoginUI();
    CloseStoryWindows();
    // Must come before the next line, which sends the list that is filled here.
    LoginMsg::InItAllQuest();
    MapMsgController::Instance().CSGetQuest(State().allQuestList);
    UISystem::Instance().CreateWindow(MainUI::kTemplate);
    UISystem::Instance().DestroyLoadingBox();
}

}  // namespace

LoginMsg::Stage& LoginMsg::stage() {
    return State().stage;
}

// An online player stays online, even if a late login reply is refused.
void LoginMsg::Abandon() {
    if (stage() == Stage::Running) stage() = Stage::Offline;
}

const std::vector<int>& LoginMsg::allQuestList() {
    return State().allQuestList;
}

bool LoginMsg::LoginServer(std::string_view message) {
    Json reply;
    ProtocolBase::msgHead head;
    MsgProcesser::Deserialize(message, reply, head);
    // Stored before the code is checked, so a refused login changes the session id too, while the
    // role's data stays as it was.
    sessionId() = head.sessionID;
    if (reply["code"].AsInt() != Reply::kSuccess) {
        engine::LogInfo("登陆失败，检查网络");
        return false;
    }
    DebugLog::Log("登陆成功，收到玩家信息" + reply.Dump());
    // Set before the data is touched: if a later step raises an error, `Abandon` finds a running
    // login and takes it back to `Offline`.
    stage() = Stage::Running;
    ForgetEarlierLogin();
    ShowDownTime(kQuestRefreshCount);

    RoleMsgController& store = RoleMsgController::Instance();
    const Json& role = reply["content"]["role"];
    store.InInRoleID(reply["content"]["roleid"].Text());
    // An empty role means a new player. The goods are not requested yet; `CreateRole` does that
    // when its reply arrives.
    if (role == Json::Object()) {
        SendRequest(MsgID::CreateRoleReq);
        engine::LogInfo("发送创角");
        return true;
    }
    StoreRole(reply);
    store.SetPlayerStateInfo(ReadStayIfAny(role["coordinate"]));
    RequestOwnedGoods(sessionId());
    return true;
}

// Sets no stay, so the player remains outside every district, as `Reset` left it.
bool RoleMsg::CreateRole(std::string_view message) {
    Json reply;
    ProtocolBase::msgHead head;
    MsgProcesser::Deserialize(message, reply, head);
    DebugLog::Log("接受创建玩家消息" + reply.Dump());
    if (IsRefusal(reply, "to create the role")) return false;

    StoreRole(reply);
    RequestOwnedGoods(head.sessionID);
    return true;
}

bool LoginMsg::StaticData(std::string_view message) {
    const Json reply = MsgProcesser::Deserialize(message);
    DebugLog::Log(fmt::format("玩家数据消息（秩序，指令卡，道具） 消息长度[{}] {}", message.size(), reply.Dump()));
    if (IsRefusal(reply, "to list the player's goods")) return false;

    RoleMsgController& store = RoleMsgController::Instance();
    store.equipDataDic = ReadRows(reply["content"]["order"], "id");
    store.cardDataDic = ReadRows(reply["content"]["cmdcard"], "id");
    store.ItemAllDataDic = ReadRows(reply["content"]["item"], "id");
    // Filled anew with the position at 0, so each download starts from the first table.
    State().tableNameList.assign(kServerTableNames.begin(), kServerTableNames.end());
    State().indexer = 0;
    RequestNextTable();
    return true;
}

// Returns true even when a table could not be read, so one bad table neither stops the download
// nor abandons the login.
bool LoginMsg::StaticTable(std::string_view message) {
    engine::Guard("a static table", [message] {
        const Json reply = MsgProcesser::Deserialize(message);
        DebugLog::Log(fmt::format("静态配置 消息长度[{}] {}", message.size(), reply.Dump()));
        ParseServerTable(reply);
    });

    LoginState& state = State();
    // With three tables, `StaticData` asks for the first and leaves `indexer` at 1. The first two
    // replies ask for the others and bring it to 3; the third opens the hub and moves it to 4. A
    // further reply matches neither branch, so the hub opens once per download.
    if (state.indexer < state.tableNameList.size()) {
        RequestNextTable();
    } else if (!state.tableNameList.empty() && state.indexer++ == state.tableNameList.size()) {
        OpenHub();
    }
    return true;
}

void LoginMsg::InItAllQuest() {
    State().allQuestList =
        QuestTypes({QuestType::Reward, QuestType::Branch, QuestType::Cycle, QuestType::Main, QuestType::World});
}

void LoginMsg::ShowDownTime(int time) {
    std::shared_ptr<Timer>& timer = State().refreshTimer;
    // Without this, the earlier timer would go on refreshing beside the new one.
    if (timer) TimerController::Instance().DeleteTimer(*timer);
    timer = TimerController::Instance().CreateFixedTimer(1, time);
    // `left` lives in the listener and so carries on across restarts of the timer. From 180, it
    // reaches 1 at tick 179.
    timer->CreateTimerEventListener([left = time](Timer& self) mutable {
        if (--left > 1) return;
        self.ReStart();
        left = kQuestRefreshCount;
        // The player did not ask for this, and so should not hear of a lost connection again and again.
        if (Client::Instance().Connected()) MapMsgController::Instance().RefreshQuests();
    });
    // After the first refresh `left` starts from 180 whatever `time` was, so a shorter round may
    // end before `left` runs down. The restart keeps the count going.
    timer->CreateTimerCompleteEventListener([](Timer& self) { self.ReStart(); });
    timer->Start();
}

}  // namespace torvi::Network

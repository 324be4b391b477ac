/*
 * Sends the expedition requests and turns the replies into the tables that the screens read. The
 * CS methods only send, and the SC methods take the server's replies. `SCGetExpeditionPosts`
 * rebuilds all the tables at once, while starting, pausing and claiming rewards change no table
 * themselves and ask for the posts again. The `SetData` overloads keep a separate selection of one
 * post.
 */
#include "controllers/features/expedition_msg_controller.h"

#include "controllers/role/role_msg_controller.h"
#include "controllers/session/reply.h"
#include "controllers/session/request.h"
#include "data/tables/table_reader.h"
#include "framework/windows/ui_system.h"
#include "screens/features/expeditions/expedition_main_ui.h"
#include "screens/features/expeditions/expedition_team_ui.h"

namespace torvi {
namespace {

using engine::Json;
using Network::MsgID;

// The id travels as text, as it does in `CSStartExpedition`.
Json PostJson(int postId) {
    return Json::Object({{"postid", std::to_string(postId)}});
}

/// Of two members whose names are the same number, the first holds.
template <class Record>
Table<int, Record> ReadKeyed(const Json& entries, void (*read)(int, const Json&, Record&)) {
    Table<int, Record> records;
    ForEachKeyed(entries, [&](int id, const Json& json) {
        // The record enters the table first and is then filled in place. Record's type follows
        // from the reader that is passed.
        if (!records.Contains(id)) read(id, json, *records.Add(id, std::make_shared<Record>()));
    });
    return records;
}

void ReadMember(int id, const Json& json, ExpeditionRoleInfo& role) {
    role.id = id;
    // The array carries no kinds, so its order must follow `CharaAbility` from Observer on. The
    // values 5, 9 and 3 become Observer with 5, the next kind with 9 and the one after with 3.
    int kind = static_cast<int>(CharaAbility::Observer);
    for (const int value : ReadInts(json["Ability"])) role.ability.push_back({kind++, value});
}

void ReadPoolCharacter(int id, const Json& json, ExpeditionRoleInfo& role) {
    ReadMember(id, json, role);
    role.level = json["Level"].ToInt();
    role.skill = ReadInts(json["Skill"]);
    role.expedtion = json["Expedtion"].ToBool();
    // Needs the abilities that `ReadMember` has just added.
    role.SetPowerAbility();
}

void ReadPost(int id, const Json& json, ExpeditionPost& post) {
    post.postId = id;
    Columns(json).Read("PostTime", post.postTime).Read("PostContent", post.postContent);
}

void ReadWaitingPost(int id, const Json& json, AwaitExpeditionPostInfo& post) {
    ReadPost(id, json, post);
    // Looks the level up by postId, so it must follow `ReadPost`.
    post.SetLevel();
}

void ReadRunningPost(int id, const Json& json, GoingExpeditionPostInfo& post) {
    ReadPost(id, json, post);
    // Members of a running post get only an id and abilities here. The level and skills are read
    // for the pool alone.
    post.teamRoleDic = ReadKeyed(json["Members"], ReadMember);
    Columns(json).Read("StartTime", post.startTime).Read("TotalTime", post.totalTime);
    post.SetLevel();
}

void ReadFinishedPost(int id, const Json& json, CompletedPostInfo& post) {
    ReadPost(id, json, post);
    // A finished post lists bare ids: 3 and 7 give two records with nothing but their id set.
    for (const int member : ReadInts(json["Members"])) {
        post.teamRoleDic.Set(member, std::make_shared<ExpeditionRoleInfo>())->id = member;
    }
    Columns(json)
        .Read("StartTime", post.startTime)
        .Read("TotalTime", post.totalTime)
        .Read("Grades", post.grades)
        .Read("Level", post.level);
    post.receive = json["Receive"].ToBool();
}

}  // namespace

void ExpeditionMsgController::CSGetExpeditionPosts() {
    SendRequest(MsgID::GetExpeditionPostsReq);
}

void ExpeditionMsgController::CSStartExpedition(const std::vector<int>& memberIdList, int postId) {
    Json members = Json::Array();
    for (const int id : memberIdList) members.Add(id);
    SendLoggedRequest(MsgID::StartExpeditionReq,
                      Json::Object({{"members", members}, {"postid", std::to_string(postId)}}));
}

void ExpeditionMsgController::CSPauseExpedition(int expeditionId) {
    SendRequest(MsgID::PauseExpeditionReq, PostJson(expeditionId));
}

void ExpeditionMsgController::CSTakeExpeditionRewards(int expeditionId) {
    SendRequest(MsgID::TakeExpeditionRewardsReq, PostJson(expeditionId));
}

bool ExpeditionMsgController::SCGetExpeditionPosts(std::string_view message) {
    const Reply reply(message, "返回所有远征贴消息");
    if (!reply.Accept()) return false;

    const Json& expedition = reply.Content()["expedition"];
    const int level = expedition["Property"]["Level"].ToInt();
    const int exp = expedition["Property"]["Exp"].ToInt();
    // Everything is parsed into locals first, so an exception in a reader leaves the old tables
    // whole.
    auto pool = ReadKeyed(expedition["CharaPool"], ReadPoolCharacter);
    auto waiting = ReadKeyed(expedition["Posts"], ReadWaitingPost);
    auto running = ReadKeyed(expedition["GoingPosts"], ReadRunningPost);
    auto finished = ReadKeyed(expedition["CompletedPosts"], ReadFinishedPost);

    expeditionProperty = std::make_shared<ExpeditionProerty>(level, exp);
    charaPoolDic = std::move(pool);
    awaitPostDic = std::move(waiting);
    goingPostDic = std::move(running);
    completedPostDic = std::move(finished);
    SetPlayerInfo(level, exp);

    // The window comes after the tables, because the screens read their data from this controller.
    UISystem& ui = UISystem::Instance();
    if (const auto posts = ui.FindWindow<ExpeditionMainUI>()) {
        posts->ShowPlayerExpeditionInfo();
    } else {
        ui.CreateWindow(ExpeditionMainUI::kTemplate);
    }
    ui.DestroyLoadingBox();
    return true;
}

// Handles the replies to both starting and pausing. A reply that is not accepted leaves the team
// window open and requests nothing.
bool ExpeditionMsgController::OnTeamChanged(std::string_view message, std::string_view logPrefix) {
    if (!Reply(message, logPrefix).Accept()) return false;
    if (const auto team = UISystem::Instance().FindWindow<ExpeditionTeamUI>()) UISystem::Instance().DestroyWindow(team);
    CSGetExpeditionPosts();
    return true;
}

bool ExpeditionMsgController::SCTakeExpeditionRewards(std::string_view message) {
    const Reply reply(message, "返回领取远征奖励消息");
    if (!reply.Accept()) return false;
    // Reached only for an accepted reply, so a refused one grants no reward and opens no box.
    const std::vector<RewardInfo> rewards = ReadRewards(reply.Content()["rewards"]);
    RoleMsgController::Instance().Receive(rewards);
    OpenRewardBox(rewards);
    CSGetExpeditionPosts();
    return true;
}

bool ExpeditionMsgController::SCUpGradeRoleOfExpedition(std::string_view message) {
    // Only reports the outcome: no table changes and no new posts are requested.
    return Reply(message, "返回升级远征角色消息").Succeeded();
}

void ExpeditionMsgController::SetData(std::shared_ptr<CompletedPostInfo> post) {
    // Clearing first leaves at most one selection set, and a null post leaves none. The post was
    // passed by value, so it survives even if it was the selected one.
    ClearSelection();
    com_info = std::move(post);
}

void ExpeditionMsgController::SetData(std::shared_ptr<GoingExpeditionPostInfo> post) {
    ClearSelection();
    going_info = std::move(post);
}

void ExpeditionMsgController::SetData(std::shared_ptr<AwaitExpeditionPostInfo> post) {
    ClearSelection();
    await_info = std::move(post);
}

// These are shared pointers, so a selected post stays alive after a new reply has replaced the
// tables, until it is cleared here or selected over.
void ExpeditionMsgController::ClearSelection() {
    com_info = nullptr;
    going_info = nullptr;
    await_info = nullptr;
}

}  // namespace torvi

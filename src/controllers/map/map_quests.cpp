/*
 * Sends the quest and team requests and applies the replies for quest lists, given-up quests and
 * teams. A quest reply renews the progress of quests already in `questDic` and adds the others as
 * copies of their table rows, after which the open views are refreshed. Giving up works as a pair:
 * the request leaves its quest id in `givenUp_`, and the reply handler takes it from there,
 * because it reads no id from the reply. The reply handlers here return false on a refused reply
 * before they touch `questDic` or a window.
 */
#include "controllers/features/phone_msg_controller.h"
#include "controllers/map/map_msg_controller.h"
#include "controllers/session/reply.h"
#include "controllers/session/request.h"
#include "data/tables/table_reader.h"
#include "framework/windows/ui_system.h"
#include "world/map_site_info.h"
#include "world/map_ui.h"
#include "world/quest_ui.h"
#include "world/site_map_ui.h"
#include "world/team_ui.h"

namespace torvi {
namespace {

using engine::Json;
using Network::MsgID;

// Builds a separate value and returns it, so a caller that assigns the result changes its quest
// only after the whole block has been read.
QuestProgress ReadProgress(const Columns& quest) {
    QuestProgress progress;
    quest.Block("Progress")
        .Read("DistrictStartPoint", progress.districtStartPoint)
        .Read("MapID", progress.mapID)
        .Read("DistrictID", progress.districtID)
        .Read("StepID", progress.stepId)
        .Read("StepType", progress.stepType)
        .Read("StepContent", progress.stepContent)
        .Read("BattleInfo", progress.battleInfo)
        .Read("Display", progress.display);
    return progress;
}

/// Null for a quest that the table lacks.
std::shared_ptr<QuestInfo> ReadNewQuest(int id, const Columns& entry) {
    // The table row is looked up by the entry's "MoudleID", while the quest itself is known by
    // `id`, the key of the entry in the reply.
    const std::shared_ptr<QuestInfo> tableRow = QuestMgr::GetInfoById(entry.Int("MoudleID"));
    if (!tableRow) return nullptr;
    // The quest gets its own copy, so that the id, progress and times written below do not end up
    // in the shared table row.
    const auto quest = std::make_shared<QuestInfo>(*tableRow);
    quest->questID = id;
    quest->progress = ReadProgress(entry);
    entry.Read("StartTime", quest->startTime).Read("OrignalDuration", quest->orignalDuration);
    return quest;
}

}  // namespace

// Keeps the order of the list.
std::vector<int> QuestTypes(std::initializer_list<QuestType> types) {
    std::vector<int> numbers;
    for (const QuestType type : types) numbers.push_back(static_cast<int>(type));
    return numbers;
}

void MapMsgController::CSGetQuest(const std::vector<int>& types) {
    Json list = Json::Array();
    // Each type travels as decimal text in an object of its own.
    for (const int type : types) list.Add(Json::Object({{"type", std::to_string(type)}}));
    SendLoggedRequest(MsgID::GetQuestReq, Json::Object({{"questtype", list}}));
}

void MapMsgController::RefreshQuests() {
    // The types are listed by hand, so a value added to `QuestType` is requested here only once it
    // is added to this list.
    CSGetQuest(QuestTypes({QuestType::Branch, QuestType::Cycle, QuestType::Main, QuestType::Reward, QuestType::World}));
}

void MapMsgController::CSGiveUpQuest(int questId, int questType) {
    // The id is noted before the request goes out, so that it is already waiting when
    // `SCGiveUpQuest` handles the reply.
    givenUp_.Add(questId);
    SendLoggedRequest(MsgID::GiveUpTaskReq,
                      Json::Object({{"questid", std::to_string(questId)}, {"questtype", std::to_string(questType)}}));
}

void MapMsgController::CSMakeTeam(int teamId, const std::vector<TeamUnitInfo>& team) {
    Json members = Json::Array();
    for (const TeamUnitInfo& unit : team) {
        // Members go out in the order of `team`. The ids are passed as the unit holds them, and
        // `teamid` below is a number, unlike the ids of the quest requests, which are text.
        members.Add(Json::Object({{"characterid", unit.charaId}, {"roleid", unit.roleId}}));
    }
    SendLoggedRequest(MsgID::MakeTeamReq, Json::Object({{"team", members}, {"teamid", teamId}}));
}

void MapMsgController::CSDoQuest(int addition, int questId, int questType, int stepId) {
    SendLoggedRequest(MsgID::DoQuestEeq, Json::Object({{"addition", std::to_string(addition)},
                                                       {"questid", std::to_string(questId)},
                                                       {"questtype", std::to_string(questType)},
                                                       {"stepid", std::to_string(stepId)}}));
}

// Each quest is merged whole or not at all, so those before a malformed one can stay.
bool MapMsgController::SCGetQuest(std::string_view message) {
    const Reply reply(message, "返回获取任务消息");
    if (!reply.Accept()) return false;

    // The content is nested twice: the outer key is the quest type, the inner key the quest id.
    ForEachKeyed(reply.Content(), [this](int type, const Json& quests) {
        ForEachKeyed(quests, [this, type](int id, const Json& entry) {
            if (const auto held = questDic.ValueOr(id)) {
                engine::LogInfo("包含该任务{}", type);
                // A held quest keeps its object, and only its progress is replaced. Its start time
                // and duration stay as they were first read, and windows that share the record see
                // the new progress.
                held->progress = ReadProgress(Columns(entry));
            } else if (const auto quest = ReadNewQuest(id, Columns(entry))) {
                // Reached only when the quest has been read completely and its table row exists.
                // Other entries are passed over without stopping the loop.
                questDic.Add(id, quest);
            }
        });
    });
    // The views are refreshed after the loops, once for the whole reply, so that they find all of
    // its quests merged.
    RefreshQuestViews();
    if (PhoneMsgController::Instance().GetboolPostData()) PhoneMsgController::Instance().CSGetAllPosts();
    UISystem::Instance().DestroyLoadingBox();
    return true;
}

void MapMsgController::RefreshQuestViews() {
    const UISystem& ui = UISystem::Instance();
    // No point is refreshed when the avatar stands in none, or when the object there has no
    // `MapSiteInfo`.
    if (const auto point = currentSitObj ? currentSitObj->Get<MapSiteInfo>() : nullptr) point->RefreshData();
    // The map window may exist without its action panel, or with the panel hidden; in both cases
    // there is no action data to refresh.
    if (const auto map = ui.FindWindow<MapUI>(); map && map->siteActionPanel && map->siteActionPanel->IsActive()) {
        map->RefreshActionData();
    }
    if (const auto district = ui.FindWindow<SiteMapUI>()) district->RefreshUIData();
    if (const auto list = ui.FindWindow<QuestUI>()) list->RefreshQuestData();
}

bool MapMsgController::SCGiveUpQuest(std::string_view message) {
    // Taken before the reply is checked, so that a refusal uses up its request too. Otherwise the
    // id would stay behind and could be matched with a later reply.
    const std::optional<int> sent = givenUp_.Take();
    if (!Reply(message, "返回放弃任务消息").Accept()) return false;

    // When no id could be taken, nothing is removed, but the quest list is still refreshed.
    if (sent) questDic.Remove(*sent);
    if (const auto list = UISystem::Instance().FindWindow<QuestUI>()) list->RefreshQuestData();
    return true;
}

bool MapMsgController::SCMakeTeam(std::string_view message) {
    const Reply reply(message, "返回组队消息");
    if (!reply.Accept()) return false;

    engine::LogInfo("组队成功{}", reply.Body().Dump());
    // The team is saved through the window, so with the window closed an accepted reply is only
    // logged.
    if (const auto team = UISystem::Instance().FindWindow<TeamUI>()) {
        team->SaveTeam();
        engine::LogInfo("保存队伍");
    }
    return true;
}

}  // namespace torvi

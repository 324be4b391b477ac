/*
 * Takes the player through the map: opening it, entering and leaving a district, and walking
 * inside one. The replies store the new state and bring the windows into line with it. Entering
 * and leaving a district both end with a request for the map, so `SCEnterMap` is where the site
 * table is rebuilt. Two values link the steps: `exitSiteId` carries the district from the exit
 * request to its reply, and `nativeValue` adds up walking costs until the next map reply resets
 * it.
 */
#include "battle/field/battle_ground.h"
#include "controllers/map/energy_gauge.h"
#include "controllers/map/map_msg_controller.h"
#include "controllers/role/role_msg_controller.h"
#include "controllers/session/reply.h"
#include "controllers/session/request.h"
#include "data/tables/table_reader.h"
#include "engine/scene/scene_graph.h"
#include "framework/debug_log.h"
#include "framework/windows/pop_tips.h"
#include "framework/windows/ui_system.h"
#include "online/tcp/msg_processer.h"
#include "world/map_ui.h"
#include "world/player_role.h"
#include "world/settle_ui.h"
#include "world/site_map_ui.h"

namespace torvi {
namespace {

using engine::Json;
using Network::MsgID;

constexpr std::string_view kTalkTemplate = "GUI/MapUI/TalkUI";
constexpr std::string_view kWalkLogPrefix = "返回行走消息";

Json DistrictJson(int districtId, int mapId) {
    return Json::Object({{"districtid", std::to_string(districtId)}, {"mapid", std::to_string(mapId)}});
}

/// The map's state is also asked for on the way into a district, and may come when the player is long there.
bool IsInDistrictOrBattle() {
    // One of the four is enough. Windows and scene objects are both looked for, so a district or
    // battle is recognised by whichever of them exists.
    const UISystem& ui = UISystem::Instance();
    return ui.FindWindow<SiteMapUI>() || ui.FindWindow<SettleUI>() || engine::FindComponent<PlayerRole>() ||
           engine::FindComponent<BattleGround>();
}

}  // namespace

void MapMsgController::CSEnterMap() {
    SendLoggedRequest(MsgID::EnterMapReq);
}

void MapMsgController::CSEnterDistrict(int districtId, int mapId) {
    SendLoggedRequest(MsgID::EnterDistrictReq, DistrictJson(districtId, mapId));
}

void MapMsgController::CSExitSite() {
    // The district is noted now because `SCExitSite` clears the player's stay before it updates
    // the site. A district id that is not a number becomes 0; without a stay the former value
    // remains.
    if (const auto& stay = RoleMsgController::Instance().playerStateInfo) {
        exitSiteId = engine::TryParseInt(stay->DistrictID).value_or(0);
    }
    engine::LogInfo("发送撤离区域");
    SendRequest(MsgID::ExitDistrictReq);
}

void MapMsgController::CSWalk(const WalkInSiteInfo& walk) {
    Json body = DistrictJson(walk.districtid, walk.mapid);
    Json& route = body.Set("route", Json::Array());
    for (const std::string& point : walk.route) route.Add(point);
    SendLoggedRequest(MsgID::WalkInDistrictReq, body);
}

bool MapMsgController::SCEnterMap(std::string_view message) {
    const Reply reply(message, "返回进入地图消息");
    if (!reply.Accept()) return false;

    // Sites are keyed by district id alone, and the map id is kept inside each `SiteData`.
    // Districts 11 and 12 under map 1 become the entries 11 and 12, both with map 1. The finished
    // table replaces the old one, so districts missing from the reply are dropped.
    Table<int, SiteData> sites;
    ForEachKeyed(reply.Content()["mapstate"], [&sites](int map, const Json& districts) {
        ForEachKeyed(districts, [&](int district, const Json& state) {
            sites.Add(district, std::make_shared<SiteData>(SiteData::Read(map, district, state)));
        });
    });
    siteDataList = std::move(sites);

    // An open map is refreshed where it is. A new one is opened only if the player is in neither a
    // district nor a battle, because a late reply would otherwise put the map on top of them.
    if (const auto map = UISystem::Instance().FindWindow<MapUI>()) {
        map->RefreshSiteInfo();
    } else if (!IsInDistrictOrBattle()) {
        UISystem::Instance().CreateWindow(MapUI::kTemplate);
    }
    CSGetQuest(QuestTypes({QuestType::Cycle}));
    // Walking costs count from the latest map reply, so a newly entered district starts with an
    // unused gauge.
    nativeValue = 0;
    return true;
}

bool MapMsgController::SCEnterDistrict(std::string_view message) {
    const Reply reply(message, "返回进入区域消息");
    if (!reply.Accept()) return false;

    // The stay is stored first, since `CSExitSite` takes the district from it later.
    RoleMsgController::Instance().SetPlayerStateInfo(PlayerStateInfo::Read(reply.Content()["coordinate"]));
    CSGetQuest(QuestTypes({QuestType::Reward, QuestType::Branch}));
    if (const auto map = UISystem::Instance().FindWindow<MapUI>()) map->EnterSite();
    // This reply finds the player inside the district as a rule, which is the case that
    // `IsInDistrictOrBattle` is there for.
    CSEnterMap();
    return true;
}

bool MapMsgController::SCExitSite(std::string_view message) {
    const Reply reply(message, "返回退出区域消息");
    if (!reply.Accept()) return false;

    // The stay is over, whatever else the reply holds.
    if (const auto district = isGetOut ? nullptr : UISystem::Instance().FindWindow<SiteMapUI>()) district->SureBack();
    // Reward quests last as long as the stay: `SCEnterDistrict` requests them together with the
    // branch quests, and leaving drops them while the other types remain.
    for (const int id : questDic.Keys()) {
        if (questDic.At(id)->questType == static_cast<int>(QuestType::Reward)) questDic.Remove(id);
    }
    RoleMsgController::Instance().SetPlayerStateInfo(nullptr);

    const Json& state = reply.Content()["districtstate"];
    // The ids are taken from the old entry, because "districtstate" is passed on as the bare state
    // of one site. The entry is overwritten in place; a district that is not in the table is
    // skipped, and the map request below fetches the full list anyway.
    if (const auto site = siteDataList.ValueOr(exitSiteId)) *site = SiteData::Read(site->mapId, site->siteId, state);
    CSEnterMap();
    return true;
}

bool MapMsgController::SCWalkInSite(std::string_view message) {
    // Looked up before the reply is judged, so `playRole` is renewed even by a refused walk and
    // becomes null when no role is in the scene.
    playRole = engine::FindComponent<PlayerRole>();
    DebugLog::Log(fmt::format("{}{}", kWalkLogPrefix, Network::MsgProcesser::Deserialize(message).Dump()));
    const Reply reply(message, kWalkLogPrefix);
    // Whatever the reason for the refusal, the player is told that energy is lacking. The role is
    // not given leave to move.
    if (!reply.Accept()) {
        PopTips::ShowPopTips("行动力不足");
        return false;
    }

    engine::LogInfo("可以行走");
    if (playRole) playRole->SetIsCanMove(true);
    const Columns content(reply.Content());
    const int point = content.Block("coordinate").Int("Native");
    // Two entries differ mainly in case: "Energy" inside the coordinate is what the player has
    // left, while "energy" beside it is what this walk has cost.
    const int energyLeft = content.Block("coordinate").Int("Energy");
    const int cost = content.Int("energy");
    RoleMsgController::Instance().SetPlayerEnergy(energyLeft, point, cost);
    ShowWalkCost(energyLeft, cost);
    return true;
}

void MapMsgController::ShowWalkCost(int energyLeft, int cost) {
    const auto district = UISystem::Instance().FindWindow<SiteMapUI>();
    // Without the district window the method ends before the cost is added to `nativeValue`.
    if (!district) return;
    district->SetActiveNum(energyLeft);
    // The gauge follows the running total and not the single walk. Walks of 300 and 200 make 500,
    // which gives a fill of about 0.66, down from about 0.70 with nothing spent.
    nativeValue = engine::TruncateToInt(static_cast<double>(nativeValue) + cost);
    const std::string fill = EnergyGaugeFill(nativeValue);
    engine::LogInfo("扣除行动力{} fill值{}", cost, fill);
    // The exact decimal text is logged above and turned into a double only here, for display. The
    // earlier call passed the remaining energy as a whole number.
    district->SetActiveNum(engine::ParseDouble(fill));
}

void MapMsgController::ShowSiteWindow() {
    UISystem::Instance().CreateWindow(SiteMapUI::kTemplate);
}

void MapMsgController::CreatTalkUI() {
    UISystem::Instance().CreateWindow(kTalkTemplate);
}

}  // namespace torvi

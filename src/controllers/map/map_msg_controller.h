#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/waves/battle_roster.h"
#include "controllers/map/map_records.h"
#include "controllers/role/team_unit_info.h"
#include "controllers/session/pending_requests.h"
#include "data/tables/world_tables.h"
#include "engine/core/ref.h"

namespace engine {
class Object;
}

namespace torvi {

class PlayerRole;

/// Quest types as the numbers that the requests take.
std::vector<int> QuestTypes(std::initializer_list<QuestType> types);

/// All traffic of the online world: the map, districts and walks, quests, teams and quest battles. The stay itself is
/// held by `RoleMsgController`.
class MapMsgController {
public:
    /// The result of a battle that was won.
    static constexpr int kWon = 1;

    using Enemies = std::vector<std::shared_ptr<BattleEnemy>>;

    static MapMsgController& Instance() { return engine::Shared<MapMsgController>(); }

    // The map and its districts.

    void CSEnterMap();
    void CSEnterDistrict(int districtId, int mapId);
    void CSExitSite();
    /// The avatar is released when the server has agreed.
    void CSWalk(const WalkInSiteInfo& walk);

    bool SCEnterMap(std::string_view message);
    bool SCEnterDistrict(std::string_view message);
    bool SCExitSite(std::string_view message);
    bool SCWalkInSite(std::string_view message);

    void ShowSiteWindow();
    void CreatTalkUI();

    // Quests and teams.

    /// Takes values of `QuestType`.
    void CSGetQuest(const std::vector<int>& types);
    /// Asks for the quests of every type.
    void RefreshQuests();
    void CSGiveUpQuest(int questId, int questType);
    void CSMakeTeam(int teamId, const std::vector<TeamUnitInfo>& team);
    void CSDoQuest(int addition, int questId, int questType, int stepId);

    bool SCGetQuest(std::string_view message);
    /// Removes the quest that was sent, whatever is selected by then.
    bool SCGiveUpQuest(std::string_view message);
    bool SCMakeTeam(std::string_view message);
    bool SCDoQuest(std::string_view message);

    // Quest battles.

    /// Reports the battle of `fightInfo`.
    void SendFinishFight(const Enemies& enemies, int result);
    void CSFinishFight(const Enemies& enemies, int questId, int questType, int stageId, int stepId, int result);
    bool SCFinishFight(std::string_view message);

    /// The requests that are out may never be answered.
    void DoubtRequests() { givenUp_.Doubt(); }

    void SetBattleStageId(int id) { battleStageId = id; }
    void SetFightData(std::shared_ptr<FightInfo> info) { fightInfo = std::move(info); }
    void SetCurrentSiteObj(engine::Ref<engine::Object> point) { currentSitObj = std::move(point); }
    void SetSitId(int id) { currentSiteId = id; }
    void SetIsGetOut(bool value) { isGetOut = value; }
    bool GetOut() const { return isGetOut; }

    /// A quest keeps its record for as long as it is held, so windows may keep it too.
    Table<int, QuestInfo> questDic;
    /// By district id.
    Table<int, SiteData> siteDataList;
    std::vector<std::shared_ptr<BattleUnit>>& battleUnitList = BattleRoster::Instance().battleUnitList;
    EnemyGroups& enemyGroupInfoDic = BattleRoster::Instance().enemyGroupInfoDic;
    int battleStageId = 0;
    /// As the server sent it: check it before it is loaded.
    std::string battleSceneId;
    std::shared_ptr<FightInfo> fightInfo;
    /// The quest point that the avatar stands in.
    engine::Ref<engine::Object> currentSitObj;
    /// The district last selected on the world map.
    int currentSiteId = 0;
    /// The energy that walks have taken since the map was last entered.
    int nativeValue = 0;
    int exitSiteId = 0;
    /// The box that ends a stay that has run out is open, and sees to the return itself.
    bool isGetOut = false;
    engine::Ref<PlayerRole> playRole;

private:
    void ShowWalkCost(int energyLeft, int cost);
    void RefreshQuestViews();
    void SetUpBattle(const engine::Json& battle);

    PendingRequests<int> givenUp_;
};

}  // namespace torvi

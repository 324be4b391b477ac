#pragma once

#include <string>
#include <vector>

#include "data/tables/table.h"

namespace torvi {

enum class QuestType { Main = 1, Branch = 2, Cycle = 3, Reward = 4, World = 101 };

/// How far the player has come in a quest.
struct QuestProgress {
    int districtStartPoint = 0;
    int mapID = 1;
    int districtID = 0;
    int stepId = 0;
    int stepType = 0;
    std::string stepContent;
    std::string battleInfo;
    int display = 0;
};

/// A quest of the table, or a copy of one that the player holds.
struct QuestInfo {
    int questID = 0;   ///< the server's id of the player's quest
    int moudleId = 0;  ///< the id in the table
    std::string questName;
    int questChapter = 0;
    int questType = 0;  ///< a `QuestType`
    int questRank = 0;
    std::string questDuration;  ///< a 64-bit number
    int questIcon = 0;
    std::string unlockedCondition;
    std::string questReward;
    std::string questContent;

    // Only of a quest that the player holds.
    std::string startTime;
    QuestProgress progress;
    int orignalDuration = 0;
};

class QuestMgr : public TableManager<int, QuestInfo> {
public:
    static Table<int, QuestInfo>& questMoudleDic() { return _infos(); }
    static void ParseJson(const engine::Json& content);
};

/// A district of the world map.
struct DistrictInfo {
    int id = 0;
    std::string name;
    int worldMap = 0;
    std::vector<int> eventPointList;
    std::string unlockedCondition;
};

class MapMgr : public TableManager<int, DistrictInfo> {
public:
    static void PaseJson(const engine::Json& content);
};

}  // namespace torvi

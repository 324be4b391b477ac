/*
 * Fills the quest and district tables from the content of a server reply. Both parsers give
 * `ParseKeyedRows` a reader that fills one new row and returns its key, and rows whose member name
 * is already a key are skipped with a log line.
 */
#include "data/tables/world_tables.h"

#include "data/tables/table_reader.h"

namespace torvi {

void QuestMgr::ParseJson(const engine::Json& content) {
    const auto read = [](int, const Columns& columns, QuestInfo& row) {
        columns.Read("QuestID", row.moudleId)
            .Read("QuestName", row.questName)
            .Read("QuestChapter", row.questChapter)
            .Read("QuestType", row.questType)
            .Read("QuestRank", row.questRank)
            .Read("QuestDuration", row.questDuration)
            .Read("QuestIcon", row.questIcon)
            .Read("QuestReward", row.questReward);
        // The key is the QuestID column, not the member name that the skip test uses. If a member
        // "5" holds QuestID 7, the row is stored under 7.
        return row.moudleId;
    };
    ParseKeyedRows(questMoudleDic(), RowsInContent(content, "quest"), read, "修改任务信息");
}

void MapMgr::PaseJson(const engine::Json& content) {
    const auto read = [](int name, const Columns& columns, DistrictInfo& row) {
        columns.Read("DistrictName", row.name)
            .Read("WorldMap", row.worldMap)
            .Read("UnlockedCondition", row.unlockedCondition);
        // The server has no column for the event points; they share the world map's, which holds one number.
        row.eventPointList = {row.worldMap};
        return row.id = name;
    };
    for (const engine::Json& group : RowsInContent(content, "map")) {
        // Districts come in groups, and each call checks for repeated keys on its own. A district
        // 3 in two groups is therefore no error: the first one stays and the second is skipped.
        ParseKeyedRows(_infos(), group, read, "包含该区域");
        engine::LogInfo("当前所有区域的个数为{}", _infos().Size());
    }
}

}  // namespace torvi

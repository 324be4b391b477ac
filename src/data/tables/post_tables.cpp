/*
 * Fills the tables of the gacha, the posts and the expeditions, each from its own named section of
 * a server reply. The parsers differ mainly in where a row's key comes from: a column of the row,
 * or the name under which the row stands in the JSON. Code that looks rows up by id depends on
 * that choice, so it must be kept when a reader is changed.
 */
#include "data/tables/post_tables.h"

#include "data/tables/table_reader.h"

namespace torvi {

void GatchagoodsMgr::ParseJson(const engine::Json& reply) {
    const auto read = [](const Columns& columns, GatchagoodsInfo& row) {
        columns.Read("GatchaTimes", row.gatchaTimes)
            .Read("Currency", row.currency)
            .Read("Price", row.price)
            .Read("Limit", row.limit);
    };
    // The reader leaves the id out, since its column and field are given here.
    ParseUnknownRows(_infos(), RowsInReply(reply, "gatchagoods"), "ID", &GatchagoodsInfo::id, read);
}

void PostsMgr::ParseJson(const engine::Json& reply) {
    const auto read = [](int, const Columns& columns, PostInfo& row) {
        columns.Read("PostReplyID", row.postReplyID)
            .Read("PostReplyType", row.postReplyType)
            .Read("NickName", row.nickName)
            .Read("PosterIcon", row.posterIcon)
            .Read("PostPicture", row.postPicture)
            .Read("PostReplyContent", row.postReplyContent);
        // The name in the JSON is ignored, and the post's own id column is the key.
        return row.postReplyID;
    };
    ParseKeyedRows(_infos(), RowsInReply(reply, "posts"), read);
}

void PostQuestMgr::ParseJson(const engine::Json& reply) {
    const auto read = [](int name, const Columns& columns, PostQuestInfo& row) {
        columns.Read("PostQuestTime", row.PostQuestTime)
            .Read("PostQuestCondition", row.PostQuestCondition)
            .Read("PostQuestLevel", row.PostQuestLevel)
            .Read("PostQuestLowReward", row.PostQuestLowReward)
            .Read("PostQuestMiddleReward", row.PostQuestMiddleReward)
            .Read("PostQuestHighReward", row.PostQuestHighReward);
        // No column is read for the id, so the name in the JSON serves as both the key and the
        // stored id. A quest under "12" gets id 12.
        return row.PostQuestID = name;
    };
    ParseKeyedRows(_infos(), RowsInReply(reply, "postquest"), read);
}

void PostLevelMgr::ParseJson(const engine::Json& reply) {
    const auto read = [](int name, const Columns& columns, PostLevelInfo& row) {
        columns.Read("PostLevel", row.postLevel)
            .Read("PostTeam", row.postTeam)
            .Read("PostLevelExp", row.postLevelExp)
            .Read("PostLevelUnlocked", row.postLevelUnlocked);
        // The level column is stored but does not key the row. Should it differ from the name, a
        // lookup goes by the name.
        return name;
    };
    ParseKeyedRows(_infos(), RowsInReply(reply, "postlevel"), read);
}

void PostabilityMgr::ParseJson(const engine::Json& reply) {
    const auto read = [](int, const Columns& columns, PostabilityInfo& row) {
        columns.Read("ID", row.id).Read("Name", row.name);
        return row.id;
    };
    ParseKeyedRows(_infos(), RowsInReply(reply, "postability"), read);
}

void PostcharacterMgr::ParseJson(const engine::Json& reply) {
    const auto read = [](int name, const Columns& columns, PostCharacterInfo& row) {
        columns.Read("PostCharaID", row.PostCharaID)
            .Read("PostCharaName", row.PostCharaName)
            .Read("PostCharaAddition", row.PostCharaAddition)
            .Read("PostCharaSkill", row.PostCharaSkill);
        // As with the levels, the name is the key and the id column is only a field.
        return name;
    };
    ParseKeyedRows(_infos(), RowsInReply(reply, "postchara"), read);
}

void PostcharaskillMgr::ParseJson(const engine::Json& reply) {
    const auto read = [](int, const Columns& columns, PostCharaSkillInfo& row) {
        columns.Read("PostCharaSkillID", row.postCharaSkillID)
            .Read("PostCharaSkillDescription", row.postCharaSkillDescription);
        // Keyed by the id column, unlike the characters above.
        return row.postCharaSkillID;
    };
    ParseKeyedRows(_infos(), RowsInReply(reply, "postcharaskill"), read);
}

void PostcharaawakeMgr::ParseJson(const engine::Json& reply) {
    const auto read = [](const Columns& columns, PostCharaawakeInfo& row) {
        columns.Read("PostCharaAwakeLevel", row.PostCharaAwakeLevel)
            .Read("PostCharaAwakeMaterials", row.PostCharaAwakeMaterials)
            .Read("PostCharaAwakeSkill", row.PostCharaAwakeSkill);
    };
    // This section is nested one level deeper: it holds groups, and the groups hold the rows. All
    // groups go into the one table, keyed by the awakening id, and nothing of the group itself is
    // kept, so a row cannot be traced back to its group from here.
    for (const engine::Json& group : RowsInReply(reply, "postcharaawake")) {
        ParseUnknownRows(_infos(), group, "PostCharaAwakeID", &PostCharaawakeInfo::PostCharaAwakeID, read);
    }
}

}  // namespace torvi

/*
 * Routes raw table data to the manager that parses it, for the assets packed with the game and for
 * the replies of the server. Both ways search a constant list of routes by name. A server route
 * also says how much of the reply its parser takes and what to log before parsing. Errors of a
 * local table reach the caller, while those of a server table are caught here.
 */
#include "data/tables/table_sources.h"

#include "data/tables/battle_tables.h"
#include "data/tables/character_tables.h"
#include "data/tables/equipment_tables.h"
#include "data/tables/item_tables.h"
#include "data/tables/post_tables.h"
#include "data/tables/story_tables.h"
#include "data/tables/table_reader.h"
#include "data/tables/world_tables.h"
#include "engine/core/text.h"

namespace torvi {
namespace {

using Parser = void (*)(const engine::Json&);

struct LocalRoute {
    std::string_view assetName;
    Parser parse;
};

// The names are the last parts of the paths in `kLocalTablePaths`. Extra effects use `PaseJson`
// here but `MergeJson` when they come from the server.
constexpr LocalRoute kLocalRoutes[] = {
    {"Character", CharacterInfoMgr::ParseJson},   {"Stage", StageMgr::ParseJson},
    {"Dialogue", DialogueMgr::ParseDialogueJson}, {"Monster", MonsterMgr::ParseJson},
    {"Command", CommandMgr::ParseJson},           {"ExtraEffect", ExtraeffectMgr::PaseJson},
};
// This compares only the counts. A name that is spelled differently in the two lists still
// compiles, and its table is then not fed.
static_assert(std::size(kLocalRoutes) == kLocalTablePaths.size());

/// How much of a reply a parser takes.
enum class Input { Rows, Content, Reply };

// For `Input::Rows` the name does two jobs: it recognises the reply and it finds the rows. Parsers
// that take the content or the whole reply get no name, so they have to find their table
// themselves, as `QuestMgr::ParseJson` does with "quest".
struct ServerRoute {
    std::string_view name;
    Parser parse;
    Input input;
    std::string_view note;
};

// Wraps the parser to log an excerpt of the content afterwards. When parsing raises an error, the
// excerpt is not logged.
void ParseCardLevels(const engine::Json& content) {
    CharacterInfoMgr::ParseCardLevelJson(content);
    engine::LogInfo("{}", engine::Excerpt(content.Dump()));
}

/// Of several tables in one reply, the first in this list is taken.
constexpr ServerRoute kServerRoutes[] = {
    {"uncapitem", ItemMgr::PaseJsonUn, Input::Rows, "解析突破道具"},
    {"item", ItemMgr::PaseJsonNor, Input::Rows, "解析普通道具"},
    {"expitem", ItemMgr::PaseJsonExp, Input::Rows, "解析经验道具"},
    {"cmdcard", CardMgr::PaseJson, Input::Content, "解析指令卡列表"},
    {"order", EquipMgr::PaseJson, Input::Content, "解析秩序列表"},
    {"character", CharacterInfoMgr::ParseJson, Input::Rows, "解析角色列表"},
    {"characterlevel", CharacterInfoMgr::ParseLevelJson, Input::Content, "解析角色等级列表"},
    {"orderLevel", CharacterInfoMgr::ParseEqLevelJson, Input::Content, "解析秩序等级列表"},
    {"cmdcardLevel", ParseCardLevels, Input::Content, "解析指令卡等级列表"},
    {"uncap", CharacterInfoMgr::ParseBreakLevel, Input::Content, "解析突破等级表"},
    {"quest", QuestMgr::ParseJson, Input::Content, "解析任务静态表格"},
    {"stage", StageMgr::ParseJson, Input::Rows, "解析战斗关卡表"},
    {"map", MapMgr::PaseJson, Input::Content, "解析地图表"},
    {"dialogue", DialogueMgr::ParseDialogueJson, Input::Rows, "解析对话表"},
    {"characterinfo", CharacterMoreInfoMgr::ParseCharaJson, Input::Content, "解析新角色信息表"},
    {"monster", MonsterMgr::ParseJson, Input::Rows, "解析怪物信息表"},
    {"rolelevel", RoleLevelMgr::ParseJson, Input::Content, "解析玩家等级表"},
    {"extraeffect", ExtraeffectMgr::MergeJson, Input::Rows, "解析特效表"},
    {"battlecommand", BattlecommandMgr::ParseJson, Input::Reply, "解析battlecommand"},
    {"gatchagoods", GatchagoodsMgr::ParseJson, Input::Reply, "解析卡池表"},
    {"posts", PostsMgr::ParseJson, Input::Reply, "解析任务贴表"},
    {"postquest", PostQuestMgr::ParseJson, Input::Reply, "解析远征任务贴表"},
    {"postlevel", PostLevelMgr::ParseJson, Input::Reply, "解析远征等级表"},
    {"postcharaskill", PostcharaskillMgr::ParseJson, Input::Reply, "解析远征角色技能表"},
    {"postcharaawake", PostcharaawakeMgr::ParseJson, Input::Reply, "解析远征角色觉醒表"},
    {"postchara", PostcharacterMgr::ParseJson, Input::Reply, "解析远征角色表"},
    {"postability", PostabilityMgr::ParseJson, Input::Reply, ""},
};
static_assert(std::size(kServerRoutes) == kServerTableNames.size());

// For the route "stage", `Rows` gives reply["content"]["stage"]["table"], `Content` would give
// reply["content"], and `Reply` the reply itself.
const engine::Json& InputOf(const ServerRoute& route, const engine::Json& reply) {
    if (route.input == Input::Rows) return RowsInReply(reply, route.name);
    return route.input == Input::Content ? reply["content"] : reply;
}

}  // namespace

void ParseLocalTable(std::string_view assetName, const engine::Json& rows) {
    for (const LocalRoute& route : kLocalRoutes) {
        if (route.assetName == assetName) route.parse(rows);
    }
}

void ParseServerTable(const engine::Json& reply) {
    // `Find` gives a pointer to test, so a reply without content ends in a log line here instead
    // of an error.
    const engine::Json* content = reply.Find("content");
    if (!content) {
        engine::LogError("a static-table reply has no content");
        return;
    }
    for (const ServerRoute& route : kServerRoutes) {
        if (!content->Has(route.name)) continue;
        if (!route.note.empty()) engine::LogInfo("{}", route.note);
        // `InputOf` runs inside the guard because it can raise an error too, for example when the
        // named member has no "table".
        engine::Guard(fmt::format("the server's table \"{}\"", route.name),
                      [&] { route.parse(InputOf(route, reply)); });
        // One reply feeds one table, even when parsing failed. A content that matches no route
        // falls out of the loop and changes nothing.
        return;
    }
}

}  // namespace torvi

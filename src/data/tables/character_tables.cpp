/*
 * Fills the character, level, rank cap and profile tables from parsed JSON, and builds battle
 * stats out of a character row. The characters come in as bare rows, while the other parsers take
 * a content object and pick their own section out of it by name. The three experience tables and
 * the cap list sit in one shared object, and their accessors return references into it, so a
 * change made through one is seen by later callers. Character rows have to be parsed before stats
 * are asked for, or the lookup finds nothing and the result is null.
 */
#include "data/tables/character_tables.h"

#include <algorithm>

#include "battle/rules/character_data.h"
#include "data/tables/table_reader.h"

namespace torvi {
namespace {

// The three experience tables have the same type, so only the field names tell them apart. Each
// accessor below must pick its own field.
struct LevelTables {
    CharacterInfoMgr::LevelTable characters, orders, cards;
    std::vector<CharacterInfoMgr::BreakLevel> breaks;
};

void ParseLevels(CharacterInfoMgr::LevelTable& table, const engine::Json& levels) {
    TableFiller filler(table);
    // The entry's key is the level and its value the total experience, so "5": 400 is stored as
    // level 5 with 400.
    ForEachKeyed(levels, [&filler](int level, const engine::Json& total) { filler.Store(level, total.ToInt()); });
    // Counts the whole table, including levels that were held before this call.
    engine::LogInfo("{}", table.Size());
}

}  // namespace

CharacterInfoMgr::LevelTable& CharacterInfoMgr::levelInfoDic() {
    return engine::Shared<LevelTables>().characters;
}

CharacterInfoMgr::LevelTable& CharacterInfoMgr::eqlevelInfoDic() {
    return engine::Shared<LevelTables>().orders;
}

CharacterInfoMgr::LevelTable& CharacterInfoMgr::cardlevelInfoDic() {
    return engine::Shared<LevelTables>().cards;
}

std::vector<CharacterInfoMgr::BreakLevel>& CharacterInfoMgr::breakLevelList() {
    return engine::Shared<LevelTables>().breaks;
}

void CharacterInfoMgr::ParseJson(const engine::Json& rows) {
    ParseRows(_Infos(), rows, [](const Columns& columns, UnitCharacterInfo& row) {
        columns.Read("CharaID", row.charaid)
            .Read("CharaName", row.name)
            .Read("CharaTitle", row.charaTitle)
            .Read("CharaResource", row.charaResource)
            .Read("CommandTimes", row.commandtimes)
            .Read("Attack", row.attacks)
            .Read("ActiveSkill", row.activeskill)
            .Read("PassiveSkill", row.passiveskill)
            .Read("ElementDef", row.elementdef)
            .Read("CharaAtk", row.CharacterAtk)
            .Read("CharaDef", row.def)
            .Read("CharaHP", row.hp)
            .Read("CharaCritLevel", row.critlevel)
            .Read("CharaAtkGrowth", row.atkGrowth)
            .Read("CharaDefGrowth", row.defGrowth)
            .Read("CharaHPGrowth", row.hpGrowth)
            .Read("CharaCritLevelGrowth", row.critLevelGrowth)
            .Read("BaseSP", row.baseSp)
            .Read("MaxSP", row.maxSp);
        return row.charaid;
    });
}

void CharacterInfoMgr::ParseLevelJson(const engine::Json& content) {
    ParseLevels(levelInfoDic(), RowsInContent(content, "characterlevel"));
}

void CharacterInfoMgr::ParseEqLevelJson(const engine::Json& content) {
    ParseLevels(eqlevelInfoDic(), RowsInContent(content, "orderLevel"));
}

void CharacterInfoMgr::ParseCardLevelJson(const engine::Json& content) {
    ParseLevels(cardlevelInfoDic(), RowsInContent(content, "cmdcardLevel"));
}

void CharacterInfoMgr::ParseBreakLevel(const engine::Json& content) {
    std::vector<BreakLevel>& list = breakLevelList();
    // The copy holds the entries known before this call, and new ones are checked against it
    // alone. Parsing the same content twice therefore adds nothing the second time, while two rows
    // with equal ranks inside one content both go in.
    const std::vector<BreakLevel> earlier = list;
    for (const std::string_view group : {"1", "2", "3"}) {
        for (const engine::Json& json : RowsInContent(content, "uncap")[group]) {
            const Columns columns(json);
            const BreakLevel entry{columns.Int("Rank"), columns.Int("UncapRank"), columns.Int("LevelMax")};
            // The level cap takes no part in the comparison. With {3, 1, 40} held from an earlier
            // call, a new {3, 1, 50} is dropped and the cap stays 40.
            const auto sameRanks = [&entry](const BreakLevel& held) {
                return held[0] == entry[0] && held[1] == entry[1];
            };
            if (std::ranges::none_of(earlier, sameRanks)) list.push_back(entry);
        }
    }
    engine::LogInfo("{}", list.size());
}

std::shared_ptr<CharacterData> CharacterInfoMgr::getCharacterData(int characterId) {
    const auto row = GetInfoById(characterId);
    if (!row) {
        // A table left empty by a broken file has been told of as it was read.
        if (_infos().Size() > 0) engine::LogError("the character table has no row {}", characterId);
        return nullptr;
    }
    auto data = std::make_shared<CharacterData>();
    data->BaseHp = row->hp;
    data->BaseAtk = row->CharacterAtk;
    data->BaseDef = row->def;
    data->BaseCritLevel = row->critlevel;
    data->BaseSp = row->baseSp;
    data->MaxSp = row->maxSp;
    // One column sets both numbers: a row with 3 command times gives 3 to each.
    data->nMaxAttackNum = data->nMaxOperateNum = row->commandtimes;
    data->nMaxSkillNum = 1;
    data->SetElementDef(row->elementdef);
    // Has to follow the base values, because the maximum is asked of the object being filled.
    data->CurrentHP = data->MaxHP();
    return data;
}

void CharacterMoreInfoMgr::ParseCharaJson(const engine::Json& content) {
    const auto read = [](int name, const Columns& columns, CharacterMoreInfo& row) {
        columns.Read("ID", row.id)
            .Read("Height", row.height)
            .Read("Weight", row.weight)
            .Read("Name", row.name)
            .Read("Birthday", row.birthday)
            .Read("BloodType", row.bloodType)
            .Read("Weapon", row.weapon)
            .Read("Interest", row.interest)
            .Read("Backstory", row.backstory);
        // The row is keyed by its name in the JSON, not by the ID column, which is merely kept as
        // a field.
        return name;
    };
    ParseKeyedRows(_infos(), RowsInContent(content, "characterinfo"), read, "修改角色详细表");
}

void RoleLevelMgr::ParseJson(const engine::Json& content) {
    const auto read = [](const Columns& columns, RoleLevelInfo& row) {
        columns.Read("RoleExp", row.roleExp).Read("QuestLimit", row.questLimit);
    };
    // The reader does not set the level itself. Its column and the field it belongs to are passed
    // along separately.
    ParseUnknownRows(_infos(), RowsInContent(content, "rolelevel"), "RoleLevel", &RoleLevelInfo::roleLevel, read);
}

}  // namespace torvi

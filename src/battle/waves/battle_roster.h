#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/character_tables.h"
#include "engine/core/ordered_map.h"

namespace torvi {

/// A monster as a stage names it.
struct Enemy {
    int id = 0;  ///< in the monster table
    std::string charaResource;
    int level = 0;
    int range = 0;
};

/// One enemy of a group. Only the server fills what this adds; a unit fights with the stats of its monster row.
struct BattleEnemy : Enemy {
    std::string uid;
    int atk = 0, def = 0, hp = 0, critLevel = 0;
    std::vector<std::string> commands;  ///< each a JSON text
    int commandTimes = 0;
    std::string elementDef;
    int activeSkill = 0, passiveSkill = 0, injury = 0, critRate = 0, critPower = 0;
};

/// Enemies that are met together, or in waves when they are too many.
struct EnemyGroupInfo {
    int teamType = 0;  ///< the formation
    std::vector<std::shared_ptr<BattleEnemy>> ememyList;
};

/// One member of the party that goes into a battle.
struct BattleUnit : UnitCharacterInfo {
    /// By team position; a unit sorts after none.
    int CompareTo(const BattleUnit* other) const;

    int teamIndex = 0;
    std::string roleid;
    int injury = 0, critRate = 0, critPower = 0;
    std::vector<std::string> commands;  ///< each a JSON text
};

/// By group number, which runs from 1.
using EnemyGroups = engine::OrderedMap<int, std::shared_ptr<EnemyGroupInfo>>;

/// Who takes part in the coming battle. A story stage and the server's quest reply both fill it.
struct BattleRoster {
    static BattleRoster& Instance() { return engine::Shared<BattleRoster>(); }

    EnemyGroups enemyGroupInfoDic;
    std::vector<std::shared_ptr<BattleUnit>> battleUnitList;
};

/// Reads a stage's enemy list. In "1_0:101_5|102_5;2_1:201_9", group 1 stands in formation 0 and holds monsters 101 and
/// 102 at level 5. A malformed text, or a gap in the group numbers, raises an error. The model names stay empty.
EnemyGroups ParseEnemyGroups(std::string_view text);

}  // namespace torvi

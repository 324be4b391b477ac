#pragma once

#include <string>

#include "data/tables/table.h"

namespace torvi {

struct BattleCommand;

/// The numbers of an attack or a skill, which are laid over the command of the same id that a model brings.
struct CommandInfo {
    std::string commandID;
    std::string commandName;
    std::string animation;
    int baseDamage = 0;
    int baseDMGRate = 0;  ///< in 1/10000 of the attack stat
    std::string damageElement;
    std::string extraEffect;  ///< a status effect's id

    // The table has no columns for these.
    std::string dmgRateBoost = "0";
    std::string extraDamage = "0";
    std::string dmgRateBoostType = "1";
};

class CommandMgr : public TableManager<std::string, CommandInfo> {
public:
    static void ParseJson(const engine::Json& rows);
};

/// A kind of enemy.
struct MonsterInfo {
    int monsterID = 0;
    std::string monsterResource;  ///< the model's name
    std::string monsterName;      ///< a string id
    std::string commandList;      ///< command ids joined by '_'
    int passiveSkill = 0;
    int monsterAtk = 0, monsterDef = 0, monsterHP = 0, monsterCritLevel = 0;
    int monsterAtkGrowth = 0, monsterDefGrowth = 0, monsterHPGrowth = 0, monsterCritLevelGrowth = 0;
    int expRate = 0, coinRate = 0;
    std::string elementDef;                   ///< values joined by '_'
    std::string normalAttack, specialAttack;  ///< read by `BattleAI`
};

class MonsterMgr : public TableManager<int, MonsterInfo> {
public:
    static Table<int, MonsterInfo>& _Infos() { return _infos(); }
    static void ParseJson(const engine::Json& rows);
};

/// The server's battle commands. Empty until an online login.
class BattlecommandMgr : public TableManager<int, BattleCommand> {
public:
    /// The row that status effects deal their damage with.
    static constexpr int kEffectDamageId = 999999;

    static void ParseJson(const engine::Json& reply);
};

/// The definition of a status effect. `FigureEffect` gives the columns their meaning.
struct ExtraEffectInfo {
    std::string effectID;
    std::string effectName;
    int effectIcon = 0;
    std::string effectDesc;
    int effectProp = 0;
    int effectDuration = 0;
    int effectTiming = 0;
    std::string effectConditionTarget;
    std::string effectCondition;
    int effectRemoveTiming = 0;
    std::string effectRemoveTarget;
    std::string effectRemoveCondition;
    int effectTarget = 0;
    int effectType = 0;
    int calculateType = 0;  ///< 0 when the effect does not stack
    std::string effectValue;
};

class ExtraeffectMgr : public TableManager<int, ExtraEffectInfo> {
public:
    /// A row whose id the table holds is dropped with a toast.
    static void PaseJson(const engine::Json& rows);
    /// For the server's copy of the table, which is expected to repeat the local rows: those are dropped in silence.
    static void MergeJson(const engine::Json& rows);
};

}  // namespace torvi

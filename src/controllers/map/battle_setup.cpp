/*
 * Turns the JSON of a battle into a roster: the characters become the party, and each entry of
 * "enemies" becomes a wave stored under its number. Flat values are read by column, while
 * commands, element defences and the active skill are handled apart because they are nested. The
 * roster is built locally and returned, so an error on the way leaves the caller's present roster
 * as it was.
 */
#include "controllers/map/battle_setup.h"

#include "data/tables/table_reader.h"

namespace torvi {
namespace {

using engine::Json;

// Serves party members and enemies alike. Each command becomes one string, in the order of the
// JSON, which is kept.
std::vector<std::string> ReadCommands(const Json& fighter) {
    std::vector<std::string> commands;
    for (const Json& command : fighter["Commands"]) commands.push_back(command.Dump());
    return commands;
}

std::shared_ptr<ActiveSkillInfo> ReadActiveSkill(const Json& json) {
    // Logged before the columns are read, so the log has the skill's data even if reading it then
    // fails.
    engine::LogInfo("{}", json.Dump());
    const auto skill = std::make_shared<ActiveSkillInfo>();
    Columns(json)
        .Read("BattleCommond", skill->battleCommond)
        .Read("DamageElement", skill->damageElement)
        .Read("ExtraDamage", skill->extraDamage)
        .Read("DMGRateBoost", skill->dMGRateBoost)
        .Read("DMGRateBoostType", skill->dMGRateBoostType)
        .Read("BaseDamage", skill->baseDamage)
        .Read("BaseDMGRate", skill->baseDMGRate)
        .Read("ExtraEffect", skill->extraEffect);
    return skill;
}

std::shared_ptr<BattleUnit> ReadUnit(const Json& json) {
    const auto unit = std::make_shared<BattleUnit>();
    Columns(json)
        .Read("Roleid", unit->roleid)
        .Read("TeamIndex", unit->teamIndex)
        .Read("ID", unit->charaid)
        .Read("Level", unit->level)
        .Read("Atk", unit->CharacterAtk)
        .Read("Def", unit->def)
        .Read("Hp", unit->hp)
        .Read("CritLevel", unit->critlevel)
        .Read("CommandTimes", unit->commandtimes)
        .Read("PassiveSkill", unit->passiveskill)
        .Read("Injury", unit->injury)
        .Read("CritRate", unit->critRate)
        .Read("CritPower", unit->critPower);
    unit->commands = ReadCommands(json);
    unit->elementdef = json["ElementDef"].Dump();
    unit->activeSkill = ReadActiveSkill(json["ActiveSkill"]);
    unit->baseSp = json["BaseSP"].AsInt();
    unit->maxSp = json["MaxSP"].AsInt();
    return unit;
}

// The JSON holds no `uid`; the caller makes it up from wave and position. The "ID" alone would not
// do, since nothing here rules out two enemies with the same one.
std::shared_ptr<BattleEnemy> ReadEnemy(const Json& json, std::string uid) {
    const auto enemy = std::make_shared<BattleEnemy>();
    enemy->uid = std::move(uid);
    Columns(json)
        .Read("ID", enemy->id)
        .Read("Level", enemy->level)
        .Read("Atk", enemy->atk)
        .Read("Def", enemy->def)
        .Read("Hp", enemy->hp)
        .Read("CritLevel", enemy->critLevel)
        .Read("PassiveSkill", enemy->passiveSkill)
        .Read("CritRate", enemy->critRate)
        .Read("CritPower", enemy->critPower);
    enemy->commands = ReadCommands(json);
    enemy->elementDef = json["ElementDef"].Dump();
    return enemy;
}

}  // namespace

BattleRoster ReadBattleRoster(const Json& battle) {
    BattleRoster roster;
    for (const Json& unit : battle["characters"]) roster.battleUnitList.push_back(ReadUnit(unit));

    const Json& waves = battle["enemies"];
    for (const std::string& key : waves.Keys()) {
        // The key carries two numbers: "2_3" is wave 2 with layout 3. The layout goes into
        // `teamType`, the number becomes the key in the roster, and further pieces are ignored.
        const std::vector<std::string> numberAndLayout = engine::Split(key, '_');
        if (numberAndLayout.size() < 2) throw engine::Error("the wave \"{}\" has no layout", key);
        const auto wave = std::make_shared<EnemyGroupInfo>();
        wave->teamType = engine::ParseInt(numberAndLayout[1]);
        for (const Json& enemy : waves[key]) {
            // The size is read before the enemy is appended, so it is the enemy's position counted
            // from 0. In the wave "2_3" the first two enemies get the uids "2_0" and "2_1".
            wave->ememyList.push_back(
                ReadEnemy(enemy, fmt::format("{}_{}", numberAndLayout[0], wave->ememyList.size())));
        }
        // The keys are parsed to integers, so waves are looked up by number and not by the text of
        // the key.
        roster.enemyGroupInfoDic.Add(engine::ParseInt(numberAndLayout[0]), wave);
    }
    return roster;
}

}  // namespace torvi

#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace torvi {

/// One attack or skill of a unit: the animation that it plays, its damage and the status effect that it carries.
struct BattleCommand {
    std::string CommandId;
    std::string CommandName;
    /// A prefix and "_Attack" with the attack's number, or "_Skill". It also names the command's effects and events.
    std::string AnimId;
    /// Pieces joined by '|', each an element, '_' and its share of the damage in 1/10000.
    std::string DamageElement;
    double ExtraDamage = 0;
    double DMGRateBoost = 0;
    /// Which of the three boost factors `DMGRateBoost` joins; none, for any other number.
    double DMGRateBoostType = 0;
    double BaseDamage = 0;
    double BaseDMGRate = 0;   ///< in 1/10000 of the attack stat
    std::string ExtraEffect;  ///< a status effect's id
    std::string TimelineRes;  ///< a skill's cinematic; "" or "0" for none
};

/// A unit's commands: the attacks in order, the skill last.
using BattleCommands = std::vector<std::shared_ptr<BattleCommand>>;

/// Reads the JSON array that a model brings. Absent keys leave their fields empty; anything malformed raises an error.
BattleCommands ParseBattleCommands(std::string_view json);

/// Lays the command table's rows with these ids, joined by '_', over the commands of the same id.
void ApplyCommandTable(const BattleCommands& commands, std::string_view commandIds);

}  // namespace torvi

/*
 * Builds a unit's commands from JSON and then lets rows of the command table replace part of their
 * values. ParseBattleCommands fills the fields through two lists that pair a key with a member,
 * one for text and one for numbers. ApplyCommandTable runs on its result and changes the shared
 * commands in place, so whoever holds one sees the new values.
 */
#include "battle/rules/battle_command.h"

#include "data/tables/battle_tables.h"
#include "engine/core/json.h"
#include "engine/core/text.h"

namespace torvi {
namespace {

// A key is read only if it is paired with a field here or in kNumbers.
constexpr std::pair<std::string_view, std::string BattleCommand::*> kTexts[] = {
    {"CommandId", &BattleCommand::CommandId},     {"CommandName", &BattleCommand::CommandName},
    {"AnimId", &BattleCommand::AnimId},           {"DamageElement", &BattleCommand::DamageElement},
    {"ExtraEffect", &BattleCommand::ExtraEffect}, {"TimelineRes", &BattleCommand::TimelineRes},
};

constexpr std::pair<std::string_view, double BattleCommand::*> kNumbers[] = {
    {"ExtraDamage", &BattleCommand::ExtraDamage},           {"DMGRateBoost", &BattleCommand::DMGRateBoost},
    {"DMGRateBoostType", &BattleCommand::DMGRateBoostType}, {"BaseDamage", &BattleCommand::BaseDamage},
    {"BaseDMGRate", &BattleCommand::BaseDMGRate},
};

// CommandId, AnimId and TimelineRes keep what the JSON gave them. Three of the numbers are text in
// the row and are parsed first.
void Overlay(BattleCommand& command, const CommandInfo& row) {
    command.DamageElement = row.damageElement;
    command.BaseDamage = row.baseDamage;
    command.BaseDMGRate = row.baseDMGRate;
    command.DMGRateBoost = engine::ParseDouble(row.dmgRateBoost);
    command.ExtraDamage = engine::ParseDouble(row.extraDamage);
    command.DMGRateBoostType = engine::ParseDouble(row.dmgRateBoostType);
    command.ExtraEffect = row.extraEffect;
    command.CommandName = row.commandName;
}

}  // namespace

BattleCommands ParseBattleCommands(std::string_view json) {
    BattleCommands commands;
    for (const engine::Json& object : engine::Json::Parse(json)) {
        if (!object.IsObject()) throw engine::Error("a battle command must be a JSON object");
        BattleCommand& command = *commands.emplace_back(std::make_shared<BattleCommand>());
        for (const auto& [key, field] : kTexts) {
            if (const engine::Json* value = object.Find(key)) command.*field = value->AsString();
        }
        for (const auto& [key, field] : kNumbers) {
            if (const engine::Json* value = object.Find(key)) command.*field = value->AsDouble();
        }
    }
    return commands;
}

void ApplyCommandTable(const BattleCommands& commands, std::string_view commandIds) {
    for (const std::string& id : engine::Split(commandIds, '_')) {
        const auto row = CommandMgr::GetInfoById(id);
        // An id without a row leaves its commands as they were.
        if (!row) continue;
        // The search goes on after a match, so commands that share an id all get the row.
        for (const auto& command : commands) {
            if (command->CommandId == row->commandID) Overlay(*command, *row);
        }
    }
}

}  // namespace torvi

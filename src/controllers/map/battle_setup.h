#pragma once

#include "battle/waves/battle_roster.h"

namespace torvi {

/// The party and the enemy waves of the "battle" object of a quest step's reply. Commands and element defences are kept
/// as JSON text, quotes and all. A malformed set-up raises an error.
BattleRoster ReadBattleRoster(const engine::Json& battle);

}  // namespace torvi

#pragma once

#include <string>

#include "engine/core/ref.h"

// The ways into and out of a story battle; `TorviUserData::Ret` is the other way out. A battle that is left without a
// victory gives the party back the HP and SP that it entered with.

namespace torvi {

class UIWindow;

/// Loads and sets up the battle of the save's current stage, and closes `from` behind the fade. When the table has no
/// such stage, it goes back to the story menu instead.
void EnterCurrentStage(const engine::Ref<UIWindow>& from);

/// Abandons the battle for the story menu. Nothing is stored.
void GiveUpStoryBattle();
/// The same for a battle that cannot be fought, with a box on the menu that names the broken file.
void AbandonStoryBattle(const std::string& brokenFile);

}  // namespace torvi

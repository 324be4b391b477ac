/*
 * Gathers the game's components into one registry by passing it to each folder's own function in
 * turn.
 */
#include "app/components.h"

namespace torvi {

void RegisterGame(engine::Registry& registry) {
    RegisterFramework(registry);
    RegisterData(registry);
    RegisterBattle(registry);
    RegisterBattleView(registry);
    RegisterStory(registry);
    RegisterOnline(registry);
    RegisterWorld(registry);
    RegisterCharacterScreens(registry);
    RegisterFeatureScreens(registry);
    RegisterHomeRoom(registry);
    RegisterDebug(registry);
}

}  // namespace torvi

#pragma once

namespace engine {
class Registry;
}

namespace torvi {

/// Makes every component of the game known to templates.
void RegisterGame(engine::Registry& registry);

// Each is defined in its folder's components.cpp.
void RegisterFramework(engine::Registry& registry);
void RegisterData(engine::Registry& registry);
void RegisterBattle(engine::Registry& registry);
void RegisterBattleView(engine::Registry& registry);
void RegisterStory(engine::Registry& registry);
void RegisterOnline(engine::Registry& registry);
void RegisterWorld(engine::Registry& registry);
void RegisterCharacterScreens(engine::Registry& registry);
void RegisterFeatureScreens(engine::Registry& registry);
void RegisterHomeRoom(engine::Registry& registry);
void RegisterDebug(engine::Registry& registry);

}  // namespace torvi

#pragma once

namespace engine {

class Registry;

/// Registers the engine's own components and kinds of asset, and starts the systems that must run from the first frame.
void StartModules(Registry& registry, bool headless);

// Each is defined in its folder's components.cpp.
void StartRender(Registry& registry);
void StartUi(Registry& registry);
void StartAnimation(Registry& registry);
void StartPhysics(Registry& registry);
void StartNavigation(Registry& registry);
void StartCinema(Registry& registry);
void StartAudio(Registry& registry, bool headless);

}  // namespace engine

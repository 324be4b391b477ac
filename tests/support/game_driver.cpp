/*
 * Registers the game's components at every engine start, and starts a scene on request.
 */
#include "support/game_driver.h"

#include "app/components.h"

namespace support {

void GameDriver::StartGame(std::string_view scene) {
    GetEngine().Start(scene);
    Step();
}

void GameDriver::Prepare(engine::Registry& registry) {
    torvi::RegisterGame(registry);
}

}  // namespace support

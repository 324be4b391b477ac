// The game in a real window, which ends at a given moment: game_window title|battle CONTENT_FOLDER DATA_FOLDER

#include <cstdlib>

#include "app/components.h"
#include "battle/field/battle_ground.h"
#include "engine/engine.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene.h"
#include "framework/windows/ui_system.h"

int main(int argc, char** argv) {
    if (argc != 4) return EXIT_FAILURE;
    const bool fights = std::string_view(argv[1]) == "battle";
    engine::Environment environment;
    environment.contentFolders = {argv[2]};
    environment.dataFolder = argv[3];

    engine::Engine game(environment, {1280, 720}, engine::WindowMode::Windowed);
    torvi::RegisterGame(engine::Shared<engine::Registry>());
    game.Start(fights ? "Demo" : "");

    // Long frames, so that the battle shows most of its effects in a few of them.
    constexpr double kFrame = 0.1;
    if (fights) {
        engine::Ref<torvi::BattleGround> battle;
        for (; !battle || !battle->playerCanOperate; game.Step(kFrame))
            battle = engine::FindComponent<torvi::BattleGround>();
        battle->switchPlayerAutoAttack(nullptr);
        while (!battle->GameFinished) game.Step(kFrame);
    } else {
        while (!torvi::UISystem::Instance().TopWindow()) game.Step(kFrame);
    }
    std::_Exit(EXIT_SUCCESS);
}

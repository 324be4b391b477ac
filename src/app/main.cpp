#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>

#include "app/components.h"
#include "engine/core/text.h"
#include "engine/engine.h"
#include "engine/scene/registry.h"

namespace {

constexpr int kLongestSide = 16384;

/// Beside the executable in a build folder; under "share" once installed.
std::filesystem::path DefaultContentFolder() {
    const std::filesystem::path home = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    return exists(home / "content") ? home / "content" : home.parent_path() / "share/torvi/content";
}

struct Options {
    std::string scene;
    std::filesystem::path content = DefaultContentFolder();
    std::filesystem::path dataFolder = engine::Environment::DefaultDataFolder("torvi");
    engine::Screen screen;
    bool editor = false;
    bool fullscreen = false;
};

engine::Screen ParseSize(const std::string& text) {
    const std::vector<std::string> sides = engine::Split(text, 'x');
    const auto side = [&sides](int index) {
        const std::optional<int> length = sides.size() == 2 ? engine::TryParseInt(sides[index]) : std::nullopt;
        if (!length || *length < 1 || *length > kLongestSide) throw CLI::ValidationError("--size", "try 1280x720");
        return *length;
    };
    return {side(0), side(1)};
}

void DeclareOptions(CLI::App& app, Options& options) {
    app.set_version_flag("--version", "torvi " TORVI_VERSION);
    app.add_option("--scene", options.scene, "Start in this scene")->type_name("NAME");
    app.add_flag("--editor", options.editor, "Switch on what the game offers developers");
    app.add_option("--content", options.content, "Read the built content from this folder")->type_name("DIR");
    app.add_option("--data-dir", options.dataFolder, "Keep saves and settings in this folder")->type_name("DIR");
    const auto setSize = [&options](const std::string& text) { options.screen = ParseSize(text); };
    app.add_option_function<std::string>("--size", setSize, "The window's size")->type_name("WxH");
    app.add_flag("--fullscreen", options.fullscreen, "Fill the screen");
}

void Play(const Options& options) {
    engine::Environment environment;
    environment.contentFolders = {options.content};
    environment.dataFolder = options.dataFolder;
    environment.inEditor = options.editor;

    engine::Engine engine(environment, options.screen,
                          options.fullscreen ? engine::WindowMode::Fullscreen : engine::WindowMode::Windowed);
    torvi::RegisterGame(engine::Shared<engine::Registry>());
    engine.Start(options.scene);
    engine.Run();
}

}  // namespace

int main(int argc, char** argv) {
    try {
        CLI::App app("Torvi, a party role-playing game", "torvi");
        Options options;
        DeclareOptions(app, options);
        CLI11_PARSE(app, argc, argv);
        Play(options);
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "torvi: %s\n", error.what());
        return EXIT_FAILURE;
    }
}

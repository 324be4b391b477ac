#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include <CLI/CLI.hpp>
#include <fcntl.h>
#include <unistd.h>

#include "app/components.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/engine.h"
#include "engine/platform/folder_lock.h"
#include "engine/platform/window.h"
#include "engine/scene/registry.h"

namespace {

constexpr int kLongestSide = 16384;
constexpr std::string_view kLogFile = "torvi.log";
constexpr std::string_view kLockFile = "torvi.lock";
constexpr const char* kLogVariable = "TORVI_LOG";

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

/// The terminal shows only warnings and errors, unless TORVI_LOG=info asks for every line.
std::string_view TerminalLogSetting() {
    const char* setting = std::getenv(kLogVariable);
    return setting ? setting : "";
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
    app.footer(
        fmt::format("The whole log goes to {} in the data folder, by default {}. The terminal shows its "
                    "warnings and errors, and with {}=info every line.",
                    kLogFile, options.dataFolder.string(), kLogVariable));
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

/// A second game on one data folder would lose the first one's saves, and take its log from it.
int RefuseSecondGame(const std::filesystem::path& dataFolder) {
    std::fprintf(
        stderr,
        "torvi: another game of Torvi is running on the data folder %s: end it first, or give this one another "
        "folder with --data-dir\n",
        dataFolder.c_str());
    engine::ShowAlert("Torvi", fmt::format("Another game of Torvi is running on the data folder\n{}\n\nEnd it first, "
                                           "or give this one another folder with --data-dir.",
                                           dataFolder.string()));
    return EXIT_FAILURE;
}

/// A standard stream that was closed would give its number to the next file opened, the lock or the log, and what is
/// meant for the terminal would be written into that file; so each closed one reads and writes nothing instead. And a
/// terminal or pipe that has gone away must not end the game at its next line: the log keeps every line all the same.
bool KeepStandardStreams() {
    for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        // The lowest free number is taken, and every lower stream is open by now.
        if (fcntl(stream, F_GETFD) < 0 && open("/dev/null", O_RDWR) != stream) return false;
    }
    std::signal(SIGPIPE, SIG_IGN);
    return true;
}

/// A terminal that is closed sends the hang-up signal, which would end the game with no last words; so it ends the game
/// in order instead, as the signal to end does. One started to take no notice of it, as by nohup, plays on.
void EndOnHangUp() {
    struct sigaction previous {};
    if (sigaction(SIGHUP, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) return;
    // Passed on as the signal to end, which the window's events turn into the game's closing.
    std::signal(SIGHUP, [](int) { std::raise(SIGTERM); });
}

}  // namespace

int main(int argc, char** argv) {
    // Without them, the lock and the log could end up written with the terminal's lines.
    if (!KeepStandardStreams()) {
        std::fprintf(stderr, "torvi: cannot open /dev/null in place of a closed standard stream: %s\n",
                     std::strerror(errno));
        return EXIT_FAILURE;
    }
    EndOnHangUp();
    // Outside the attempt, so that the log keeps the line that ends it, and the folder stays held until then.
    std::optional<engine::FolderLock> lock;
    std::optional<engine::LogFile> log;
    try {
        CLI::App app("Torvi, a party role-playing game", "torvi");
        Options options;
        DeclareOptions(app, options);
        try {
            app.parse(argc, argv);
        } catch (const CLI::ParseError& error) {
            errno = 0;
            const int status = app.exit(error);
            // The help or the version that cannot be written, as to a full disk, must not pass for shown; a reader that
            // has gone, as `head` does, only did not want the rest. The reason is taken where the write failed.
            int reason = std::ferror(stdout) ? errno : 0;
            if (std::fflush(stdout) != 0 && reason == 0) reason = errno;
            if (std::ferror(stdout) && reason != EPIPE) {
                throw std::system_error(reason != 0 ? reason : EIO, std::generic_category(),
                                        "cannot write to the standard output");
            }
            return status;
        }
        // Before anything opens the log or the store.
        if (lock.emplace(options.dataFolder / kLockFile).HeldElsewhere()) return RefuseSecondGame(options.dataFolder);
        const std::string_view shown = TerminalLogSetting();
        log.emplace(options.dataFolder / kLogFile,
                    shown == "info" ? engine::LogLevel::Info : engine::LogLevel::Warning);
        if (!shown.empty() && shown != "info") engine::LogWarning("{} takes only info, not {}", kLogVariable, shown);
        if (!lock->Note().empty()) engine::LogWarning("{}", lock->Note());
        Play(options);
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        // One line, however much of a file or a reply the error quotes.
        const std::string line = engine::Excerpt(fmt::format("torvi: {}", error.what()), engine::kMostLogLine);
        std::fprintf(stderr, "%s\n", line.c_str());
        if (log) log->Keep(line);
        return EXIT_FAILURE;
    }
}

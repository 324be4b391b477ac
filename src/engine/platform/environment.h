#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// What a run is given from outside. The defaults are the machine's own; tests pin them to repeat a run exactly.
struct Environment {
    /// The folder for saves and caches that the XDG rules give an application of that name.
    static std::filesystem::path DefaultDataFolder(const std::string& application);
    /// The language of the user's locale: "Chinese", "Japanese", "English", or "Unknown" for any other.
    static std::string DetectLanguage();

    std::chrono::system_clock::time_point WallClock() const;
    /// How far local time is ahead of UTC at that instant.
    std::chrono::seconds UtcOffsetAt(std::chrono::sys_seconds instant) const;

    /// Searched in order.
    std::vector<std::filesystem::path> contentFolders;
    std::filesystem::path dataFolder;
    std::string systemLanguage = DetectLanguage();
    /// What the game calls running in the editor.
    bool inEditor = false;

    /// When set, the wall clock starts here and moves with the engine's real time.
    std::optional<std::chrono::system_clock::time_point> wallClockStart;
    std::optional<std::chrono::seconds> utcOffset;
    std::optional<std::uint64_t> randomSeed;
};

/// The screen as the game sees it, with or without a window.
struct Screen {
    int width = 1280;
    int height = 720;
    /// Keeps the display from going to sleep.
    bool neverSleep = false;
};

}  // namespace engine

#include "engine/platform/environment.h"

#include <cstdlib>
#include <ctime>

#include "engine/core/clock.h"

namespace engine {
namespace {

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace

std::filesystem::path Environment::DefaultDataFolder(const std::string& application) {
    const std::filesystem::path configured = Variable("XDG_DATA_HOME");
    if (configured.is_absolute()) return configured / application;
    return std::filesystem::path(Variable("HOME")) / ".local/share" / application;
}

std::string Environment::DetectLanguage() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const std::string locale = Variable(name);
        if (locale.empty()) continue;
        if (locale.starts_with("zh")) return "Chinese";
        if (locale.starts_with("ja")) return "Japanese";
        const bool plain = locale == "C" || locale.starts_with("C.") || locale == "POSIX";
        return plain || locale.starts_with("en") ? "English" : "Unknown";
    }
    return "English";
}

std::chrono::system_clock::time_point Environment::WallClock() const {
    if (!wallClockStart) return std::chrono::system_clock::now();
    const std::chrono::duration<double> elapsed(Time().ExactReal());
    return *wallClockStart + std::chrono::round<std::chrono::microseconds>(elapsed);
}

std::chrono::seconds Environment::UtcOffsetAt(std::chrono::sys_seconds instant) const {
    if (utcOffset) return *utcOffset;
    const auto time = static_cast<std::time_t>(instant.time_since_epoch().count());
    std::tm local{};
    tzset();
    return std::chrono::seconds(localtime_r(&time, &local) ? local.tm_gmtoff : 0);
}

}  // namespace engine

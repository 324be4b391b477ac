#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string_view>
#include <utility>

#include <fmt/core.h>

namespace engine {

enum class LogLevel { Info, Warning, Error };

/// The most bytes of a line that the log keeps. A longer one, which only a value from a file or a peer quoted whole can
/// make, is cut there and ends in "… (N bytes)".
inline constexpr std::size_t kMostLogLine = 4096;

/// Writes one line to the engine's log: the standard error stream, unless a `LogFile` or a `LogCapture` exists. Safe on
/// any thread. A line over `kMostLogLine` bytes is cut.
void WriteLog(LogLevel level, std::string_view text);

template <class... Args>
void LogInfo(fmt::format_string<Args...> format, Args&&... args) {
    WriteLog(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void LogWarning(fmt::format_string<Args...> format, Args&&... args) {
    WriteLog(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
}

template <class... Args>
void LogError(fmt::format_string<Args...> format, Args&&... args) {
    WriteLog(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
}

/// Sends the log to a function for as long as it lives. The function is called under the log's lock and must not log.
class LogCapture {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    explicit LogCapture(Sink sink);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

private:
    Sink previous_;
};

/// Keeps the whole log in a file for as long as it lives, and shows on the standard error stream only the lines of
/// `shown` and above, so that tables and traces do not bury what a player needs to read. The file of the run before
/// stays beside it, as "<stem>.previous<extension>". The file is always a new one of its own making: a link in either
/// place is moved as it is, never written through, and a folder in the way is set aside and told of. A `LogCapture`
/// made later takes the log from it.
class LogFile {
public:
    LogFile(const std::filesystem::path& path, LogLevel shown);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    /// Writes a line to the file alone, as it stands, for what the caller shows on the terminal in its own way.
    void Keep(std::string_view line);

private:
    void Write(LogLevel level, std::string_view text);
    /// Writes a whole line to the file, or nothing of it.
    void Put(std::string_view line);

    std::FILE* file_ = nullptr;
    std::filesystem::path path_;
    /// Whether a line that the file did not take, as on a full disk, has been told of.
    bool lossTold_ = false;
    LogLevel shown_;
    LogCapture capture_;
};

}  // namespace engine

#include "engine/core/log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <system_error>

namespace engine {
namespace {

// The log belongs to the process, not to an engine: it must work before start-up and on other threads.
std::mutex logMutex;
LogCapture::Sink logSink;
// The file of the log that is kept, and whether a line that it did not take, as on a full disk, has been told of.
std::filesystem::path keptPath;
bool lossTold = false;

std::string_view PrefixOf(LogLevel level) {
    switch (level) {
        case LogLevel::Warning: return "warning: ";
        case LogLevel::Error: return "error: ";
        case LogLevel::Info: break;
    }
    return "";
}

void WriteLine(std::FILE* stream, LogLevel level, std::string_view text) {
    const std::string line = fmt::format("{}{}\n", PrefixOf(level), text);
    std::fwrite(line.data(), 1, line.size(), stream);
}

}  // namespace

void WriteLog(LogLevel level, std::string_view text) {
    const std::lock_guard lock(logMutex);
    if (logSink) return logSink(level, text);
    WriteLine(stderr, level, text);
}

LogCapture::LogCapture(Sink sink) {
    const std::lock_guard lock(logMutex);
    previous_ = std::exchange(logSink, std::move(sink));
}

LogCapture::~LogCapture() {
    const std::lock_guard lock(logMutex);
    logSink = std::move(previous_);
}

LogFile::LogFile(const std::filesystem::path& path, LogLevel shown)
    : shown_(shown), capture_([this](LogLevel level, std::string_view text) { Write(level, text); }) {
    std::error_code ignored;
    create_directories(path.parent_path(), ignored);
    std::filesystem::path previous = path;
    previous.replace_extension(".previous" + path.extension().string());
    rename(path, previous, ignored);
    // Not inherited, so that a program that the game starts, such as a browser, does not keep the file open after it.
    std::FILE* file = std::fopen(path.c_str(), "we");
    const int reason = errno;
    if (file) {
        // A line at a time, so that the file holds the last words of a run that crashed.
        std::setvbuf(file, nullptr, _IOLBF, 0);
        const std::lock_guard lock(logMutex);
        file_ = file;
        keptPath = path;
        lossTold = false;
    } else {
        LogWarning("the log cannot be kept in {}, so only what is shown here remains: {}", path.string(),
                   std::strerror(reason));
    }
}

LogFile::~LogFile() {
    const std::lock_guard lock(logMutex);
    if (file_) std::fclose(std::exchange(file_, nullptr));
}

void LogFile::Keep(std::string_view line) {
    const std::lock_guard lock(logMutex);
    if (file_) fmt::print(file_, "{}\n", line);
}

void LogFile::Write(LogLevel level, std::string_view text) {
    if (file_) {
        WriteLine(file_, level, text);
        if (std::ferror(file_)) {
            const int reason = errno;
            // Each line is tried again, so that the file goes on once there is room; the loss is told only once.
            std::clearerr(file_);
            if (!std::exchange(lossTold, true)) {
                WriteLine(stderr, LogLevel::Warning,
                          fmt::format("lines of the log are lost, since {} cannot be written: {}", keptPath.string(),
                                      std::strerror(reason)));
            }
        }
    }
    if (level >= shown_) WriteLine(stderr, level, text);
}

}  // namespace engine

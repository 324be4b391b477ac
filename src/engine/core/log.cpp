#include "engine/core/log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <system_error>

#include <unistd.h>

namespace engine {
namespace {

// The log belongs to the process, not to an engine: it must work before start-up and on other threads.
std::mutex logMutex;
LogCapture::Sink logSink;

std::string_view PrefixOf(LogLevel level) {
    switch (level) {
        case LogLevel::Warning: return "warning: ";
        case LogLevel::Error: return "error: ";
        case LogLevel::Info: break;
    }
    return "";
}

std::string LineOf(LogLevel level, std::string_view text) {
    return fmt::format("{}{}\n", PrefixOf(level), text);
}

void WriteLine(std::FILE* stream, LogLevel level, std::string_view text) {
    const std::string line = LineOf(level, text);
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
        path_ = path;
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
    Put(fmt::format("{}\n", line));
}

void LogFile::Write(LogLevel level, std::string_view text) {
    Put(LineOf(level, text));
    if (level >= shown_) WriteLine(stderr, level, text);
}

void LogFile::Put(std::string_view line) {
    if (!file_) return;
    // Nothing waits in the stream's buffer between lines, so this is where the file ends.
    const off_t start = ftello(file_);
    const bool written = std::fwrite(line.data(), 1, line.size(), file_) == line.size() && std::fflush(file_) == 0;
    if (written && !std::ferror(file_)) return;
    const int reason = errno;
    std::clearerr(file_);
    // What went in of the line is cut off, so that the next line that fits starts on a line of its own. Each line is
    // tried again, so that the file goes on once there is room; the loss is told only once.
    if (start >= 0 && ftruncate(fileno(file_), start) == 0) fseeko(file_, start, SEEK_SET);
    if (!std::exchange(lossTold_, true)) {
        WriteLine(stderr, LogLevel::Warning,
                  fmt::format("lines of the log are lost, since {} cannot be written: {}", path_.string(),
                              std::strerror(reason)));
    }
}

}  // namespace engine

#include "engine/core/log.h"

#include <cstdio>
#include <mutex>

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

}  // namespace

void WriteLog(LogLevel level, std::string_view text) {
    const std::lock_guard lock(logMutex);
    if (logSink) return logSink(level, text);
    const std::string line = fmt::format("{}{}\n", PrefixOf(level), text);
    std::fwrite(line.data(), 1, line.size(), stderr);
}

LogCapture::LogCapture(Sink sink) {
    const std::lock_guard lock(logMutex);
    previous_ = std::exchange(logSink, std::move(sink));
}

LogCapture::~LogCapture() {
    const std::lock_guard lock(logMutex);
    logSink = std::move(previous_);
}

}  // namespace engine

#include "engine/core/log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/files.h"
#include "engine/core/text.h"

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

/// `path` with ".previous" before its extension.
std::filesystem::path PreviousOf(const std::filesystem::path& path) {
    std::filesystem::path previous = path;
    return previous.replace_extension(".previous" + path.extension().string());
}

/// Sets aside what stands at `file`, and says so in `notes`; false, with the reason in `errno`, when it cannot be.
bool SetAsideInTheWay(const std::filesystem::path& file, std::string_view what, std::vector<std::string>& notes) {
    std::error_code error;
    const std::optional<std::filesystem::path> aside = TrySetAside(file, error);
    if (!aside) {
        errno = error.value();
        return false;
    }
    notes.push_back(fmt::format("{} {}, so it is kept as {}", file.string(), what, aside->string()));
    return true;
}

/// Turns the last run's log over to its previous name, and opens a new one of its own making: what stood in either
/// place, a link above all, is moved as it is, never written through, followed or waited on. The descriptor, or -1
/// with the reason in `errno`.
int OpenNewLog(const std::filesystem::path& path, std::vector<std::string>& notes) {
    std::error_code ignored;
    create_directories(path.parent_path(), ignored);
    const std::filesystem::path previous = PreviousOf(path);
    // A rename replaces a file or a link in the previous log's place; only a folder there can stop it.
    if (rename(path.c_str(), previous.c_str()) != 0 && errno != ENOENT &&
        is_directory(symlink_status(previous, ignored))) {
        if (SetAsideInTheWay(previous, "is a folder", notes)) rename(path.c_str(), previous.c_str());
    }
    constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY;
    constexpr mode_t kMode = S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH;
    int descriptor = open(path.c_str(), kFlags, kMode);
    // What could not be turned over, as a folder where the previous log is a file.
    if (descriptor < 0 && errno == EEXIST &&
        SetAsideInTheWay(path, fmt::format("cannot be turned over to {}", previous.filename().string()), notes)) {
        descriptor = open(path.c_str(), kFlags, kMode);
    }
    return descriptor;
}

}  // namespace

void WriteLog(LogLevel level, std::string_view text) {
    // Cut before the lock, so that a reply of megabytes costs no other thread a wait.
    const std::string cut = text.size() > kMostLogLine ? Excerpt(text, kMostLogLine) : std::string();
    if (!cut.empty()) text = cut;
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
    std::vector<std::string> notes;
    // Not inherited, so that a program that the game starts, such as a browser, does not keep the file open after it.
    const int descriptor = OpenNewLog(path, notes);
    std::FILE* file = descriptor >= 0 ? fdopen(descriptor, "we") : nullptr;
    const int reason = errno;
    if (file) {
        // A line at a time, so that the file holds the last words of a run that crashed.
        std::setvbuf(file, nullptr, _IOLBF, 0);
        const std::lock_guard lock(logMutex);
        file_ = file;
        path_ = path;
    } else {
        if (descriptor >= 0) close(descriptor);
        LogWarning("the log cannot be kept in {}, so only what is shown here remains: {}", path.string(),
                   std::strerror(reason));
    }
    for (const std::string& note : notes) LogWarning("{}", note);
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

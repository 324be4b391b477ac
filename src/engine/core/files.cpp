#include "engine/core/files.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/error.h"

namespace engine {

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::error_code unreadable;
    return ReadFile(file, unreadable);
}

std::optional<std::string> ReadFile(const std::filesystem::path& file, std::error_code& error) {
    error.clear();
    const int descriptor = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        error.assign(errno, std::generic_category());
        return std::nullopt;
    }
    std::string bytes;
    struct stat status {};
    if (fstat(descriptor, &status) != 0) {
        error.assign(errno, std::generic_category());
    } else if (S_ISDIR(status.st_mode)) {
        error = std::make_error_code(std::errc::is_a_directory);
    } else {
        // To the end, even where the size that the system gives is none, as for its own files.
        bytes.resize(static_cast<std::size_t>(status.st_size) + 1);
        std::size_t read = 0;
        while (true) {
            if (read == bytes.size()) bytes.resize(2 * bytes.size());
            const ssize_t count = ::read(descriptor, bytes.data() + read, bytes.size() - read);
            if (count < 0 && errno == EINTR) continue;
            if (count < 0) error.assign(errno, std::generic_category());
            if (count <= 0) break;
            read += static_cast<std::size_t>(count);
        }
        bytes.resize(read);
    }
    close(descriptor);
    if (error) return std::nullopt;
    return bytes;
}

void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    // The draft's name is the writer's own, so that two processes or threads saving one file never share a draft; the
    // rename makes whichever finishes last the whole file.
    static std::atomic<unsigned> drafts{0};
    const std::filesystem::path draft = std::filesystem::path(file) += fmt::format(".{}-{}.new", getpid(), ++drafts);
    std::ofstream stream(draft, std::ios::binary);
    stream.write(bytes.data(), std::ssize(bytes));
    stream.close();
    if (stream) std::filesystem::rename(draft, file, error);
    if (!stream || error) {
        std::filesystem::remove(draft, error);
        throw Error("cannot write {}", file.string());
    }
}

std::optional<std::filesystem::path> TrySetAside(const std::filesystem::path& file, std::error_code& error) {
    std::filesystem::path aside;
    for (int number = 1; aside.empty() || std::filesystem::exists(aside, error); ++number) {
        aside = std::filesystem::path(file) += fmt::format(".unreadable-{}", number);
    }
    std::filesystem::rename(file, aside, error);
    if (error) return std::nullopt;
    return aside;
}

std::filesystem::path SetAside(const std::filesystem::path& file) {
    std::error_code error;
    std::optional<std::filesystem::path> aside = TrySetAside(file, error);
    if (!aside) throw FatalError(fmt::format("cannot set {} aside: {}", file.string(), error.message()));
    return std::move(*aside);
}

// Asked for every asset that is loaded, found or not, so it makes nothing but the result.
std::optional<std::string> SafeRelativePath(std::string_view path) {
    std::string result(path);
    std::ranges::replace(result, '\\', '/');
    if (result.find('\0') != result.npos) return std::nullopt;
    for (std::string_view rest = result;;) {
        const std::size_t end = rest.find('/');
        const std::string_view step = rest.substr(0, end);
        if (step.empty() || step == "." || step == "..") return std::nullopt;
        if (end == rest.npos) return result;
        rest.remove_prefix(end + 1);
    }
}

}  // namespace engine

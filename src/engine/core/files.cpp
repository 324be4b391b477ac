#include "engine/core/files.h"

#include <algorithm>
#include <atomic>
#include <fstream>

#include <unistd.h>

#include "engine/core/error.h"

namespace engine {

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(size), '\0');
    std::ifstream stream(file, std::ios::binary);
    if (!stream.read(bytes.data(), std::ssize(bytes))) return std::nullopt;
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

#include "engine/core/files.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/error.h"

namespace engine {

const std::error_category& FileErrorCategory() {
    static const struct : std::error_category {
        const char* name() const noexcept override { return "file"; }
        std::string message(int value) const override {
            switch (static_cast<FileError>(value)) {
                case FileError::kNotRegular: return "it is not a regular file";
                case FileError::kTooLarge: return "it is larger than its kind allows";
                case FileError::kLink: return "it is a link";
            }
            return "unknown";
        }
    } category;
    return category;
}

std::string DescribeFileError(const std::error_code& error) {
    return error == std::errc::is_a_directory ? "it is a folder" : error.message();
}

bool RefusedForWhatItIs(const std::error_code& error) {
    return error == std::errc::is_a_directory || error.category() == FileErrorCategory();
}

std::optional<std::string> ReadFile(const std::filesystem::path& file, ReadLimits limits) {
    std::error_code unreadable;
    return ReadFile(file, unreadable, limits);
}

int OpenRegularFile(const std::filesystem::path& file, int flags, bool followLinks, std::error_code& error,
                    std::uint64_t* size) {
    error.clear();
    // Non-blocking, so that a FIFO without a writer is opened at once and then refused for what it is.
    const int descriptor = open(
        file.c_str(), flags | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | (followLinks ? 0 : O_NOFOLLOW), S_IRUSR | S_IWUSR);
    if (descriptor < 0) {
        // A socket cannot be opened at all.
        if (errno == ENXIO)
            error = FileError::kNotRegular;
        else if (errno == ELOOP && !followLinks)
            error = FileError::kLink;
        else
            error.assign(errno, std::generic_category());
        return -1;
    }
    struct stat status {};
    if (fstat(descriptor, &status) != 0) {
        error.assign(errno, std::generic_category());
    } else if (S_ISDIR(status.st_mode)) {
        error = std::make_error_code(std::errc::is_a_directory);
    } else if (!S_ISREG(status.st_mode)) {
        error = FileError::kNotRegular;
    } else {
        if (size) *size = static_cast<std::uint64_t>(status.st_size);
        return descriptor;
    }
    close(descriptor);
    return -1;
}

std::optional<std::string> ReadFile(const std::filesystem::path& file, std::error_code& error, ReadLimits limits) {
    std::uint64_t size = 0;
    const int descriptor = OpenRegularFile(file, O_RDONLY, limits.followLinks, error, &size);
    if (descriptor < 0) return std::nullopt;
    std::string bytes;
    if (size > limits.most) {
        error = FileError::kTooLarge;
    } else {
        // To the end, even where the size that the system gives is none, as for its own files, but never past the
        // limit.
        const auto most = static_cast<std::size_t>(limits.most);
        bytes.resize(std::min(static_cast<std::size_t>(size), most) + 1);
        std::size_t read = 0;
        while (true) {
            if (read == bytes.size()) {
                if (read > most) {
                    error = FileError::kTooLarge;
                    break;
                }
                bytes.resize(std::min(2 * bytes.size(), most + 1));
            }
            const ssize_t count = ::read(descriptor, bytes.data() + read, bytes.size() - read);
            if (count < 0 && errno == EINTR) continue;
            if (count < 0) error.assign(errno, std::generic_category());
            if (count <= 0) break;
            read += static_cast<std::size_t>(count);
        }
        if (read > most) error = FileError::kTooLarge;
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
    // rename makes whichever finishes last the whole file. It is always a file of its own making: a name that is taken,
    // by a draft that a crash left or by a link, a FIFO or a folder planted there, is passed over, never written
    // through, waited on or removed.
    static std::atomic<unsigned> drafts{0};
    constexpr int kDraftNames = 100;
    std::filesystem::path draft;
    int descriptor = -1;
    for (int tried = 0; descriptor < 0 && tried < kDraftNames; ++tried) {
        draft = std::filesystem::path(file) += fmt::format(".{}-{}.new", getpid(), ++drafts);
        descriptor = open(draft.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (descriptor < 0 && errno != EEXIST) break;
    }
    bool written = descriptor >= 0;
    int reason = written ? 0 : errno;
    for (std::string_view rest = bytes; written && !rest.empty();) {
        const ssize_t count = write(descriptor, rest.data(), rest.size());
        if (count < 0 && errno == EINTR) continue;
        written = count > 0;
        if (written)
            rest.remove_prefix(static_cast<std::size_t>(count));
        else
            reason = count < 0 ? errno : EIO;
    }
    if (descriptor >= 0 && close(descriptor) != 0 && written) {
        written = false;
        reason = errno;
    }
    if (written) std::filesystem::rename(draft, file, error);
    if (!written || error) {
        const std::string why = error ? error.message() : std::strerror(reason);
        if (descriptor >= 0) std::filesystem::remove(draft, error);
        throw Error("cannot write {}: {}", file.string(), why);
    }
}

std::optional<std::filesystem::path> TrySetAside(const std::filesystem::path& file, std::error_code& error) {
    error.clear();
    for (int number = 1;; ++number) {
        std::filesystem::path aside = std::filesystem::path(file) += fmt::format(".unreadable-{}", number);
        // Never onto a name that is taken, not even by a link that leads nowhere: what was set aside before stays.
        if (renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) return aside;
        if (errno == EINVAL) {
            // A file system that cannot rename without replacing: the name is looked at first.
            struct stat taken {};
            if (lstat(aside.c_str(), &taken) == 0) continue;
            if (errno == ENOENT && rename(file.c_str(), aside.c_str()) == 0) return aside;
        }
        if (errno != EEXIST) {
            error.assign(errno, std::generic_category());
            return std::nullopt;
        }
    }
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

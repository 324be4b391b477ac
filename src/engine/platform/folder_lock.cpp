#include "engine/platform/folder_lock.h"

#include <cerrno>
#include <optional>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/files.h"

namespace engine {
namespace {

/// Opened so as not to be inherited, so that a program that the game starts, such as a browser, cannot hold the folder
/// after it; and as the folder's own file only, so that no link leads the lock, or a file it makes, out of the folder.
/// -1, with the reason in `error`, for anything but a regular file.
int OpenLockFile(const std::filesystem::path& file, std::error_code& error) {
    constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
    int descriptor = open(file.c_str(), O_RDWR | O_CREAT | kFlags, S_IRUSR | S_IWUSR);
    // A lock file that was made while the folder could be written still keeps two games apart.
    if (descriptor < 0 && errno != ELOOP) descriptor = open(file.c_str(), O_RDONLY | kFlags);
    error.clear();
    struct stat status {};
    if (descriptor < 0) {
        error = errno == ELOOP ? make_error_code(FileError::kLink) : std::error_code(errno, std::generic_category());
        if (errno == ENXIO) error = FileError::kNotRegular;
    } else if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        error = S_ISDIR(status.st_mode) ? std::make_error_code(std::errc::is_a_directory)
                                        : make_error_code(FileError::kNotRegular);
        close(std::exchange(descriptor, -1));
    }
    return descriptor;
}

}  // namespace

FolderLock::FolderLock(const std::filesystem::path& file) {
    std::error_code unwritable;
    std::filesystem::create_directories(file.parent_path(), unwritable);
    // Every game locks the folder itself, whoever owns the lock file in it, so that any two games on one folder meet
    // there; the file's lock is kept as well, for a game that knows only that one.
    descriptors_[0] = open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    Lock(descriptors_[0]);
    // A second game leaves the folder's files as they are.
    if (heldElsewhere_) return;
    std::error_code error;
    descriptors_[1] = OpenLockFile(file, error);
    if (RefusedForWhatItIs(error) && descriptors_[0] >= 0) {
        // With the folder held, nothing else uses what stands in the file's place.
        const std::optional<std::filesystem::path> aside = TrySetAside(file, unwritable);
        note_ = fmt::format("cannot lock {}: {}, so {}", file.string(), DescribeFileError(error),
                            aside ? fmt::format("it is kept as {}", aside->string())
                                  : "the folder's own lock alone keeps a second game off it");
        if (aside) descriptors_[1] = OpenLockFile(file, error);
    }
    Lock(descriptors_[1]);
}

FolderLock::~FolderLock() {
    for (const int descriptor : descriptors_) {
        if (descriptor >= 0) close(descriptor);
    }
}

void FolderLock::Lock(int descriptor) {
    if (descriptor < 0) return;
    while (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        heldElsewhere_ = heldElsewhere_ || errno == EWOULDBLOCK;
        break;
    }
}

}  // namespace engine

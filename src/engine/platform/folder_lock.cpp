#include "engine/platform/folder_lock.h"

#include <cerrno>
#include <optional>
#include <system_error>

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/file.h>
#include <unistd.h>

#include "engine/core/files.h"

namespace engine {
namespace {

/// Opened as the folder's own file only, so that no link leads the lock, or a file it makes, out of the folder. -1,
/// with the reason in `error`, for anything but a regular file.
int OpenLockFile(const std::filesystem::path& file, std::error_code& error) {
    const int descriptor = OpenRegularFile(file, O_RDWR | O_CREAT, false, error);
    // A lock file that was made while the folder could be written still keeps two games apart.
    if (descriptor < 0 && !RefusedForWhatItIs(error)) return OpenRegularFile(file, O_RDONLY, false, error);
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
    if (RefusedForWhatItIs(error)) {
        // Nothing else uses what stands in the file's place: not a game, which would have locked a file there.
        const std::optional<std::filesystem::path> aside = TrySetAside(file, unwritable);
        const bool folderHeld = descriptors_[0] >= 0;
        note_ = fmt::format("cannot lock {}: {}, so {}", file.string(), DescribeFileError(error),
                            aside        ? fmt::format("it is kept as {}", aside->string())
                            : folderHeld ? std::string("the folder's own lock alone keeps a second game off it")
                                         : std::string("nothing keeps a second game off the folder"));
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

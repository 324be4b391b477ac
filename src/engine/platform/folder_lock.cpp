#include "engine/platform/folder_lock.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace engine {
namespace {

/// Opened so as not to be inherited, so that a program that the game starts, such as a browser, cannot hold the folder
/// after it.
int OpenLockFile(const std::filesystem::path& file) {
    const int descriptor = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
    // A lock file that was made while the folder could be written still keeps two games apart.
    return descriptor >= 0 ? descriptor : open(file.c_str(), O_RDONLY | O_CLOEXEC);
}

}  // namespace

FolderLock::FolderLock(const std::filesystem::path& file) {
    std::error_code unwritable;
    std::filesystem::create_directories(file.parent_path(), unwritable);
    // Every game locks the folder itself, whoever owns the lock file in it, so that any two games on one folder meet
    // there; the file's lock is kept as well, for a game that knows only that one.
    descriptors_[0] = open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    descriptors_[1] = OpenLockFile(file);
    for (const int descriptor : descriptors_) {
        if (descriptor < 0) continue;
        while (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
            if (errno == EINTR) continue;
            heldElsewhere_ = heldElsewhere_ || errno == EWOULDBLOCK;
            break;
        }
    }
}

FolderLock::~FolderLock() {
    for (const int descriptor : descriptors_) {
        if (descriptor >= 0) close(descriptor);
    }
}

}  // namespace engine

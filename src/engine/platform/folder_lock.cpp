#include "engine/platform/folder_lock.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace engine {

FolderLock::FolderLock(const std::filesystem::path& file) {
    std::error_code unwritable;
    std::filesystem::create_directories(file.parent_path(), unwritable);
    // Not inherited, so that a program that the game starts, such as a browser, cannot hold the folder after it.
    descriptor_ = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
    // A lock file that was made while the folder could be written still keeps two games apart.
    if (descriptor_ < 0) descriptor_ = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    // One that this user may not open, as another user's, leaves the folder itself to lock, which keeps two games of
    // this user apart all the same.
    if (descriptor_ < 0 && errno == EACCES)
        descriptor_ = open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor_ < 0) return;
    while (flock(descriptor_, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        heldElsewhere_ = errno == EWOULDBLOCK;
        break;
    }
}

FolderLock::~FolderLock() {
    if (descriptor_ >= 0) close(descriptor_);
}

}  // namespace engine

#pragma once

#include <filesystem>

namespace engine {

/// Keeps a second process off a data folder while one uses it, as two on one store would lose each other's changes. The
/// lock is the system's, on the folder and on a file in it, so it ends with its process however that ends.
class FolderLock {
public:
    /// Takes the lock on the folder of `file` and on `file`, making them when they are missing. Where the file cannot
    /// be made, as in a folder that cannot be written, no other process can write there either. Where it is there but
    /// may not be opened, as another user's, the folder's lock alone keeps two games apart.
    explicit FolderLock(const std::filesystem::path& file);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    /// True when another process holds the lock.
    bool HeldElsewhere() const { return heldElsewhere_; }

private:
    int descriptors_[2] = {-1, -1};
    bool heldElsewhere_ = false;
};

}  // namespace engine

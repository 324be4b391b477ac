#pragma once

#include <filesystem>
#include <string>

namespace engine {

/// Keeps a second process off a data folder while one uses it, as two on one store would lose each other's changes. The
/// lock is the system's, on the folder and on a file in it, so it ends with its process however that ends.
class FolderLock {
public:
    /// Takes the lock on the folder of `file` and on `file`, making them when they are missing. Where the file cannot
    /// be made, as in a folder that cannot be written, no other process can write there either. Where it is there but
    /// may not be opened, as another user's, the folder's lock alone keeps two games apart. Anything but a regular file
    /// in the file's place, as a link, is never followed: it is set aside, and a lock file made anew.
    explicit FolderLock(const std::filesystem::path& file);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    /// True when another process holds the lock.
    bool HeldElsewhere() const { return heldElsewhere_; }
    /// What stood in the lock file's place and what became of it, for the log once that is open; empty when nothing
    /// did.
    const std::string& Note() const { return note_; }

private:
    void Lock(int descriptor);

    int descriptors_[2] = {-1, -1};
    std::string note_;
    bool heldElsewhere_ = false;
};

}  // namespace engine

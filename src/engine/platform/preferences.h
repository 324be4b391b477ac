#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "engine/core/shared.h"
#include "engine/core/system.h"

struct sqlite3;

namespace engine {

class StoreBytes;
enum class StoreAccess;

/// Why the preferences cannot be saved now.
enum class StoreProblem {
    DiskFull,
    NotWritable,   ///< the folder cannot be written, or writing failed for another reason
    ReadOnlyDisk,  ///< the file system that holds the folder is mounted read-only
    ReadOnlyFile,  ///< the file itself may not be written, though its folder may
    PathTooLong,   ///< the folder's path is longer than the system opens, so nothing is ever kept there
    NotReadable,   ///< the file cannot be read, so what it holds is never written over in this run
};

/// The values that outlast a run, kept in the data folder. Changes are committed together at the end of the frame, so
/// a process that is killed leaves all of a frame's changes or none.
///
/// A file that SQLite finds damaged is set aside and started afresh, and the damage reported, as is anything in the
/// place of the file or of the files beside it that is not a regular file: it is never followed nor waited on. A file
/// that is only out of reach (a full disk, a permission, a read-only folder, an input or output error) is left exactly
/// as it is: the game reads what it can, keeps its changes in memory and tries again with each save, and the store is
/// unavailable. A file that could not be read at all is read again by the next save; what it then holds is kept, and
/// this run never writes those keys.
class Preferences : public System {
public:
    Preferences();
    /// A store whose file is `image`, a copy in memory, which it reads with the same checks as the file in the data
    /// folder and which only its saves change. Damage starts the copy afresh, as there is nowhere to set it aside.
    explicit Preferences(std::string image);
    ~Preferences() override;

    /// A key that is absent, or holds another type, gives the fallback.
    std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0) const;
    std::string GetString(std::string_view key, std::string fallback = {}) const;
    bool Has(std::string_view key) const { return values_.contains(key); }

    void SetInt(std::string_view key, std::int32_t value) { Set(key, value); }
    void SetFloat(std::string_view key, float value) { Set(key, value); }
    void SetString(std::string_view key, std::string value) { Set(key, std::move(value)); }
    void Delete(std::string_view key);
    void DeleteAll();

    /// Commits now. A failure gives false and makes the store unavailable, and is reported when it holds a change not
    /// reported before; the changes are kept, and tried again with the next save, even one that changes nothing.
    bool Save();

    /// Set while the store cannot be written; cleared by the next commit that succeeds.
    std::optional<StoreProblem> Problem() const { return problem_; }
    /// The problem once as the store becomes unavailable, and once for each save that fails with changes that no
    /// earlier report covered, so that the player is told of each loss once.
    std::optional<StoreProblem> TakeProblemReport() { return std::exchange(problemToTell_, std::nullopt); }
    const std::filesystem::path& File() const { return file_; }
    /// The bytes of a store made from a copy in memory, as its last save left them.
    const std::string& Image() const;
    /// Tells of a save that failed beside the store, as of a secret for lack of the key that seals it.
    void ReportFailedSave(StoreProblem problem) { problemToTell_ = problem; }

    /// Says that the store, or something kept in it or beside it, was found damaged and started afresh.
    void ReportDamage() { damaged_ = true; }
    /// True once after damage was reported, so that the player is told of it once.
    bool TakeDamageReport() { return std::exchange(damaged_, false); }

private:
    using Value = std::variant<std::int32_t, float, std::string>;

    void OnFrameEnd() override;
    template <class T>
    T Get(std::string_view key, T fallback) const;
    void Set(std::string_view key, Value value);
    void Load();
    bool ReadLate();
    bool TryRead(StoreAccess access);
    void Open(StoreAccess access);
    void Close();
    void ReadAll();
    void WriteChanges();
    void SetAsideDamaged(const std::filesystem::path& file, std::string_view why);
    void BecomeUnavailable(StoreProblem problem, std::string_view why);
    bool TellFailedSave();

    std::filesystem::path file_;
    /// Where the bytes live: the file, or a copy in memory, which are read and written the same way.
    std::unique_ptr<StoreBytes> bytes_;
    std::chrono::milliseconds commitPause_{};
    sqlite3* database_ = nullptr;
    std::map<std::string, Value, std::less<>> values_;
    std::set<std::string> unsaved_;
    bool changedSinceAttempt_ = false;
    bool damaged_ = false;
    std::optional<StoreProblem> problem_;
    std::optional<StoreProblem> problemToTell_;
    /// A change was made since a failed save was last told.
    bool untoldChange_ = false;
    /// True while the stored values could not be read, so that nothing of this run may replace them.
    bool unread_ = false;
    /// True while a save reads such a store again, which logs only what is new.
    bool retrying_ = false;
    /// The last reason logged why the store cannot be written, which is not logged again until it changes.
    std::string lastReason_;
    /// The keys that the file held when it was read only after this run had begun without them: never written.
    std::set<std::string, std::less<>> heldBack_;
};

inline Preferences& Prefs() {
    return Shared<Preferences>();
}

/// A text that tells this installation from others and stays the same from run to run.
std::string DeviceId();

}  // namespace engine

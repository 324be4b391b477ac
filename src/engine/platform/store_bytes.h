#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "engine/core/error.h"
#include "engine/platform/preferences.h"

struct sqlite3;

namespace engine {

/// How a store is opened. What cannot be written may still be read, in one of the last four ways.
enum class StoreAccess {
    ReadWrite,
    ReadOnly,
    /// As it is, without the locks and the log that reading needs elsewhere, as in a folder that cannot be written.
    /// Only right when nothing else writes it and it has no logged commits.
    Immutable,
    /// Holding the file alone, which keeps the index of its log in memory and not beside it, so that logged commits
    /// are read even where the index cannot be made, as on a full disk.
    Exclusive,
    /// A copy of the file and its log in a folder of the game's own, brought into memory: where logged commits can be
    /// read neither way, as on a read-only disk, which keeps the file from being held alone.
    Copied,
};

/// A failure of SQLite, with what the system said of it.
class StoreError : public Error {
public:
    StoreError(int code, int systemError, std::string_view message);

    /// SQLite finds the file not to be a database, or one whose parts do not fit together.
    bool Damaged() const;
    bool Busy() const;
    bool Full() const;

private:
    int code_;
    int systemError_;
};

/// Raises a `StoreError` for a status of SQLite that is a failure.
void Check(sqlite3* database, int status);
void Execute(sqlite3* database, const char* sql);

/// What is found where the bytes should be.
enum class StoreFound { Nothing, Database, NotAFile, OutOfReach, PathTooLong };

/// Where a store's bytes live. Everything else, the checks included, is the same wherever they are: SQLite reads them.
class StoreBytes {
public:
    virtual ~StoreBytes() = default;

    virtual std::string Name() const = 0;
    /// What is there, with the reason when it is no database; `damaged` names what is not a file.
    virtual StoreFound Look(std::filesystem::path& damaged, std::string& why) const = 0;
    /// The header and the size of a database that is whole by itself, as a file without logged commits is.
    virtual std::optional<std::pair<std::string, std::uintmax_t>> Whole() const = 0;
    /// Opens `database`; false when this way of opening means nothing here.
    virtual bool Open(StoreAccess access, sqlite3*& database) = 0;
    /// After each commit.
    virtual void Committed(sqlite3*) {}
    /// Moves the damaged `file` out of the way, and says where; false, with the reason, when it cannot.
    virtual bool SetAside(const std::filesystem::path& file, std::string& where, std::error_code& error) = 0;
    /// Why a store that failed with `error` cannot be written, in the log's words.
    virtual std::pair<StoreProblem, std::string> WhyUnwritable(const StoreError& error) const;
    virtual const std::string* Image() const { return nullptr; }

    /// True when the database is shorter than its own header says, as a copy that was cut short is.
    bool CutShort() const;
};

/// The file in the data folder, with the files that SQLite keeps beside it.
std::unique_ptr<StoreBytes> StoreFile(std::filesystem::path file);
/// A copy of such a file in memory, which only the store's saves change.
std::unique_ptr<StoreBytes> StoreImage(std::string image);

}  // namespace engine

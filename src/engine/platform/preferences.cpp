#include "engine/platform/preferences.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <thread>
#include <tuple>
#include <vector>

#include <fmt/ranges.h>
#include <sqlite3.h>

#include "engine/core/error.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/platform/environment.h"
#include "engine/platform/store_bytes.h"

namespace engine {

namespace {

constexpr int kBusyMilliseconds = 500;
/// The rows of the quick check that the log quotes.
constexpr int kQuickCheckRows = 5;

/// TORVI_COMMIT_PAUSE=MILLISECONDS makes each commit say so on the standard error, with the keys that it writes, wait
/// that long, and say when it is done, so that the kill test can aim at the commit of a real process.
std::chrono::milliseconds CommitPause() {
    const char* value = std::getenv("TORVI_COMMIT_PAUSE");
    return std::chrono::milliseconds(value ? TryParseInt(value).value_or(0) : 0);
}

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

Statement Prepare(sqlite3* database, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    Check(database, sqlite3_prepare_v2(database, sql, -1, &statement, nullptr));
    return {statement, sqlite3_finalize};
}

void Bind(const Statement& statement, int index, std::int32_t value) {
    sqlite3_bind_int(statement.get(), index, value);
}

void Bind(const Statement& statement, int index, float value) {
    sqlite3_bind_double(statement.get(), index, value);
}

void Bind(const Statement& statement, int index, const std::string& value) {
    sqlite3_bind_text(statement.get(), index, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
}

std::string TextAt(const Statement& row, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row.get(), column));
    return text ? std::string(text, sqlite3_column_bytes(row.get(), column)) : std::string();
}

}  // namespace

Preferences::Preferences()
    : System(SystemOrder::Output),
      file_(Shared<Environment>().dataFolder / "preferences.sqlite"),
      bytes_(StoreFile(file_)),
      commitPause_(CommitPause()) {
    Load();
}

Preferences::Preferences(std::string image) : System(SystemOrder::Output), bytes_(StoreImage(std::move(image))) {
    Load();
}

Preferences::~Preferences() {
    Save();
    Close();
}

const std::string& Preferences::Image() const {
    if (const std::string* image = bytes_->Image()) return *image;
    throw Error("{} is no copy in memory", bytes_->Name());
}

void Preferences::Load() {
    unread_ = false;
    std::filesystem::path notAFile;
    std::string why;
    switch (bytes_->Look(notAFile, why)) {
        case StoreFound::Nothing: return;
        case StoreFound::NotAFile: return SetAsideDamaged(notAFile, why);
        case StoreFound::OutOfReach: unread_ = true; return BecomeUnavailable(StoreProblem::NotReadable, why);
        case StoreFound::PathTooLong: unread_ = true; return BecomeUnavailable(StoreProblem::PathTooLong, why);
        case StoreFound::Database: break;
    }
    if (bytes_->CutShort()) {
        return SetAsideDamaged(file_, "it is shorter than its own header says");
    }
    try {
        Open(StoreAccess::ReadWrite);
        ReadAll();
        return;
    } catch (const StoreError& error) {
        Close();
        values_.clear();
        // A file that is only in use is sound. Going on without its values would soon write over them.
        if (error.Busy()) throw FatalError(fmt::format("{} is in use by another program", bytes_->Name()));
        if (error.Damaged()) return SetAsideDamaged(file_, error.what());
        const auto [problem, reason] = bytes_->WhyUnwritable(error);
        BecomeUnavailable(problem, reason);
    }
    for (const StoreAccess access :
         {StoreAccess::ReadOnly, StoreAccess::Immutable, StoreAccess::Exclusive, StoreAccess::Copied}) {
        if (TryRead(access)) return;
    }
    unread_ = true;
    if (!retrying_) {
        LogWarning("cannot read {} either, so it is left as it is and nothing in it is written over", bytes_->Name());
    }
    // Told as it is: a save that could not be read does not resume once there is room.
    problem_ = problemToTell_ = StoreProblem::NotReadable;
}

bool Preferences::TryRead(StoreAccess access) {
    try {
        Open(access);
        if (!database_) return false;
        ReadAll();
        Close();
        return true;
    } catch (const StoreError& error) {
        Close();
        values_.clear();
        if (!error.Damaged()) return false;
        // Started afresh.
        SetAsideDamaged(file_, error.what());
        return true;
    }
}

bool Preferences::ReadLate() {
    std::map<std::string, Value, std::less<>> made = std::move(values_);
    values_.clear();
    const auto told = std::pair{problem_, problemToTell_};
    // Each save tries again, and says nothing while nothing has changed: the reason is told already.
    retrying_ = true;
    try {
        Load();
    } catch (const FatalError&) {
        // In use by another program now: read again by the next save, as in any other case.
        Close();
        unread_ = true;
    }
    retrying_ = false;
    if (unread_) {
        // Still as it was: the reason is told already.
        values_ = std::move(made);
        std::tie(problem_, problemToTell_) = told;
        return false;
    }
    // What the file holds was made without this run, and this run without it: the file's values stay.
    for (const auto& entry : values_) heldBack_.insert(entry.first);
    values_.merge(made);
    if (heldBack_.empty()) {
        LogInfo("{} is read at last", bytes_->Name());
    } else {
        LogWarning("{} is read at last, and this run writes none of what it holds: {}", bytes_->Name(),
                   fmt::join(heldBack_, " "));
    }
    return true;
}

template <class T>
T Preferences::Get(std::string_view key, T fallback) const {
    const auto found = values_.find(key);
    const T* value = found == values_.end() ? nullptr : std::get_if<T>(&found->second);
    return value ? *value : fallback;
}

std::int32_t Preferences::GetInt(std::string_view key, std::int32_t fallback) const {
    return Get(key, fallback);
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
    return Get(key, fallback);
}

std::string Preferences::GetString(std::string_view key, std::string fallback) const {
    return Get(key, std::move(fallback));
}

void Preferences::Set(std::string_view key, Value value) {
    const auto [entry, added] = values_.try_emplace(std::string(key), value);
    if (!added && entry->second == value) {
        // A save of what is already in memory still tries again to commit what an earlier one could not.
        changedSinceAttempt_ = changedSinceAttempt_ || !unsaved_.empty();
        return;
    }
    entry->second = std::move(value);
    unsaved_.emplace(key);
    changedSinceAttempt_ = untoldChange_ = true;
}

void Preferences::Delete(std::string_view key) {
    const std::string name(key);
    if (values_.erase(name) == 0) return;
    unsaved_.insert(name);
    changedSinceAttempt_ = untoldChange_ = true;
}

void Preferences::DeleteAll() {
    while (!values_.empty()) Delete(values_.begin()->first);
}

void Preferences::OnFrameEnd() {
    if (changedSinceAttempt_) Save();
}

bool Preferences::Save() {
    changedSinceAttempt_ = false;
    if (unsaved_.empty()) return true;
    // What could not be read is never replaced by what this run made without it.
    if (unread_ && !ReadLate()) return TellFailedSave();
    const bool holdsBack =
        std::erase_if(unsaved_, [this](const std::string& key) { return heldBack_.contains(key); }) > 0;
    if (!unsaved_.empty()) {
        try {
            if (!database_) Open(StoreAccess::ReadWrite);
            WriteChanges();
            bytes_->Committed(database_);
            unsaved_.clear();
        } catch (const StoreError& error) {
            Close();  // which also rolls back
            const auto [problem, reason] = bytes_->WhyUnwritable(error);
            BecomeUnavailable(problem, reason);
            return TellFailedSave();
        }
    }
    if (holdsBack) {
        // Read at last, so no box may say that it cannot be; what the player was told, that this run leaves it as it
        // is, still holds.
        problem_ = StoreProblem::NotReadable;
        untoldChange_ = false;
        return false;
    }
    untoldChange_ = false;
    if (std::exchange(problem_, std::nullopt)) LogInfo("{} is written again", bytes_->Name());
    lastReason_.clear();
    problemToTell_.reset();
    return true;
}

bool Preferences::TellFailedSave() {
    // Each save that loses a change is told; trying again with nothing new is not.
    if (std::exchange(untoldChange_, false)) problemToTell_ = problem_;
    return false;
}

void Preferences::Open(StoreAccess access) {
    if (!bytes_->Open(access, database_)) return;
    sqlite3_extended_result_codes(database_, 1);
    sqlite3_busy_timeout(database_, kBusyMilliseconds);
    if (access != StoreAccess::ReadWrite) return;
    // With a write-ahead log a commit is safe without waiting for the disk, so dragging a slider costs no frames.
    Execute(database_,
            "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
            "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY, value)");
    // A file that may not be written is opened for reading without a word.
    if (sqlite3_db_readonly(database_, "main") == 1) {
        throw StoreError(SQLITE_READONLY, EACCES, "the file may only be read");
    }
}

void Preferences::Close() {
    sqlite3_close(std::exchange(database_, nullptr));
}

void Preferences::ReadAll() {
    // The quick check reads every page and finds a tree out of order; a file cut short at a page's end is found by its
    // size beforehand. Only an index out of step with its table, which this table never shows alone, is left unseen.
    const Statement check = Prepare(database_, fmt::format("PRAGMA quick_check({})", kQuickCheckRows).c_str());
    std::vector<std::string> faults;
    int status = SQLITE_OK;
    while ((status = sqlite3_step(check.get())) == SQLITE_ROW) {
        // The first fault of each database comes after a line that names the database.
        std::string fault = TextAt(check, 0);
        if (fault.starts_with("*** ")) fault.erase(0, fault.find('\n') + 1);
        if (fault != "ok") faults.push_back(ReplaceAll(fault, "\n", "; "));
    }
    Check(database_, status);
    if (!faults.empty()) {
        throw StoreError(SQLITE_CORRUPT, 0, fmt::format("it fails the quick check: {}", fmt::join(faults, "; ")));
    }

    // As SQLite itself finds a table, whatever the case of its name, which is also the table that a save writes.
    const Statement table =
        Prepare(database_, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'preferences' COLLATE NOCASE");
    status = sqlite3_step(table.get());
    Check(database_, status);
    if (status != SQLITE_ROW) return;

    const Statement row = Prepare(database_, "SELECT key, value FROM preferences");
    while ((status = sqlite3_step(row.get())) == SQLITE_ROW) {
        Value& value = values_[TextAt(row, 0)];
        switch (sqlite3_column_type(row.get(), 1)) {
            case SQLITE_INTEGER: value = sqlite3_column_int(row.get(), 1); break;
            case SQLITE_FLOAT: value = static_cast<float>(sqlite3_column_double(row.get(), 1)); break;
            default: value = TextAt(row, 1);
        }
    }
    Check(database_, status);
}

void Preferences::WriteChanges() {
    Execute(database_, "BEGIN IMMEDIATE");
    for (const std::string& key : unsaved_) {
        const auto entry = values_.find(key);
        const bool deleted = entry == values_.end();
        const Statement statement = Prepare(database_, deleted ? "DELETE FROM preferences WHERE key = ?"
                                                               : "REPLACE INTO preferences (key, value) VALUES (?, ?)");
        Bind(statement, 1, key);
        if (!deleted) std::visit([&statement](const auto& value) { Bind(statement, 2, value); }, entry->second);
        Check(database_, sqlite3_step(statement.get()));
    }
    if (commitPause_.count() > 0) {
        fmt::print(stderr, "torvi: committing {}\n", fmt::join(unsaved_, " "));
        std::fflush(stderr);
        std::this_thread::sleep_for(commitPause_);
    }
    Execute(database_, "COMMIT");
    if (commitPause_.count() > 0) {
        std::fputs("torvi: committed\n", stderr);
        std::fflush(stderr);
    }
}

void Preferences::SetAsideDamaged(const std::filesystem::path& file, std::string_view why) {
    LogError("cannot read {}: {}", file.empty() ? bytes_->Name() : file.string(), why);
    values_.clear();
    std::string where;
    std::error_code error;
    if (bytes_->SetAside(file, where, error)) {
        LogWarning("it is kept as {}", where);
        ReportDamage();
        // Anything else in the way is found in its turn.
        return Load();
    }
    // Left where it is, it would be written over.
    unread_ = true;
    BecomeUnavailable(
        error == std::errc::read_only_file_system ? StoreProblem::ReadOnlyDisk : StoreProblem::NotWritable,
        fmt::format("it cannot be set aside: {}", error.message()));
}

/// A warning, not an error: the game goes on, and the player is told.
void Preferences::BecomeUnavailable(StoreProblem problem, std::string_view why) {
    // Each save tries again while the store is unavailable; a reason is logged once, as the player is told once.
    if (std::string line = fmt::format("cannot write {}: {}", bytes_->Name(), why); line != lastReason_) {
        LogWarning("{}", line);
        lastReason_ = std::move(line);
    }
    if (problem_ != problem) problem_ = problemToTell_ = problem;
}

namespace {

/// More than an id of this game's making, which is 32 characters, and less than one that a reader would have to wait
/// on.
constexpr std::uint64_t kLongestDeviceId = 256;

/// The device's ids that its folder could not keep, so that the device keeps at least one id for a run.
struct UnkeptDeviceIds {
    std::map<std::filesystem::path, std::string> byFile;
};

}  // namespace

std::string DeviceId() {
    // In a file of its own, because clearing the preferences must not make this another device.
    const std::filesystem::path file = Shared<Environment>().dataFolder / "device-id";
    std::map<std::filesystem::path, std::string>& unkept = Shared<UnkeptDeviceIds>().byFile;
    if (const auto found = unkept.find(file); found != unkept.end()) return found->second;
    std::error_code error;
    const std::optional<std::string> stored = ReadFile(file, error, {.most = kLongestDeviceId, .followLinks = false});
    if (stored && !stored->empty()) return *stored;

    std::random_device source;
    std::string id;
    for (int word = 0; word < 4; ++word) id += fmt::format("{:08x}", source());
    try {
        // An empty file is an id whose writing was cut short; a folder, a link or a FIFO in its place is no id of this
        // folder's, and would fail every start. A file that cannot be read now, as for a permission, is left as it is.
        if (RefusedForWhatItIs(error)) {
            LogWarning("cannot read {}: {}, so it is kept as {}", file.string(), DescribeFileError(error),
                       SetAside(file).string());
        } else if (!stored && error != std::errc::no_such_file_or_directory) {
            throw Error("cannot read {}: {}", file.string(), DescribeFileError(error));
        }
        WriteFile(file, id);
    } catch (const std::exception& error) {
        LogWarning("{}, so the device's id lasts only this run", error.what());
        unkept.emplace(file, id);
    }
    return id;
}

}  // namespace engine

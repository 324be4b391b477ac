#include "engine/platform/preferences.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <random>
#include <thread>

#include <fmt/ranges.h>
#include <sqlite3.h>

#include "engine/core/error.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/platform/environment.h"

namespace engine {
namespace {

constexpr int kBusyMilliseconds = 500;

/// TORVI_COMMIT_PAUSE=MILLISECONDS makes each commit say so on the standard error, with the keys that it writes, wait
/// that long, and say when it is done, so that the kill test can aim at the commit of a real process.
std::chrono::milliseconds CommitPause() {
    const char* value = std::getenv("TORVI_COMMIT_PAUSE");
    return std::chrono::milliseconds(value ? TryParseInt(value).value_or(0) : 0);
}

/// A failure of SQLite, with what the system said of it.
class StoreError : public Error {
public:
    StoreError(int code, int systemError, std::string_view message)
        : Error("{}{}{}", message, systemError ? ": " : "", systemError ? std::strerror(systemError) : ""),
          code_(code),
          systemError_(systemError) {}

    /// SQLite finds the file not to be a database, or one whose parts do not fit together.
    bool Damaged() const { return Primary() == SQLITE_NOTADB || Primary() == SQLITE_CORRUPT; }
    bool Busy() const { return Primary() == SQLITE_BUSY || Primary() == SQLITE_LOCKED; }
    bool Full() const { return Primary() == SQLITE_FULL || systemError_ == ENOSPC || systemError_ == EDQUOT; }

private:
    int Primary() const { return code_ & 0xff; }

    int code_;
    int systemError_;
};

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

void Check(sqlite3* database, int status) {
    if (status == SQLITE_OK || status == SQLITE_ROW || status == SQLITE_DONE) return;
    if (!database) throw StoreError(status, 0, sqlite3_errstr(status));
    throw StoreError(sqlite3_extended_errcode(database), sqlite3_system_errno(database), sqlite3_errmsg(database));
}

void Execute(sqlite3* database, const char* sql) {
    Check(database, sqlite3_exec(database, sql, nullptr, nullptr, nullptr));
}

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

std::filesystem::path LogOf(const std::filesystem::path& file) {
    return std::filesystem::path(file) += "-wal";
}

/// The commits that are not yet in the file itself.
bool HasLoggedCommits(const std::filesystem::path& file) {
    std::error_code absent;
    const std::uintmax_t size = std::filesystem::file_size(LogOf(file), absent);
    return !absent && size > 0;
}

constexpr std::size_t kHeaderSize = 100;

/// True when a file of `size` bytes that begins with `header` is shorter than the header says, as a copy that was cut
/// short is.
bool CutShort(std::string_view header, std::uintmax_t size) {
    constexpr std::string_view kMagic{"SQLite format 3\0", 16};
    constexpr std::size_t kPageSizeAt = 16, kChangeCounterAt = 24, kPageCountAt = 28, kValidForAt = 92;
    if (header.size() < kHeaderSize || !header.starts_with(kMagic)) return false;
    const auto byte = [header](std::size_t at) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(header[at]));
    };
    const auto word = [&byte](std::size_t at) {
        return byte(at) << 24 | byte(at + 1) << 16 | byte(at + 2) << 8 | byte(at + 3);
    };
    // The count of pages holds only while the number beside it matches the file's change counter.
    const std::uint32_t pages = word(kPageCountAt);
    if (pages == 0 || word(kChangeCounterAt) != word(kValidForAt)) return false;
    const std::uint32_t pageSize = byte(kPageSizeAt) << 8 | byte(kPageSizeAt + 1);
    constexpr std::uint32_t kLargestPage = 65536;  // written as 1
    return size < std::uintmax_t{pageSize == 1 ? kLargestPage : pageSize} * pages;
}

/// The same of the file itself. Only a file without logged commits is whole by itself.
bool CutShort(const std::filesystem::path& file) {
    std::string header(kHeaderSize, '\0');
    std::ifstream stream(file, std::ios::binary);
    if (HasLoggedCommits(file) || !stream.read(header.data(), std::ssize(header))) return false;
    std::error_code unreadable;
    const std::uintmax_t size = std::filesystem::file_size(file, unreadable);
    return !unreadable && CutShort(header, size);
}

/// The bytes of a database in memory, which SQLite reads and writes in place. There is never a log beside them, so a
/// file that expects one is read as one whose log is empty, as the file itself is read when its log is gone.
unsigned char* CopyForMemory(std::string_view image) {
    constexpr std::size_t kWriteVersionAt = 18, kReadVersionAt = 19;
    constexpr unsigned char kLogged = 2, kPlain = 1;
    auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(image.size()));
    if (!copy) throw StoreError(SQLITE_NOMEM, 0, sqlite3_errstr(SQLITE_NOMEM));
    std::memcpy(copy, image.data(), image.size());
    // Also in a header that is cut short, which the file reads as damaged, not as a log that cannot be opened.
    if (image.size() > kReadVersionAt) {
        for (const std::size_t at : {kWriteVersionAt, kReadVersionAt}) {
            if (copy[at] == kLogged) copy[at] = kPlain;
        }
    }
    return copy;
}

/// What a database in memory holds, as its file would.
std::string Serialized(sqlite3* database) {
    sqlite3_int64 size = 0;
    if (const unsigned char* bytes = sqlite3_serialize(database, "main", &size, SQLITE_SERIALIZE_NOCOPY)) {
        return {reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size)};
    }
    const std::unique_ptr<unsigned char, decltype(&sqlite3_free)> copy(sqlite3_serialize(database, "main", &size, 0),
                                                                       sqlite3_free);
    if (!copy) throw StoreError(SQLITE_NOMEM, 0, sqlite3_errstr(SQLITE_NOMEM));
    return {reinterpret_cast<const char*>(copy.get()), static_cast<std::size_t>(size)};
}

/// Opens the file as it is, without the locks and the log that reading needs elsewhere, as in a folder that cannot be
/// written. Only right when nothing else writes it and it has no logged commits.
std::string ImmutableName(const std::filesystem::path& file) {
    std::string name = "file:";
    for (const char c : file.string()) {
        if (c == '%' || c == '?' || c == '#') {
            name += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        } else {
            name += c;
        }
    }
    return name + "?immutable=1";
}

}  // namespace

Preferences::Preferences()
    : System(SystemOrder::Output),
      file_(Shared<Environment>().dataFolder / "preferences.sqlite"),
      commitPause_(CommitPause()) {
    Load();
}

Preferences::Preferences(std::string image) : System(SystemOrder::Output), image_(std::move(image)) {
    Load();
}

Preferences::~Preferences() {
    Save();
    Close();
}

void Preferences::Load() {
    if (image_) {
        if (image_->empty()) return;
    } else {
        std::error_code unreachable;
        const std::filesystem::file_status status = std::filesystem::status(file_, unreachable);
        if (status.type() == std::filesystem::file_type::not_found) return;
        if (unreachable) {
            readInFull_ = false;
            return BecomeUnavailable(StoreProblem::NotReadable, unreachable.message());
        }
        if (!std::filesystem::is_regular_file(status)) return SetAsideDamaged("it is not a file");
    }
    if (image_ ? CutShort(*image_, image_->size()) : CutShort(file_)) {
        return SetAsideDamaged("it is shorter than its own header says");
    }
    try {
        Open(Access::ReadWrite);
        ReadAll();
        return;
    } catch (const StoreError& error) {
        Close();
        values_.clear();
        // A file that is only in use is sound. Going on without its values would soon write over them.
        if (error.Busy()) throw FatalError(fmt::format("{} is in use by another program", Name()));
        if (error.Damaged()) return SetAsideDamaged(error.what());
        BecomeUnavailable(error.Full() ? StoreProblem::DiskFull : StoreProblem::NotWritable, error.what());
    }
    // What cannot be written may still be read.
    if (TryRead(Access::ReadOnly) || TryRead(Access::Immutable)) return;
    readInFull_ = false;
    LogWarning("cannot read {} either, so it is left as it is and nothing is saved until the game starts again",
               Name());
    if (problem_ != StoreProblem::DiskFull) problem_ = problemToTell_ = StoreProblem::NotReadable;
}

bool Preferences::TryRead(Access access) {
    // A copy in memory has no locks to do without.
    if (access == Access::Immutable && (image_ || HasLoggedCommits(file_))) return false;
    try {
        Open(access);
        ReadAll();
        Close();
        return true;
    } catch (const StoreError& error) {
        Close();
        values_.clear();
        if (!error.Damaged()) return false;
        // Started afresh.
        SetAsideDamaged(error.what());
        return true;
    }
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
    if (!readInFull_) return TellFailedSave();
    try {
        if (!database_) Open(Access::ReadWrite);
        WriteChanges();
        if (image_) image_ = Serialized(database_);
        unsaved_.clear();
        untoldChange_ = false;
        if (std::exchange(problem_, std::nullopt)) LogInfo("{} is written again", Name());
        problemToTell_.reset();
        return true;
    } catch (const StoreError& error) {
        Close();  // which also rolls back
        BecomeUnavailable(error.Full() ? StoreProblem::DiskFull : StoreProblem::NotWritable, error.what());
        return TellFailedSave();
    }
}

bool Preferences::TellFailedSave() {
    // Each save that loses a change is told; trying again with nothing new is not.
    if (std::exchange(untoldChange_, false)) problemToTell_ = problem_;
    return false;
}

void Preferences::Open(Access access) {
    const bool writing = access == Access::ReadWrite;
    if (image_) {
        OpenImage(writing);
    } else {
        if (writing) {
            std::error_code reportedByOpen;
            std::filesystem::create_directories(file_.parent_path(), reportedByOpen);
        }
        const std::string name = access == Access::Immutable ? ImmutableName(file_) : file_.string();
        const int flags = writing ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                                  : SQLITE_OPEN_READONLY | (access == Access::Immutable ? SQLITE_OPEN_URI : 0);
        Check(database_, sqlite3_open_v2(name.c_str(), &database_, flags, nullptr));
    }
    sqlite3_extended_result_codes(database_, 1);
    sqlite3_busy_timeout(database_, kBusyMilliseconds);
    if (!writing) return;
    // With a write-ahead log a commit is safe without waiting for the disk, so dragging a slider costs no frames.
    Execute(database_,
            "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
            "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY, value)");
    // A file that may not be written is opened for reading without a word.
    if (sqlite3_db_readonly(database_, "main") == 1) {
        throw StoreError(SQLITE_READONLY, EACCES, "the file may only be read");
    }
}

void Preferences::OpenImage(bool writing) {
    Check(database_, sqlite3_open_v2(":memory:", &database_, SQLITE_OPEN_READWRITE, nullptr));
    // A copy that is empty is a file that is not there yet.
    if (image_->empty()) return;
    const auto size = static_cast<sqlite3_int64>(image_->size());
    Check(database_, sqlite3_deserialize(database_, "main", CopyForMemory(*image_), size, size,
                                         SQLITE_DESERIALIZE_FREEONCLOSE |
                                             (writing ? SQLITE_DESERIALIZE_RESIZEABLE : SQLITE_DESERIALIZE_READONLY)));
}

void Preferences::Close() {
    sqlite3_close(std::exchange(database_, nullptr));
}

void Preferences::ReadAll() {
    // The quick check reads every page and finds a tree out of order; a file cut short at a page's end is found by its
    // size beforehand. Only an index out of step with its table, which this table never shows alone, is left unseen.
    const Statement check = Prepare(database_, "PRAGMA quick_check(1)");
    Check(database_, sqlite3_step(check.get()));
    if (const std::string verdict = TextAt(check, 0); verdict != "ok") throw StoreError(SQLITE_CORRUPT, 0, verdict);

    // As SQLite itself finds a table, whatever the case of its name, which is also the table that a save writes.
    const Statement table =
        Prepare(database_, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'preferences' COLLATE NOCASE");
    int status = sqlite3_step(table.get());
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

void Preferences::SetAsideDamaged(std::string_view why) {
    LogError("cannot read {}: {}", Name(), why);
    values_.clear();
    if (image_) {
        // There is nowhere to keep it.
        image_->clear();
        return ReportDamage();
    }
    std::error_code error;
    if (const std::optional<std::filesystem::path> aside = TrySetAside(file_, error)) {
        std::filesystem::rename(LogOf(file_), LogOf(*aside), error);
        LogWarning("it is kept as {}", aside->string());
        ReportDamage();
        return;
    }
    // Left where it is, it would be written over.
    readInFull_ = false;
    BecomeUnavailable(StoreProblem::NotWritable, fmt::format("it cannot be set aside: {}", error.message()));
}

/// A warning, not an error: the game goes on, and the player is told.
void Preferences::BecomeUnavailable(StoreProblem problem, std::string_view why) {
    if (problem_ == problem) return LogInfo("still cannot write {}: {}", Name(), why);
    LogWarning("cannot write {}: {}", Name(), why);
    problem_ = problemToTell_ = problem;
}

std::string Preferences::Name() const {
    return image_ ? "the copy of the preferences in memory" : file_.string();
}

namespace {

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
    std::error_code absent;
    const std::filesystem::file_status status = std::filesystem::symlink_status(file, absent);
    const bool folder = std::filesystem::is_directory(status);
    const std::optional<std::string> stored = folder ? std::nullopt : ReadFile(file);
    if (stored && !stored->empty()) return *stored;

    std::random_device source;
    std::string id;
    for (int word = 0; word < 4; ++word) id += fmt::format("{:08x}", source());
    try {
        // An empty file is an id whose writing was cut short; a folder in its place would fail every start. A file that
        // cannot be read now, as for a permission, is left as it is.
        if (std::filesystem::exists(status) && !folder && !stored) throw Error("cannot read {}", file.string());
        if (folder) LogWarning("cannot read {}, so it is kept as {}", file.string(), SetAside(file).string());
        WriteFile(file, id);
    } catch (const std::exception& error) {
        LogWarning("{}, so the device's id lasts only this run", error.what());
        unkept.emplace(file, id);
    }
    return id;
}

}  // namespace engine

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
#include <tuple>
#include <vector>

#include <fmt/ranges.h>
#include <sqlite3.h>
#include <unistd.h>

#include "engine/core/error.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/platform/environment.h"

namespace engine {

/// How a store is opened. What cannot be written may still be read, in one of the last three ways.
enum class StoreAccess {
    ReadWrite,
    ReadOnly,
    /// As it is, without the locks and the log that reading needs elsewhere, as in a folder that cannot be written.
    /// Only right when nothing else writes it and it has no logged commits.
    Immutable,
    /// Holding the file alone, which keeps the index of its log in memory and not beside it, so that logged commits
    /// are read even where the index cannot be made, as on a full disk.
    Exclusive,
};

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

constexpr std::size_t kHeaderSize = 100;

/// True when a database of `size` bytes that begins with `header` is shorter than the header says, as a copy that was
/// cut short is.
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

/// What is found where the bytes should be.
enum class Found { Nothing, Database, NotAFile, OutOfReach, PathTooLong };

}  // namespace

/// Where a store's bytes live. Everything else, the checks included, is the same wherever they are: SQLite reads them.
class StoreBytes {
public:
    virtual ~StoreBytes() = default;

    virtual std::string Name() const = 0;
    /// What is there, with the reason when it is no database; `damaged` names what is not a file.
    virtual Found Look(std::filesystem::path& damaged, std::string& why) const = 0;
    /// The header and the size of a database that is whole by itself, as a file without logged commits is.
    virtual std::optional<std::pair<std::string, std::uintmax_t>> Whole() const = 0;
    /// Opens `database`; false when this way of opening means nothing here.
    virtual bool Open(StoreAccess access, sqlite3*& database) = 0;
    /// After each commit.
    virtual void Committed(sqlite3*) {}
    /// Moves the damaged `file` out of the way, and says where; false, with the reason, when it cannot.
    virtual bool SetAside(const std::filesystem::path& file, std::string& where, std::error_code& error) = 0;
    /// Why a store that failed with `error` cannot be written, in the log's words.
    virtual std::pair<StoreProblem, std::string> WhyUnwritable(const StoreError& error) const {
        return {error.Full() ? StoreProblem::DiskFull : StoreProblem::NotWritable, error.what()};
    }
    virtual const std::string* Image() const { return nullptr; }
};

namespace {

/// The file in the data folder, with the files that SQLite keeps beside it.
class FileBytes : public StoreBytes {
public:
    explicit FileBytes(std::filesystem::path file) : file_(std::move(file)) {}

    std::string Name() const override { return file_.string(); }

    Found Look(std::filesystem::path& damaged, std::string& why) const override {
        const std::size_t most = sqlite3_vfs_find(nullptr)->mxPathname - std::strlen("-journal");
        if (const std::string name = OpenName(); name.size() > most) {
            why = fmt::format("its path is {} bytes long, and SQLite opens none longer than {}", name.size(), most);
            return Found::PathTooLong;
        }
        // A link is never followed, and anything else but a file could block or never end: also beside a file that
        // is not there yet, which SQLite would make them for.
        bool present = true;
        for (const char* suffix : {"-wal", "-shm", "-journal", ""}) {
            const std::filesystem::path file = std::filesystem::path(file_) += suffix;
            std::error_code unreachable;
            const std::filesystem::file_status status = std::filesystem::symlink_status(file, unreachable);
            if (status.type() == std::filesystem::file_type::not_found) {
                present = present && *suffix;
                continue;
            }
            if (unreachable) {
                why = unreachable.message();
                return Found::OutOfReach;
            }
            if (!std::filesystem::is_regular_file(status)) {
                damaged = file;
                why = std::filesystem::is_symlink(status) ? "it is a link" : "it is not a file";
                return Found::NotAFile;
            }
        }
        return present ? Found::Database : Found::Nothing;
    }

    std::optional<std::pair<std::string, std::uintmax_t>> Whole() const override {
        std::string header(kHeaderSize, '\0');
        std::ifstream stream(file_, std::ios::binary);
        if (HasLoggedCommits() || !stream.read(header.data(), std::ssize(header))) return std::nullopt;
        std::error_code unreadable;
        const std::uintmax_t size = std::filesystem::file_size(file_, unreadable);
        if (unreadable) return std::nullopt;
        return std::pair{std::move(header), size};
    }

    bool Open(StoreAccess access, sqlite3*& database) override {
        const bool logged = HasLoggedCommits();
        if ((access == StoreAccess::Immutable && logged) || (access == StoreAccess::Exclusive && !logged)) return false;
        if (access == StoreAccess::ReadWrite) {
            std::error_code reportedByOpen;
            std::filesystem::create_directories(file_.parent_path(), reportedByOpen);
        }
        const std::string name = access == StoreAccess::Immutable ? ImmutableName() : OpenName();
        int flags = SQLITE_OPEN_NOFOLLOW;
        switch (access) {
            case StoreAccess::ReadWrite: flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE; break;
            case StoreAccess::ReadOnly: flags |= SQLITE_OPEN_READONLY; break;
            case StoreAccess::Immutable: flags |= SQLITE_OPEN_READONLY | SQLITE_OPEN_URI; break;
            case StoreAccess::Exclusive: flags |= SQLITE_OPEN_READWRITE; break;
        }
        Check(database, sqlite3_open_v2(name.c_str(), &database, flags, nullptr));
        if (access == StoreAccess::Exclusive) {
            // Reading leaves the files as they are: the log stays for the next open, which brings it in.
            Check(database, sqlite3_db_config(database, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr));
            Execute(database, "PRAGMA locking_mode = EXCLUSIVE");
        }
        return true;
    }

    bool SetAside(const std::filesystem::path& file, std::string& where, std::error_code& error) override {
        const std::optional<std::filesystem::path> aside = TrySetAside(file, error);
        if (!aside) return false;
        // The log of a damaged file belongs to it alone.
        if (file == file_) std::filesystem::rename(LogOf(file_), LogOf(*aside), error);
        where = aside->string();
        return true;
    }

    std::pair<StoreProblem, std::string> WhyUnwritable(const StoreError& error) const override {
        if (error.Full()) return {StoreProblem::DiskFull, error.what()};
        // SQLite names what failed last, often a file beside the store, and not why: the file and its folder say.
        const auto why = [](int error) { return std::strerror(error); };
        if (access(file_.c_str(), F_OK) == 0 && access(file_.c_str(), R_OK | W_OK) != 0) {
            const int error = errno;
            if (error == EROFS) return {StoreProblem::ReadOnlyDisk, why(error)};
            if (access(file_.c_str(), R_OK) != 0) {
                return {StoreProblem::NotReadable, fmt::format("it may not be read: {}", why(error))};
            }
            return {StoreProblem::ReadOnlyFile, fmt::format("it may only be read: {}", why(error))};
        }
        const std::filesystem::path folder = file_.parent_path().empty() ? "." : file_.parent_path();
        if (access(folder.c_str(), F_OK) == 0 && access(folder.c_str(), W_OK) != 0) {
            const int error = errno;
            if (error == EROFS) return {StoreProblem::ReadOnlyDisk, why(error)};
            return {StoreProblem::NotWritable, fmt::format("its folder may not be written: {}", why(error))};
        }
        return StoreBytes::WhyUnwritable(error);
    }

private:
    static std::filesystem::path LogOf(const std::filesystem::path& file) {
        return std::filesystem::path(file) += "-wal";
    }

    /// The commits that are not yet in the file itself.
    bool HasLoggedCommits() const {
        std::error_code absent;
        const std::uintmax_t size = std::filesystem::file_size(LogOf(file_), absent);
        return !absent && size > 0;
    }

    /// The file by a path without links, as SQLite refuses any link on the way, where the folder may lie behind one.
    std::string OpenName() const {
        std::error_code unresolved;
        const std::filesystem::path whole = std::filesystem::absolute(file_, unresolved);
        const std::filesystem::path folder = std::filesystem::weakly_canonical(whole.parent_path(), unresolved);
        return unresolved ? file_.string() : (folder / file_.filename()).string();
    }

    std::string ImmutableName() const {
        std::string name = "file:";
        for (const char c : OpenName()) {
            if (c == '%' || c == '?' || c == '#') {
                name += fmt::format("%{:02X}", static_cast<unsigned char>(c));
            } else {
                name += c;
            }
        }
        return name + "?immutable=1";
    }

    std::filesystem::path file_;
};

/// A copy of a file in memory, which SQLite reads and writes in place. There is never a log beside it, so a copy that
/// expects one is read as a file whose log is empty, as the file itself is read when its log is gone.
class ImageBytes : public StoreBytes {
public:
    explicit ImageBytes(std::string image) : image_(std::move(image)) {}

    std::string Name() const override { return "the copy of the preferences in memory"; }

    Found Look(std::filesystem::path&, std::string&) const override {
        return image_.empty() ? Found::Nothing : Found::Database;
    }

    std::optional<std::pair<std::string, std::uintmax_t>> Whole() const override {
        return std::pair{image_.substr(0, kHeaderSize), image_.size()};
    }

    bool Open(StoreAccess access, sqlite3*& database) override {
        // Memory has no locks to do without, nor a log.
        if (access == StoreAccess::Immutable || access == StoreAccess::Exclusive) return false;
        Check(database, sqlite3_open_v2(":memory:", &database, SQLITE_OPEN_READWRITE, nullptr));
        // A copy that is empty is a file that is not there yet.
        if (image_.empty()) return true;
        const auto size = static_cast<sqlite3_int64>(image_.size());
        const unsigned flags =
            access == StoreAccess::ReadWrite ? SQLITE_DESERIALIZE_RESIZEABLE : SQLITE_DESERIALIZE_READONLY;
        Check(database,
              sqlite3_deserialize(database, "main", Copy(), size, size, SQLITE_DESERIALIZE_FREEONCLOSE | flags));
        return true;
    }

    void Committed(sqlite3* database) override {
        sqlite3_int64 size = 0;
        if (const unsigned char* bytes = sqlite3_serialize(database, "main", &size, SQLITE_SERIALIZE_NOCOPY)) {
            image_.assign(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size));
            return;
        }
        const std::unique_ptr<unsigned char, decltype(&sqlite3_free)> copy(
            sqlite3_serialize(database, "main", &size, 0), sqlite3_free);
        if (!copy) throw StoreError(SQLITE_NOMEM, 0, sqlite3_errstr(SQLITE_NOMEM));
        image_.assign(reinterpret_cast<const char*>(copy.get()), static_cast<std::size_t>(size));
    }

    bool SetAside(const std::filesystem::path&, std::string& where, std::error_code&) override {
        // There is nowhere to keep it.
        image_.clear();
        where = "nowhere";
        return true;
    }

    const std::string* Image() const override { return &image_; }

private:
    unsigned char* Copy() const {
        constexpr std::size_t kWriteVersionAt = 18, kReadVersionAt = 19;
        constexpr unsigned char kLogged = 2, kPlain = 1;
        auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(image_.size()));
        if (!copy) throw StoreError(SQLITE_NOMEM, 0, sqlite3_errstr(SQLITE_NOMEM));
        std::memcpy(copy, image_.data(), image_.size());
        // Also in a header that is cut short, which the file reads as damaged, not as a log that cannot be opened.
        if (image_.size() > kReadVersionAt) {
            for (const std::size_t at : {kWriteVersionAt, kReadVersionAt}) {
                if (copy[at] == kLogged) copy[at] = kPlain;
            }
        }
        return copy;
    }

    std::string image_;
};

}  // namespace

Preferences::Preferences()
    : System(SystemOrder::Output),
      file_(Shared<Environment>().dataFolder / "preferences.sqlite"),
      bytes_(std::make_unique<FileBytes>(file_)),
      commitPause_(CommitPause()) {
    Load();
}

Preferences::Preferences(std::string image)
    : System(SystemOrder::Output), bytes_(std::make_unique<ImageBytes>(std::move(image))) {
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
        case Found::Nothing: return;
        case Found::NotAFile: return SetAsideDamaged(notAFile, why);
        case Found::OutOfReach: unread_ = true; return BecomeUnavailable(StoreProblem::NotReadable, why);
        case Found::PathTooLong: unread_ = true; return BecomeUnavailable(StoreProblem::PathTooLong, why);
        case Found::Database: break;
    }
    if (const auto whole = bytes_->Whole(); whole && CutShort(whole->first, whole->second)) {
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
    for (const StoreAccess access : {StoreAccess::ReadOnly, StoreAccess::Immutable, StoreAccess::Exclusive}) {
        if (TryRead(access)) return;
    }
    unread_ = true;
    LogWarning("cannot read {} either, so it is left as it is and nothing in it is written over", bytes_->Name());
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
    LogInfo("reading {} again", bytes_->Name());
    Load();
    if (unread_) {
        // Still as it was: the reason is told already.
        values_ = std::move(made);
        std::tie(problem_, problemToTell_) = told;
        return false;
    }
    // What the file holds was made without this run, and this run without it: the file's values stay.
    for (const auto& entry : values_) heldBack_.insert(entry.first);
    values_.merge(made);
    if (!heldBack_.empty()) {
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
        problem_ = StoreProblem::NotReadable;
        return TellFailedSave();
    }
    untoldChange_ = false;
    if (std::exchange(problem_, std::nullopt)) LogInfo("{} is written again", bytes_->Name());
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
    if (problem_ == problem) return LogInfo("still cannot write {}: {}", bytes_->Name(), why);
    LogWarning("cannot write {}: {}", bytes_->Name(), why);
    problem_ = problemToTell_ = problem;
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

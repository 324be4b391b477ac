#include "engine/platform/store_bytes.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <fmt/format.h>
#include <limits.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/files.h"
#include "engine/core/text.h"

namespace engine {

StoreError::StoreError(int code, int systemError, std::string_view message)
    : Error("{}{}{}", message, systemError ? ": " : "", systemError ? std::strerror(systemError) : ""),
      code_(code),
      systemError_(systemError) {}

bool StoreError::Damaged() const {
    const int primary = code_ & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool StoreError::Busy() const {
    const int primary = code_ & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

bool StoreError::Full() const {
    return (code_ & 0xff) == SQLITE_FULL || systemError_ == ENOSPC || systemError_ == EDQUOT;
}

void Check(sqlite3* database, int status) {
    if (status == SQLITE_OK || status == SQLITE_ROW || status == SQLITE_DONE) return;
    if (!database) throw StoreError(status, 0, sqlite3_errstr(status));
    throw StoreError(sqlite3_extended_errcode(database), sqlite3_system_errno(database), sqlite3_errmsg(database));
}

void Execute(sqlite3* database, const char* sql) {
    Check(database, sqlite3_exec(database, sql, nullptr, nullptr, nullptr));
}

namespace {

constexpr std::size_t kHeaderSize = 100;

/// True when a database of `size` bytes that begins with `header` is shorter than the header says, as a copy that was
/// cut short is.
bool ShorterThanItsHeader(std::string_view header, std::uintmax_t size) {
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

/// The longest name of the store that SQLite opens: its own limit, less the suffix of the journal that it adds.
std::size_t LongestName(const sqlite3_vfs& vfs) {
    return vfs.mxPathname - std::strlen("-journal");
}

constexpr char kByHandleVfs[] = "torvi-by-handle";

/// SQLite's unix files, named as they are given: the unix VFS would turn a name through a folder's handle back into
/// the folder's whole path, and refuse it past its limit. SQLite keeps each VFS for the process, so it is made once.
const char* ByHandleVfs() {
    static const bool registered = [] {
        const sqlite3_vfs* unix = sqlite3_vfs_find("unix");
        if (!unix) return false;
        static sqlite3_vfs vfs = *unix;
        vfs.zName = kByHandleVfs;
        vfs.pNext = nullptr;
        vfs.xFullPathname = [](sqlite3_vfs*, const char* name, int room, char* whole) {
            if (std::strlen(name) >= static_cast<std::size_t>(room)) return SQLITE_CANTOPEN;
            std::strcpy(whole, name);
            return SQLITE_OK;
        };
        return sqlite3_vfs_register(&vfs, 0) == SQLITE_OK;
    }();
    return registered ? kByHandleVfs : nullptr;
}

/// A new folder of this process's own in the system's temporary folder, removed with what it holds.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::error_code error;
        std::string name = (std::filesystem::temp_directory_path(error) / "torvi-store-XXXXXX").string();
        if (error || !mkdtemp(name.data())) throw StoreError(SQLITE_CANTOPEN, errno, "cannot make a folder to copy it");
        path_ = std::move(name);
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

/// The file in the data folder, with the files that SQLite keeps beside it.
class FileBytes : public StoreBytes {
public:
    explicit FileBytes(std::filesystem::path file) : file_(std::move(file)) {}
    ~FileBytes() override {
        if (folder_ >= 0) close(folder_);
    }

    std::string Name() const override { return ExcerptPath(file_.string()); }

    StoreFound Look(std::filesystem::path& damaged, std::string& why) const override {
        // Past SQLite's limit the file is opened through a handle of its folder, which the system must give.
        if (const std::string whole = WholeName(); whole.size() > LongestName(*sqlite3_vfs_find(nullptr))) {
            if (whole.size() >= PATH_MAX || !ByHandleVfs() || access(kHandles, X_OK) != 0) {
                why = fmt::format("its path is {} bytes long, and the system opens none longer than {} through {}",
                                  whole.size(), PATH_MAX - 1, kHandles);
                return StoreFound::PathTooLong;
            }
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
                return StoreFound::OutOfReach;
            }
            if (!std::filesystem::is_regular_file(status)) {
                damaged = file;
                why = std::filesystem::is_symlink(status) ? "it is a link" : "it is not a file";
                return StoreFound::NotAFile;
            }
        }
        return present ? StoreFound::Database : StoreFound::Nothing;
    }

    std::optional<std::pair<std::string, std::uintmax_t>> Whole() const override {
        if (HasLoggedCommits()) return std::nullopt;
        // As SQLite opens it: never through a link, and never waiting on what is no file.
        const int descriptor = open(file_.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
        if (descriptor < 0) return std::nullopt;
        std::string header(kHeaderSize, '\0');
        struct stat status {};
        const bool whole = fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) &&
                           pread(descriptor, header.data(), header.size(), 0) == std::ssize(header);
        close(descriptor);
        if (!whole) return std::nullopt;
        return std::pair{std::move(header), static_cast<std::uintmax_t>(status.st_size)};
    }

    bool Open(StoreAccess access, sqlite3*& database) override {
        // Also at each later open, as after a failed save: SQLite would wait for ever on a FIFO that it may only read.
        if (const std::optional<std::string> planted = InTheWay()) throw StoreError(SQLITE_CANTOPEN, 0, *planted);
        const bool logged = HasLoggedCommits();
        if ((access == StoreAccess::Immutable && logged) || (access == StoreAccess::Exclusive && !logged)) return false;
        if (access == StoreAccess::Copied) return logged && OpenCopy(database);
        if (access == StoreAccess::ReadWrite) {
            std::error_code reportedByOpen;
            std::filesystem::create_directories(file_.parent_path(), reportedByOpen);
        }
        const auto [path, vfs] = OpenName();
        const std::string name = access == StoreAccess::Immutable ? ImmutableName(path) : path;
        int flags = SQLITE_OPEN_NOFOLLOW;
        switch (access) {
            case StoreAccess::ReadWrite: flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE; break;
            case StoreAccess::ReadOnly: flags |= SQLITE_OPEN_READONLY; break;
            case StoreAccess::Immutable: flags |= SQLITE_OPEN_READONLY | SQLITE_OPEN_URI; break;
            case StoreAccess::Exclusive: flags |= SQLITE_OPEN_READWRITE; break;
            case StoreAccess::Copied: break;
        }
        Check(database, sqlite3_open_v2(name.c_str(), &database, flags, vfs));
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
        if (std::optional<std::string> planted = InTheWay()) return {StoreProblem::NotWritable, std::move(*planted)};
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

    /// What stands in the place of the file or of one beside it that is no file, planted since the store was looked
    /// at: never opened, and set aside at the next start.
    std::optional<std::string> InTheWay() const {
        std::filesystem::path planted;
        std::string what;
        if (Look(planted, what) != StoreFound::NotAFile) return std::nullopt;
        return fmt::format("{} is in the way: {}", planted.string(), what);
    }

    /// The commits that are not yet in the file itself.
    bool HasLoggedCommits() const {
        std::error_code absent;
        const std::uintmax_t size = std::filesystem::file_size(LogOf(file_), absent);
        return !absent && size > 0;
    }

    /// The file by a path without links, as SQLite refuses any link on the way, where the folder may lie behind one.
    std::string WholeName() const {
        std::error_code unresolved;
        const std::filesystem::path whole = std::filesystem::absolute(file_, unresolved);
        const std::filesystem::path folder = std::filesystem::weakly_canonical(whole.parent_path(), unresolved);
        return unresolved ? file_.string() : (folder / file_.filename()).string();
    }

    /// The name that SQLite opens, and the VFS by which: the whole name, or, past SQLite's limit, the name through a
    /// handle of the folder, which stays open with the store.
    std::pair<std::string, const char*> OpenName() {
        std::string whole = WholeName();
        if (whole.size() <= LongestName(*sqlite3_vfs_find(nullptr))) return {std::move(whole), nullptr};
        if (folder_ < 0) folder_ = open(file_.parent_path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (folder_ < 0) throw StoreError(SQLITE_CANTOPEN, errno, "cannot open its folder");
        return {fmt::format("{}/{}/{}", kHandles, folder_, file_.filename().string()), ByHandleVfs()};
    }

    /// Copies the file and its log into a new folder of the game's own, where SQLite can make the log's index, and
    /// brings them into `database` in memory; the copies go at once.
    bool OpenCopy(sqlite3*& database) const {
        const TemporaryFolder folder;
        const std::filesystem::path copy = folder.Path() / file_.filename();
        std::error_code error;
        for (const char* suffix : {"", "-wal"}) {
            const std::optional<std::string> bytes =
                ReadFile(std::filesystem::path(file_) += suffix, error, {.followLinks = false});
            if (!bytes) {
                throw StoreError(SQLITE_CANTOPEN, 0, fmt::format("cannot copy it: {}", DescribeFileError(error)));
            }
            try {
                WriteFile(std::filesystem::path(copy) += suffix, *bytes);
            } catch (const Error& unwritten) {
                throw StoreError(SQLITE_CANTOPEN, 0, unwritten.what());
            }
        }
        sqlite3* source = nullptr;
        const int opened = sqlite3_open_v2(copy.c_str(), &source, SQLITE_OPEN_READONLY, nullptr);
        const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> closed(source, sqlite3_close);
        Check(source, opened);
        Check(database, sqlite3_open_v2(":memory:", &database, SQLITE_OPEN_READWRITE, nullptr));
        sqlite3_backup* backup = sqlite3_backup_init(database, "main", source, "main");
        if (!backup) Check(database, sqlite3_errcode(database));
        sqlite3_backup_step(backup, -1);
        Check(database, sqlite3_backup_finish(backup));
        return true;
    }

    static std::string ImmutableName(std::string_view path) {
        std::string name = "file:";
        for (const char c : path) {
            if (c == '%' || c == '?' || c == '#') {
                name += fmt::format("%{:02X}", static_cast<unsigned char>(c));
            } else {
                name += c;
            }
        }
        return name + "?immutable=1";
    }

    static constexpr char kHandles[] = "/proc/self/fd";

    std::filesystem::path file_;
    /// The folder's handle, once the file is opened through it.
    int folder_ = -1;
};

/// A copy of a file in memory, which SQLite reads and writes in place. There is never a log beside it, so a copy that
/// expects one is read as a file whose log is empty, as the file itself is read when its log is gone.
class ImageBytes : public StoreBytes {
public:
    explicit ImageBytes(std::string image) : image_(std::move(image)) {}

    std::string Name() const override { return "the copy of the preferences in memory"; }

    StoreFound Look(std::filesystem::path&, std::string&) const override {
        return image_.empty() ? StoreFound::Nothing : StoreFound::Database;
    }

    std::optional<std::pair<std::string, std::uintmax_t>> Whole() const override {
        return std::pair{image_.substr(0, kHeaderSize), image_.size()};
    }

    bool Open(StoreAccess access, sqlite3*& database) override {
        // Memory has no locks to do without, nor a log.
        if (access != StoreAccess::ReadWrite && access != StoreAccess::ReadOnly) return false;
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

std::pair<StoreProblem, std::string> StoreBytes::WhyUnwritable(const StoreError& error) const {
    return {error.Full() ? StoreProblem::DiskFull : StoreProblem::NotWritable, error.what()};
}

bool StoreBytes::CutShort() const {
    const auto whole = Whole();
    return whole && ShorterThanItsHeader(whole->first, whole->second);
}

std::unique_ptr<StoreBytes> StoreFile(std::filesystem::path file) {
    return std::make_unique<FileBytes>(std::move(file));
}

std::unique_ptr<StoreBytes> StoreImage(std::string image) {
    return std::make_unique<ImageBytes>(std::move(image));
}

}  // namespace engine

#include "engine/platform/preferences.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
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

using Statement = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

void Check(sqlite3* database, int status) {
    if (status != SQLITE_OK && status != SQLITE_ROW && status != SQLITE_DONE) {
        throw Error("{}", sqlite3_errmsg(database));
    }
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

}  // namespace

Preferences::Preferences()
    : System(SystemOrder::Output),
      file_(Shared<Environment>().dataFolder / "preferences.sqlite"),
      commitPause_(CommitPause()) {
    std::error_code unreachable;
    if (!std::filesystem::exists(file_, unreachable)) return;
    try {
        Open();
        ReadAll();
    } catch (const Error& error) {
        // A file that is only in use is sound. Going on without its values would soon write over them.
        const bool busy = sqlite3_errcode(database_) == SQLITE_BUSY;
        Close();
        if (busy) throw FatalError(fmt::format("{} is in use by another program", file_.string()));
        LogError("cannot read {}: {}", file_.string(), error.what());
        values_.clear();
        SetAside();
        ReportDamage();
    }
}

Preferences::~Preferences() {
    Save();
    Close();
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
    if (!added && entry->second == value) return;
    entry->second = std::move(value);
    unsaved_.emplace(key);
    changedSinceAttempt_ = true;
}

void Preferences::Delete(std::string_view key) {
    const std::string name(key);
    if (values_.erase(name) == 0) return;
    unsaved_.insert(name);
    changedSinceAttempt_ = true;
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
    try {
        if (!database_) Open();
        WriteChanges();
        unsaved_.clear();
        return true;
    } catch (const Error& error) {
        LogError("cannot write {}: {}", file_.string(), error.what());
        Close();  // which also rolls back
        return false;
    }
}

void Preferences::Open() {
    std::error_code reportedByOpen;
    std::filesystem::create_directories(file_.parent_path(), reportedByOpen);
    const int status = sqlite3_open(file_.c_str(), &database_);
    Check(database_, status);
    sqlite3_busy_timeout(database_, kBusyMilliseconds);
    // With a write-ahead log a commit is safe without waiting for the disk, so dragging a slider costs no frames.
    Execute(database_,
            "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
            "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY, value)");
}

void Preferences::Close() {
    sqlite3_close(std::exchange(database_, nullptr));
}

void Preferences::ReadAll() {
    const Statement row = Prepare(database_, "SELECT key, value FROM preferences");
    int status;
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
        const Statement statement = Prepare(
            database_, deleted ? "DELETE FROM preferences WHERE key = ?" : "REPLACE INTO preferences VALUES (?, ?)");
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

void Preferences::SetAside() {
    const std::filesystem::path aside = engine::SetAside(file_);
    std::error_code error;
    std::filesystem::rename(file_.string() + "-wal", aside.string() + "-wal", error);
    LogWarning("it is kept as {}", aside.string());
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
    const bool exists = std::filesystem::exists(std::filesystem::symlink_status(file, absent));
    const std::optional<std::string> stored = ReadFile(file);
    if (stored && !stored->empty()) return *stored;

    std::random_device source;
    std::string id;
    for (int word = 0; word < 4; ++word) id += fmt::format("{:08x}", source());
    try {
        // An empty file is an id whose writing was cut short; anything else in its place would fail every start.
        if (exists && !stored)
            LogWarning("cannot read {}, so it is kept as {}", file.string(), SetAside(file).string());
        WriteFile(file, id);
    } catch (const std::exception& error) {
        LogWarning("{}, so the device's id lasts only this run", error.what());
        unkept.emplace(file, id);
    }
    return id;
}

}  // namespace engine

#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "engine/core/shared.h"
#include "engine/core/system.h"

struct sqlite3;

namespace engine {

/// The values that outlast a run, kept in the data folder. Changes are committed together at the end of the frame, so
/// a process that is killed leaves all of a frame's changes or none. A file that cannot be read is set aside, and the
/// damage reported.
class Preferences : public System {
public:
    Preferences();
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

    /// Commits now. A failure is logged and gives false; the changes are kept, and tried again with the next.
    bool Save();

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
    void Open();
    void Close();
    void ReadAll();
    void WriteChanges();
    void SetAside();

    std::filesystem::path file_;
    std::chrono::milliseconds commitPause_;
    sqlite3* database_ = nullptr;
    std::map<std::string, Value, std::less<>> values_;
    std::set<std::string> unsaved_;
    bool changedSinceAttempt_ = false;
    bool damaged_ = false;
};

inline Preferences& Prefs() {
    return Shared<Preferences>();
}

/// A text that tells this installation from others and stays the same from run to run.
std::string DeviceId();

}  // namespace engine

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/callback.h"

namespace torvi {

/// The passport record: what the passport server returns for a login, and the game-server logins present. It is cached
/// in memory and kept, encrypted, in the preference store. Only an object with a "key" is a record.
class UserPassportData {
public:
    static constexpr std::string_view m_strPassPort = "PassPort";

    /// Loads the stored record into the cache. A stored value that is no record is deleted.
    static void Init();
    /// A text that is no record gives false and empties the cache, and the store stays as it was.
    static bool writePassPort(std::string_view text);
    /// From the store only.
    static void deletePassPort();
    /// Asks the store, and deletes a value that is no record.
    static bool hasPassPort();
    static bool hasLoginGameKey() { return hasPassPort(); }
    static bool haveLoginCache();
    /// Raised after each save.
    static std::vector<engine::Callback<>>& m_EvSavePassPort();

    // Each is empty when the cache lacks it.
    static std::string Key() { return Member("key"); }
    static std::string Uid() { return Member("U_ID"); }
    static std::string UserName() { return Member("userName"); }
    static std::string Timestamp() { return Member("timestamp"); }
    static std::string GameServerID() { return Member("GS_ID"); }
    static std::string GameServerIP() { return Member("GS_IP"); }
    static std::string ChatIP() { return Member("GS_CHAT_IP"); }
    static std::string ChatPort() { return Member("GS_CHAT_PORT"); }
    static std::string ServerName() { return Member("GS_DESC"); }
    static std::string Invitation() { return Member("invite_code"); }

    /// True unless the record says otherwise.
    static bool hasBindEmail();
    /// In the cache only.
    static void setHasBindEmail();

    static bool isBindType(std::string_view type);
    static void addLoginType(std::string_view type);
    static void delLoginType(std::string_view type);

private:
    static std::string Member(std::string_view name);
};

}  // namespace torvi

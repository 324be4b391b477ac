#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "online/tcp/msg_processer.h"

namespace torvi::Network {

/// The road from the game server's login reply to the open hub: the role, what it owns, and the static tables, which
/// come one at a time.
class LoginMsg {
public:
    /// A login that fails or loses its connection is `Offline` again, and may be tried anew.
    enum class Stage { Offline, Running, Online };

    static Stage& stage();
    /// Ends a login that is running.
    static void Abandon();
    static std::int64_t& sessionId() { return MsgProcesser::SessionId(); }
    /// The quest types that are asked for when the hub opens.
    static const std::vector<int>& allQuestList();

    static bool LoginServer(std::string_view message);
    static bool StaticData(std::string_view message);
    static bool StaticTable(std::string_view message);

    static void InItAllQuest();
    /// Starts the periodic refresh of the quests, in place of an earlier one. It first runs after `time` - 1 seconds.
    static void ShowDownTime(int time);
};

/// The part of the login that only a new player meets.
class RoleMsg {
public:
    static bool CreateRole(std::string_view message);
};

}  // namespace torvi::Network

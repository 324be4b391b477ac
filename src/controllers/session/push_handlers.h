#pragma once

#include <string_view>

namespace torvi::Network {

/// The error that the server may push at any time. The player is shown nothing, and the session goes on.
class CommonError {
public:
    static bool Error(std::string_view message);
};

/// The reply to a request that this client never sends.
class CharacterMsg {
public:
    static bool CreateCharacter(std::string_view message);
};

}  // namespace torvi::Network

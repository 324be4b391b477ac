#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/json.h"
#include "online/tcp/protocol_base.h"

namespace torvi::Network {

/// The one writer and reader of the requests and replies of the TCP game protocol. Main thread only.
class MsgProcesser {
public:
    /// The session that requests carry: 0 until the login reply's handler sets it.
    static std::int64_t& SessionId();
    /// The head of a request of that kind in the current session.
    static ProtocolBase::msgHead RequestHead(MsgID id);

    /// Serialises a request and sends it on the connection. A body that never got a member is left out.
    static void SendRequest(MsgID id, const engine::Json& body = {}) { SendRequest(RequestHead(id), body); }
    static void SendRequest(const ProtocolBase::msgHead& head, const engine::Json& body = {});

    /// The message is the first `length` bytes of `message`, and is good until the next call. A body that is too long
    /// is an error.
    static void Serialize(const engine::Json& data, const ProtocolBase::msgHead& head, std::size_t& length,
                          std::string_view& message);
    /// Splits one whole message. An empty body gives an unset value; one that is not JSON is an error.
    static void Deserialize(std::string_view buffer, engine::Json& data, ProtocolBase::msgHead& head);
    /// The same, for the many handlers that need only the body.
    static engine::Json Deserialize(std::string_view buffer);

    static void HeartBeatSend() { SendRequest(MsgID::HeartBeatReq); }
    static bool HeartBeatRece(std::string_view buffer);
    static bool ServerStopConnect(std::string_view buffer);

    /// Registers every reply handler on the new connection.
    static void InitMsgRegistry();
};

}  // namespace torvi::Network

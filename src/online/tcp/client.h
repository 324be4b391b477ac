#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "online/tcp/msg_id.h"
#include "online/tcp/tcp_client.h"

namespace torvi::Network {

/// The run's one connection to the game server. It sends no heartbeat and never reconnects by itself.
class Client {
public:
    static Client& Instance();

    /// Closes an earlier connection, registers the reply handlers, connects to the server of the root object's
    /// settings, and then logs in with the passport record. A port setting that is no integer is an error.
    void Init();
    bool Connected() const { return _client && _client->Connected(); }
    /// Null before the first `Init`.
    TcpClient* Connection() const { return _client.get(); }

    /// Without a connection the message is dropped.
    void Send(std::string_view buffer, std::size_t length);
    /// For the current connection. Only the low 16 bits of the id count.
    void Register(std::int32_t id, TcpClient::MsgHandler handler);
    void Register(MsgID id, TcpClient::MsgHandler handler) {
        Register(static_cast<std::int32_t>(id), std::move(handler));
    }

    /// Runs when no reply can come any more: the connect has failed, or the connection was lost. It outlasts `Init`.
    engine::Callback<> onConnectionEnded;

private:
    void OnConnect(bool connected);

    std::shared_ptr<TcpClient> _client;
};

}  // namespace torvi::Network

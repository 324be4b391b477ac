#pragma once

#include <string>

#include "engine/scene/object.h"
#include "online/tcp/tcp_client.h"

namespace torvi {

/// The base of a component that keeps a connection alive: it gives up a connect that takes too long, sends heartbeats,
/// and connects again after a loss. The game server's connection does not use it.
class ActiveClient : public engine::Component {
public:
    void Connect(std::string ip, int port);
    void Disconnect();

    /// In real seconds. The time-out is also the pause between two attempts.
    float connectTimeout = 10;
    float heartbeatInterval = 30;

protected:
    TcpClient client;

private:
    virtual void OnConnected() = 0;
    virtual void SendHeartbeat() = 0;

    engine::Task KeepAlive(std::string ip, int port);

    engine::TaskHandle keepAlive_;
};

}  // namespace torvi

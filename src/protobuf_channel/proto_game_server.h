#pragma once

#include <string>

#include "protobuf_channel/proto_client.h"

namespace torvi {

/// The calls of the HTTP game server, carried over the protobuf channel. It owns and drives the run's one client.
class ProtoGameServer : public engine::Component {
public:
    static engine::Ref<ProtoGameServer> Instance();

    void ConnectAndLogin(std::string ip, int port, GameServer::OnResponse callback) {
        client.ConnectAndLogin(std::move(ip), port, std::move(callback));
    }
    /// Waits for a login that is under way, and calls back once.
    void Request(const std::string& operation, const engine::Form& form, GameServer::OnResponse callback);
    void Close() { client.Stop(); }

private:
    void OnFrame() override { client.Update(); }

    ProtoClient client;
};

}  // namespace torvi

#include "online/tcp/active_client.h"

#include "engine/scene/scene.h"

namespace torvi {

void ActiveClient::Connect(std::string ip, int port) {
    Disconnect();
    keepAlive_ = Run(KeepAlive(std::move(ip), port));
}

void ActiveClient::Disconnect() {
    keepAlive_.Stop();
    client.Close();
}

engine::Task ActiveClient::KeepAlive(std::string ip, int port) {
    const engine::Clock& clock = engine::Time();
    for (;;) {
        client.Connect(ip, port, nullptr);
        const double giveUpAt = clock.ExactReal() + connectTimeout;
        do {
            co_await engine::NextFrame();
        } while (!client.Connected() && clock.ExactReal() < giveUpAt);
        if (!client.Connected()) continue;

        OnConnected();
        double nextBeat = clock.ExactReal() + heartbeatInterval;
        do {
            if (clock.ExactReal() >= nextBeat) {
                nextBeat = clock.ExactReal() + heartbeatInterval;
                SendHeartbeat();
            }
            co_await engine::NextFrame();
        } while (client.Connected());
    }
}

}  // namespace torvi

#include "online/tcp/client.h"

#include "engine/core/shared.h"
#include "engine/core/text.h"
#include "framework/game_client.h"
#include "framework/loom.h"
#include "online/passport/user_passport_data.h"
#include "online/tcp/msg_processer.h"

namespace torvi::Network {

Client& Client::Instance() {
    return engine::Shared<Client>();
}

void Client::Init() {
    const GameClient& settings = *GameClient::Instance();
    const int port = engine::ParseInt(settings.m_ReflectionServerPort);

    if (_client) {
        _client->Close();
        // One of its own handlers may be the caller, so it is kept until the queue next runs.
        Loom::QueueOnMainThread([retired = std::move(_client)] {});
    }
    _client = std::make_shared<TcpClient>();
    _client->onLost = {this, [this] { onConnectionEnded(); }};
    MsgProcesser::InitMsgRegistry();
    _client->Connect(settings.m_ReflectionServerIP, port,
                     {this, [this, asked = engine::Ref(_client.get())](bool connected) {
                          if (asked == _client.get()) OnConnect(connected);
                      }});
}

void Client::OnConnect(bool connected) {
    if (!connected) {
        _client->Close();
        return onConnectionEnded();
    }
    const engine::Json login = engine::Json::Object({{"UserID", UserPassportData::Uid()},
                                                     {"PPToken", UserPassportData::Key()},
                                                     {"Udid", UserPassportData::UserName()},
                                                     {"PPSource", UserPassportData::UserName()}});
    // A writer of its own, so that the key does not linger in the shared one.
    ProtocolBase::Message request;
    request.AddObject(MsgProcesser::RequestHead(MsgID::LoginReq));
    request.AddString(login.Dump());
    Send(request.Result(), request.Length());
    _client->AwaitReply();
}

void Client::Send(std::string_view buffer, std::size_t length) {
    if (_client) _client->Send(buffer, 0, length);
}

void Client::Register(std::int32_t id, TcpClient::MsgHandler handler) {
    engine::Require(_client, "the connection to the game server")
        .RegisterMsg(static_cast<std::uint16_t>(id), std::move(handler));
}

}  // namespace torvi::Network

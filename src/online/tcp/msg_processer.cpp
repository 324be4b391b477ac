#include "online/tcp/msg_processer.h"

#include "engine/core/shared.h"
#include "framework/debug_log.h"
#include "online/tcp/client.h"

namespace torvi::Network {
namespace {

constexpr std::int32_t kProtocolVersion = 1;
constexpr std::int32_t kCodeSuccess = 1;

struct Framing {
    ProtocolBase::Message read{std::string_view()};
    ProtocolBase::Message write;
    std::int64_t sessionId = 0;
};

std::int64_t TimestapOf(MsgID id) {
    switch (id) {
        case MsgID::LoginReq: return 0;
        case MsgID::ExchangeByInspirationFragmentReq: return 2;
        case MsgID::ExchangeByInspirationParticleReq: return 3;
        case MsgID::CreateRoleReq:
        case MsgID::StaticDataReq: return 800;
        case MsgID::StaticTableReq: return 1000;
        default: return 1;
    }
}

}  // namespace

std::int64_t& MsgProcesser::SessionId() {
    return engine::Shared<Framing>().sessionId;
}

ProtocolBase::msgHead MsgProcesser::RequestHead(MsgID id) {
    return {id, TimestapOf(id), kProtocolVersion, id == MsgID::LoginReq ? 0 : SessionId()};
}

void MsgProcesser::SendRequest(const ProtocolBase::msgHead& head, const engine::Json& body) {
    std::size_t length = 0;
    std::string_view message;
    Serialize(body, head, length, message);
    Client::Instance().Send(message, length);
}

void MsgProcesser::Serialize(const engine::Json& data, const ProtocolBase::msgHead& head, std::size_t& length,
                             std::string_view& message) {
    ProtocolBase::Message& write = engine::Shared<Framing>().write;
    write.Clear();
    write.AddObject(head);
    write.AddString(data.Dump());
    length = write.Length();
    message = write.Result();
}

void MsgProcesser::Deserialize(std::string_view buffer, engine::Json& data, ProtocolBase::msgHead& head) {
    ProtocolBase::Message& read = engine::Shared<Framing>().read;
    read.Replace(buffer);
    head = read.ReadHead();
    const std::string_view body = read.ReadString(buffer.size() - sizeof head);
    data = body.empty() ? engine::Json() : engine::Json::Parse(body);
}

engine::Json MsgProcesser::Deserialize(std::string_view buffer) {
    engine::Json data;
    ProtocolBase::msgHead head;
    Deserialize(buffer, data, head);
    return data;
}

bool MsgProcesser::HeartBeatRece(std::string_view buffer) {
    return Deserialize(buffer)["code"].AsInt() == kCodeSuccess;
}

bool MsgProcesser::ServerStopConnect(std::string_view buffer) {
    const engine::Json data = Deserialize(buffer);
    DebugLog::Log("服务器主动断开网络连接！" + data.Dump() + data["code"].Dump());
    return data["code"].AsInt() == kCodeSuccess;
}

}  // namespace torvi::Network

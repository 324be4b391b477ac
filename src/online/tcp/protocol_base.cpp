#include "online/tcp/protocol_base.h"

#include "engine/core/log.h"
#include "framework/debug_log.h"

namespace torvi::ProtocolBase {

void FailShortBuffer() {
    constexpr std::string_view kText = "BytesToStruct Error: buf length not match structure";
    DebugLog::LogError(kText);
    throw engine::Error("{}", kText);
}

void Message::Replace(std::string_view bytes) {
    source_ = bytes;
    nRead = 0;
}

void Message::Close() {
    std::string().swap(buff);
    m_objMessage = 0;
}

void Message::AddBytes(std::string_view b) {
    if (b.size() > buff.size() - m_objMessage) {
        throw engine::Error("a message of {} bytes exceeds the limit of {}", m_objMessage + b.size(), buff.size());
    }
    m_objMessage += b.copy(buff.data() + m_objMessage, b.size());
}

void Message::TryAdd(std::string_view bytes) {
    engine::Guard("Message", [&] { AddBytes(bytes); });
}

std::string_view Message::Result() {
    StructToBytes(static_cast<std::int32_t>(m_objMessage)).copy(buff.data(), buff.size());
    return buff;
}

msgHead Message::ReadHead() {
    if (nRead != 0) throw engine::Error("ReadHead not happened at the begining of the message!");
    return engine::Require(ReadObject<msgHead>(), "the head of the message");
}

std::int16_t Message::ReadShort() {
    return BytesToStruct<std::int16_t>(ReadString(sizeof(std::int16_t)));
}

std::int32_t Message::ReadInt() {
    return BytesToStruct<std::int32_t>(ReadString(sizeof(std::int32_t)));
}

std::string_view Message::ReadString(std::size_t length) {
    if (length > source_.size() - nRead) throw engine::Error("the message has no {} bytes left to read", length);
    nRead += length;
    return source_.substr(nRead - length, length);
}

void Message::ReportShortRead(const std::type_info& type) {
    engine::LogError("Message read type:{}  error, buff too short", engine::ShortNameOf(type));
}

}  // namespace torvi::ProtocolBase

#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/error.h"
#include "engine/core/log.h"
#include "engine/net/little_endian.h"
#include "protobuf_channel/schema.h"

/// The envelope of the protobuf channel: a head of 24 bytes before each message.
namespace torvi::Framework::ProtoMessage {

inline constexpr std::size_t HeadSize = 24;

enum class Opration : std::uint32_t { HeartBeat, Notice, Req, Ack };

template <engine::WireRecord T>
std::string StructToBytes(const T& value) {
    return engine::ToWire(value);
}

template <engine::WireRecord T>
T BytesToStruct(std::string_view bytes, std::size_t start = 0) {
    const std::optional<T> value = engine::FromWire<T>(bytes, start);
    if (!value) {
        constexpr std::string_view kText = "BytesToStruct Error: buf length not match structure";
        engine::LogError("{}", kText);
        throw engine::Error("{}", kText);
    }
    return *value;
}

struct msgHead {
    /// Not `HeadSize`. Only heads that never reach the wire keep it.
    static constexpr std::uint32_t kInitialSize = 20;

    msgHead() = default;
    explicit msgHead(std::uint32_t id) : size(kInitialSize), opration(Opration::Notice), type(id) {}

    bool isValid() const { return type != 0; }
    /// Both take the head's bytes off the front of the stream.
    void Serialize(std::span<char>& stream) const;
    void Deserialize(std::string_view& stream);

    bool operator==(const msgHead&) const = default;

    std::uint32_t size = 0;  ///< of the whole packet
    Opration opration = Opration::HeartBeat;
    std::uint32_t type = 0;  ///< the message id
    std::uint32_t sign = 0;  ///< the number of a request, which its reply repeats
    std::uint64_t source = 0;
};
static_assert(sizeof(msgHead) == HeadSize);

inline void msgHead::Serialize(std::span<char>& stream) const {
    if (stream.size() < HeadSize) throw engine::Error("a head does not fit into {} bytes", stream.size());
    std::memcpy(stream.data(), this, HeadSize);
    stream = stream.subspan(HeadSize);
}

inline void msgHead::Deserialize(std::string_view& stream) {
    *this = BytesToStruct<msgHead>(stream);
    stream.remove_prefix(HeadSize);
}

/// A decoded message with its head.
struct Packet {
    Packet(const msgHead& head, std::shared_ptr<Message> message) : head(head), message(std::move(message)) {}
    explicit Packet(std::shared_ptr<Message> message) : Packet(msgHead(0), std::move(message)) {}

    msgHead head;
    std::shared_ptr<Message> message;
};

}  // namespace torvi::Framework::ProtoMessage

#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/error.h"
#include "engine/core/log.h"
#include "engine/core/shared.h"
#include "engine/net/little_endian.h"
#include "protobuf_channel/schema.h"

/// The envelope of the protobuf channel: a head of 24 bytes before each message.
namespace torvi::Framework::ProtoMessage {

inline constexpr std::size_t HeadSize = 24;

enum class Opration : std::uint32_t { HeartBeat, Notice, Req, Ack };

/// The size of each scratch area; no larger record can pass through them.
inline constexpr std::size_t kScratchSize = 65536;
using ScratchArea = std::array<char, kScratchSize>;

namespace detail {
/// The two scratch areas, which the running engine's shared state makes on first use.
struct ScratchAreas {
    ScratchArea native{};
    ScratchArea managed{};
};

[[noreturn]] inline void RefuseShortBuffer() {
    constexpr std::string_view kText = "BytesToStruct Error: buf length not match structure";
    engine::LogError("{}", kText);
    throw engine::Error("{}", kText);
}
}  // namespace detail

/// Where a record is laid out, and the bytes that are handed to the streams. Heads are written and read through them
/// on the main thread only, so they are not locked, and no head costs an allocation.
inline ScratchArea& nativeBuff() {
    return engine::Shared<detail::ScratchAreas>().native;
}
inline ScratchArea& managedBuff() {
    return engine::Shared<detail::ScratchAreas>().managed;
}

/// Lays the record out in `nativeBuff` and copies it into `managedBuff`, which it returns: its first bytes hold the
/// record until the next call, which overwrites them. A caller that keeps them longer copies them.
template <engine::WireRecord T>
const ScratchArea& StructToBytes(const T& value) {
    static_assert(sizeof(T) <= kScratchSize);
    ScratchArea& native = nativeBuff();
    std::memcpy(native.data(), &value, sizeof(T));
    ScratchArea& managed = managedBuff();
    std::memcpy(managed.data(), native.data(), sizeof(T));
    return managed;
}

/// Throws, after a line in the log, when fewer bytes than the record needs lie behind `start`.
template <engine::WireRecord T>
T BytesToStruct(std::string_view bytes, std::size_t start = 0) {
    static_assert(sizeof(T) <= kScratchSize);
    if (start > bytes.size() || bytes.size() - start < sizeof(T)) detail::RefuseShortBuffer();
    ScratchArea& native = nativeBuff();
    std::memcpy(native.data(), bytes.data() + start, sizeof(T));
    T value;
    std::memcpy(&value, native.data(), sizeof(T));
    return value;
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
    std::memcpy(stream.data(), StructToBytes(*this).data(), HeadSize);
    stream = stream.subspan(HeadSize);
}

inline void msgHead::Deserialize(std::string_view& stream) {
    if (stream.size() < HeadSize) detail::RefuseShortBuffer();
    ScratchArea& managed = managedBuff();
    std::memcpy(managed.data(), stream.data(), HeadSize);
    *this = BytesToStruct<msgHead>(std::string_view(managed.data(), managed.size()));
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

#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/net/little_endian.h"
#include "online/tcp/msg_id.h"

/// The framing of the TCP game protocol: a head of 28 bytes and a JSON body. Bytes are held in strings.
namespace torvi::ProtocolBase {

/// The longest message that the client can send, head included.
inline constexpr std::size_t MAX_MESSAGE_SIZE = 65532;
inline constexpr std::int32_t kHeadSize = 28;

#pragma pack(push, 4)
struct msgHead {
    msgHead() = default;
    msgHead(Network::MsgID msgid, std::int64_t timestap, std::int32_t version, std::int64_t sessionID)
        : size(kHeadSize),
          type(static_cast<std::int32_t>(msgid)),
          timestap(timestap),
          version(version),
          sessionID(sessionID) {}

    std::int32_t length() const { return size; }

    std::int32_t size = 0;  ///< of the whole message
    std::int32_t type = 0;
    std::int64_t timestap = 0;  ///< a fixed number for each kind of request, not a time
    std::int32_t version = 0;
    std::int64_t sessionID = 0;  ///< not aligned: copy it, and bind no reference to it
};
#pragma pack(pop)

/// A message without a body.
struct NullMsg {
    std::int32_t getTotalSize() const { return head.size; }

    msgHead head;
};
static_assert(sizeof(NullMsg) == kHeadSize);

template <engine::WireRecord T>
std::string StructToBytes(const T& obj) {
    return engine::ToWire(obj);
}

[[noreturn]] void FailShortBuffer();

/// Too few bytes are an error.
template <engine::WireRecord T>
T BytesToStruct(std::string_view buf, std::size_t startindex = 0) {
    const std::optional<T> record = engine::FromWire<T>(buf, startindex);
    if (!record) FailShortBuffer();
    return *record;
}

/// Writes one message into a buffer of its own, or reads bytes that it does not own. What does not fit, or is not
/// there, is an error that leaves the position as it was.
class Message {
public:
    /// A writer.
    Message() : buff(MAX_MESSAGE_SIZE, '\0') {}
    /// A reader.
    explicit Message(std::string_view bytes) : source_(bytes) {}

    void Replace(std::string_view bytes);
    void Clear() { nRead = m_objMessage = 0; }
    /// Releases a writer's buffer; nothing fits into it afterwards.
    void Close();

    /// Unlike the other two it only logs that the record does not fit.
    template <engine::WireRecord T>
    void AddObject(const T& obj) {
        TryAdd(StructToBytes(obj));
    }
    void AddString(std::string_view obj) { AddBytes(obj); }
    void AddBytes(std::string_view b);
    std::size_t Length() const { return m_objMessage; }
    /// Puts the length into the head and gives the whole buffer, of which the first `Length()` bytes are the message.
    std::string_view Result();

    /// Logs an error and gives none when the bytes run out.
    template <engine::WireRecord T>
    std::optional<T> ReadObject() {
        const std::optional<T> record = engine::FromWire<T>(source_, nRead);
        if (record) {
            nRead += sizeof(T);
        } else {
            ReportShortRead(typeid(T));
        }
        return record;
    }
    msgHead ReadHead();
    std::int16_t ReadShort();
    std::int32_t ReadInt();
    /// A view of the reader's bytes.
    std::string_view ReadString(std::size_t length);
    std::string ReadBytes(std::size_t length) { return std::string(ReadString(length)); }

private:
    void TryAdd(std::string_view bytes);
    static void ReportShortRead(const std::type_info& type);

    /// The writer's stream over `buff`, held as its position: the bytes written so far.
    std::size_t m_objMessage = 0;
    std::string buff;
    std::string_view source_;
    std::size_t nRead = 0;
};

}  // namespace torvi::ProtocolBase

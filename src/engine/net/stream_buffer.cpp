/*
 * Recycles receive buffers and keeps the deadline of a message that arrives in pieces.
 */
#include "engine/net/stream_buffer.h"

#include "engine/core/shared.h"

namespace engine {

std::shared_ptr<StreamBuffer> ReceiveBufferPool::Take() {
    if (idle_.empty()) return std::make_shared<StreamBuffer>(StreamBuffer{std::string(kCapacity, '\0')});
    std::shared_ptr<StreamBuffer> buffer = std::move(idle_.front());
    idle_.pop_front();
    return buffer;
}

std::shared_ptr<StreamBuffer> ReceiveBufferPool::MakeRoom(std::shared_ptr<StreamBuffer> buffer) {
    if (buffer->Length() == 0) buffer->Clear();
    // The unread bytes already lie at the front, so nothing would be gained by moving them.
    if (buffer->rptr == 0) return buffer;

    std::shared_ptr<StreamBuffer> next = Take();
    // Unread bytes from 600 to 1000 become 0 to 400 here, and the old buffer goes idle.
    next->wptr = buffer->Unread().copy(next->buff.data(), kCapacity);
    buffer->Clear();
    idle_.push_back(std::move(buffer));
    return next;
}

MessageClock::Deadline MessageClock::For(const StreamBuffer& buffer) const {
    // An empty buffer means no message has begun, even if `message_` is left from the last one.
    if (buffer.Length() == 0 || !message_) return std::nullopt;
    return message_->At();
}

void MessageClock::Restart() {
    message_.emplace(Shared<NetworkLimits>(), std::chrono::steady_clock::now());
}

void MessageClock::Brought(std::size_t bytes) {
    if (message_) message_->Brought(bytes, std::chrono::steady_clock::now());
}

}  // namespace engine

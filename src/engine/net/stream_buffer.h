#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/net/limits.h"

namespace engine {

/// Bytes of a stream: those up to `rptr` are dealt with, those from there to `wptr` are not yet.
struct StreamBuffer {
    std::size_t Length() const { return wptr - rptr; }
    std::string_view Unread() const { return {buff.data() + rptr, Length()}; }
    void Clear() { wptr = rptr = 0; }

    std::string buff;
    std::size_t wptr = 0;
    std::size_t rptr = 0;
};

/// The receive buffers of one client. Main thread only.
class ReceiveBufferPool {
public:
    /// Also the size of the longest message.
    static constexpr std::size_t kCapacity = 1 << 20;

    /// The oldest idle buffer, or a new one. It is empty.
    std::shared_ptr<StreamBuffer> Take();
    /// The buffer for the next receive, which starts with what is unread in `buffer`.
    std::shared_ptr<StreamBuffer> MakeRoom(std::shared_ptr<StreamBuffer> buffer);

private:
    std::deque<std::shared_ptr<StreamBuffer>> idle_;
};

/// Gives a message that arrives in pieces a deadline for the whole of it, from its first piece on (`TransferDeadline`),
/// so that one which drips is ended. Main thread only.
class MessageClock {
public:
    using Deadline = std::optional<std::chrono::steady_clock::time_point>;

    /// Adds the bytes of a receive to the buffer, and has `cut` take the whole messages off its front.
    template <class Cut>
    void Receive(StreamBuffer& buffer, std::size_t bytes, Cut cut) {
        const bool between = buffer.Length() == 0;
        const std::size_t cutAt = buffer.rptr;
        buffer.wptr += bytes;
        cut();
        // What is left unread began with these bytes, unless it had begun before them.
        if (between || buffer.rptr != cutAt) {
            Restart();
        } else {
            Brought(bytes);
        }
    }

    /// Of the next receive into the buffer. None between two messages, where a peer may be silent for as long as it
    /// likes.
    Deadline For(const StreamBuffer& buffer) const;

private:
    void Restart();
    void Brought(std::size_t bytes);

    std::optional<TransferDeadline> message_;
};

}  // namespace engine

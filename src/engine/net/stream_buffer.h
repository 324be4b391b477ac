#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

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

}  // namespace engine

#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/callback.h"
#include "engine/net/stream_buffer.h"

namespace engine {

/// One IPv4 TCP connection, which is closed with this object. Its operations run on the run's socket thread, and each
/// reports exactly once, on the main thread, in the order in which they ended. Used from the main thread only.
class TcpSocket {
public:
    struct Outcome {
        enum class Kind {
            Done,
            Ended,  ///< the peer has closed the connection in good order
            Failed,
            Abandoned,  ///< this socket was closed before the report arrived, whatever had happened
        };

        bool Succeeded() const { return kind == Kind::Done; }
        bool IsAbandoned() const { return kind == Kind::Abandoned; }

        Kind kind = Kind::Done;
        std::size_t bytes = 0;
        std::string error{};
    };
    using Completion = Callback<const Outcome&>;
    /// An operation that has not ended by its deadline fails, and ends the connection.
    using Deadline = MessageClock::Deadline;
    /// Called on the socket thread to have something run on the main thread.
    using HandOver = std::function<void(Callback<>)>;

    explicit TcpSocket(HandOver handOver);
    ~TcpSocket();
    TcpSocket(const TcpSocket&) = delete;
    TcpSocket& operator=(const TcpSocket&) = delete;

    /// From the report of a successful connect on.
    bool IsConnected() const;

    /// The host is a name or an address. A port out of range raises an `Error`. A connect that has not ended within the
    /// run's patience (`NetworkLimits`) fails.
    void Connect(const std::string& host, int port, Completion completion);
    /// Sends at least one of the bytes from `offset` on, and perhaps not all. A send fails when the peer takes none of
    /// them within the run's patience, since a peer that has stopped reading would otherwise let the sender's queue
    /// grow for ever.
    void Send(std::shared_ptr<const std::string> bytes, std::size_t offset, Completion completion);
    /// Receives at least one byte into the buffer, from `wptr` on; the caller moves `wptr`.
    void Receive(std::shared_ptr<StreamBuffer> buffer, Completion completion, Deadline deadline = {});
    /// Gives the receive in flight this deadline in place of its own, or none. The next receive sets its own again.
    void ReceiveBy(Deadline deadline);

private:
    class Loop;
    class Link;

    std::shared_ptr<Loop> loop_;  // first, since the link must not outlive it
    std::shared_ptr<Link> link_;
};

}  // namespace engine

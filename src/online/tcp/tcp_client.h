#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/net/tcp_socket.h"

namespace torvi {

/// A connection that speaks the TCP game protocol: it sends messages one at a time, cuts the incoming stream by the
/// sizes in the heads, and calls the handler of each message's type. All of it happens on the main thread.
///
/// A handler may send, close or reconnect, but must not destroy the client.
class TcpClient : public engine::Tracked {
public:
    using RecvBuff = engine::StreamBuffer;
    /// Takes one whole message, head included. A flag that it returns is ignored, and an error is logged.
    using MsgHandler = engine::Callback<const std::string&>;

    virtual ~TcpClient() = default;

    bool Connected() const { return clientSocket && clientSocket->IsConnected(); }
    const std::string& ip() const { return ip_; }
    int port() const { return port_; }

    void RegisterMsg(std::uint16_t id, MsgHandler handler) { message_handler[id] = std::move(handler); }
    /// Closes an earlier connection first. The callback is told whether the connection came about.
    void Connect(const std::string& ipString, int port, engine::Callback<bool> callback);
    /// Drops what is not yet sent or handled.
    void Close();

    /// Queues a copy. Without a connection the message is dropped.
    void Send(std::string_view buffer, std::size_t offset, std::size_t length);
    void Send(std::string_view buffer, std::size_t length) { Send(buffer, 0, length); }

    /// Notes that the peer owes a reply to a message just sent. While one is owed, the next message must begin within
    /// the run's patience of its request, or of the message before it if that came later; if not, the connection is
    /// ended, as for a message that stalls. With none owed the peer may be silent as long as it likes.
    void AwaitReply();
    /// Notes that one of the replies owed has come, or something in its place.
    void TakeReply();

    std::shared_ptr<RecvBuff> AllocBuffer() { return idle_buffers.Take(); }
    /// Dispatches the whole messages in the buffer.
    virtual void Process(RecvBuff& recvBuf);

    /// Runs when a working connection has ended by any cause but `Close` or `Connect`.
    engine::Callback<> onLost;

private:
    using Outcome = engine::TcpSocket::Outcome;

    struct SendBuff {
        std::shared_ptr<const std::string> buff;
        std::size_t offset;
        std::size_t length;
    };

    void OnConnect(const Outcome& outcome, const engine::Callback<bool>& callback);
    void StartSend();
    void OnSend(const Outcome& outcome);
    engine::MessageClock::Deadline ReplyDeadline() const;
    void StartReceive(std::shared_ptr<RecvBuff> buffer);
    void OnReceive(const Outcome& outcome, std::shared_ptr<RecvBuff> buffer);
    void Dispatch(std::int32_t type, std::string_view message);
    void Fail(std::string_view reason);
    void Lose();
    std::string Address() const;

    std::unique_ptr<engine::TcpSocket> clientSocket;
    /// The first is the one in flight.
    std::deque<SendBuff> sendBuffers;
    engine::ReceiveBufferPool idle_buffers;
    std::unordered_map<std::int32_t, MsgHandler> message_handler;
    std::string ip_;
    int port_ = 0;
    engine::MessageClock messageClock_;
    int repliesOwed_ = 0;
    /// Of the reply owed next.
    std::chrono::steady_clock::time_point replyClockStart_{};
    /// Whether the receive in flight waits for a message to begin.
    bool betweenMessages_ = false;
    /// Tells a loop over received messages that a handler has ended their connection.
    std::uint32_t closeCount_ = 0;
};

}  // namespace torvi

#include "online/tcp/tcp_client.h"

#include "engine/core/log.h"
#include "engine/core/shared.h"
#include "engine/net/limits.h"
#include "framework/debug_log.h"
#include "online/tcp/main_thread_socket.h"
#include "online/tcp/protocol_base.h"

namespace torvi {

void TcpClient::Connect(const std::string& ipString, int port, engine::Callback<bool> callback) {
    Close();
    ip_ = ipString;
    port_ = port;
    DebugLog::Log("Try to Connect to " + Address());

    clientSocket = MakeMainThreadSocket();
    const engine::TcpSocket::Completion completion{
        this, [this, callback](const Outcome& outcome) { OnConnect(outcome, callback); }};
    if (!engine::Guard("TcpClient", [&] { clientSocket->Connect(ip_, port_, completion); })) {
        Close();
        callback(false);
    }
}

void TcpClient::OnConnect(const Outcome& outcome, const engine::Callback<bool>& callback) {
    if (outcome.Succeeded()) {
        StartReceive(AllocBuffer());
        DebugLog::Log("Connect to " + Address() + " Succeed.");
    } else if (!outcome.IsAbandoned()) {
        engine::LogError("Cannot connect to {}: {}", Address(), outcome.error);
        DebugLog::Log("Connect to " + Address() + " Failed.");
        Close();
    }
    callback(outcome.Succeeded());
}

void TcpClient::Close() {
    clientSocket.reset();
    sendBuffers.clear();
    repliesOwed_ = 0;
    ++closeCount_;
}

void TcpClient::Send(std::string_view buffer, std::size_t offset, std::size_t length) {
    if (!Connected()) return;
    if (offset > buffer.size() || length > buffer.size() - offset) {
        throw engine::Error("cannot send {} bytes from {} on: there are {}", length, offset, buffer.size());
    }
    sendBuffers.push_back({std::make_shared<const std::string>(buffer.substr(offset, length)), 0, length});
    if (sendBuffers.size() == 1) StartSend();
}

void TcpClient::StartSend() {
    clientSocket->Send(sendBuffers.front().buff, sendBuffers.front().offset, {this, &TcpClient::OnSend});
}

void TcpClient::OnSend(const Outcome& outcome) {
    if (outcome.IsAbandoned()) return;
    if (!outcome.Succeeded()) return Fail(outcome.error);

    SendBuff& message = sendBuffers.front();
    message.offset += outcome.bytes;
    message.length -= outcome.bytes;
    if (message.length == 0) sendBuffers.pop_front();
    if (!sendBuffers.empty()) StartSend();
}

void TcpClient::AwaitReply() {
    if (!Connected()) return;
    if (repliesOwed_++ > 0) return;
    replyClockStart_ = std::chrono::steady_clock::now();
    if (betweenMessages_) clientSocket->ReceiveBy(ReplyDeadline());
}

void TcpClient::TakeReply() {
    if (repliesOwed_ == 0) return;
    // Replies come in the order of their requests, so the next one's request is out already.
    if (--repliesOwed_ > 0) replyClockStart_ = std::chrono::steady_clock::now();
}

engine::MessageClock::Deadline TcpClient::ReplyDeadline() const {
    if (repliesOwed_ == 0) return std::nullopt;
    return replyClockStart_ + engine::Shared<engine::NetworkLimits>().patience;
}

void TcpClient::StartReceive(std::shared_ptr<RecvBuff> buffer) {
    betweenMessages_ = buffer->Length() == 0;
    const engine::MessageClock::Deadline deadline = betweenMessages_ ? ReplyDeadline() : messageClock_.For(*buffer);
    clientSocket->Receive(buffer, {this, [this, buffer](const Outcome& outcome) { OnReceive(outcome, buffer); }},
                          deadline);
}

void TcpClient::OnReceive(const Outcome& outcome, std::shared_ptr<RecvBuff> buffer) {
    if (outcome.IsAbandoned()) return;
    if (outcome.kind == Outcome::Kind::Failed) return Fail(outcome.error);
    if (outcome.kind == Outcome::Kind::Ended) {
        if (buffer->Length() > 0) return Fail("it was closed in the middle of a message");
        engine::LogWarning("{} has closed the connection", Address());
        return Lose();
    }

    const std::uint32_t closesBefore = closeCount_;
    messageClock_.Receive(*buffer, outcome.bytes, [&] { Process(*buffer); });
    if (closeCount_ == closesBefore) StartReceive(idle_buffers.MakeRoom(std::move(buffer)));
}

void TcpClient::Process(RecvBuff& recvBuf) {
    const std::uint32_t closesBefore = closeCount_;
    while (closeCount_ == closesBefore && recvBuf.Length() >= sizeof(ProtocolBase::NullMsg)) {
        const auto head = ProtocolBase::BytesToStruct<ProtocolBase::msgHead>(recvBuf.Unread());
        const auto size = static_cast<std::size_t>(head.size);
        if (head.size < ProtocolBase::kHeadSize || size > engine::ReceiveBufferPool::kCapacity) {
            return Fail(fmt::format("a message claims a size of {}", head.length()));
        }
        if (recvBuf.Length() < size) return;
        Dispatch(head.type, recvBuf.Unread().substr(0, size));
        recvBuf.rptr += size;
    }
}

void TcpClient::Dispatch(std::int32_t type, std::string_view message) {
    const auto found = message_handler.find(type);
    if (found == message_handler.end()) return DebugLog::LogWarning(fmt::format("Unkown message type id:{}", type));
    engine::Guard(fmt::format("message {}", type), [&] { found->second(std::string(message)); });
}

void TcpClient::Fail(std::string_view reason) {
    engine::LogError("The connection to {} is broken: {}", Address(), reason);
    Lose();
}

void TcpClient::Lose() {
    Close();
    onLost();
}

std::string TcpClient::Address() const {
    return fmt::format("{}:{}", ip_, port_);
}

}  // namespace torvi

/*
 * Carries packets over one connection at a time. Queued requests wait in `send_buffers` for the
 * login and then move to `outgoing_`, which unqueued ones enter directly. Received bytes are cut
 * into packets by `Process`, read by `Dispatch` and handed by `Deliver` to the waiting request or
 * to the parser of the id. Callbacks may close or reconnect, so `Disconnect` clears the state
 * before `Answer` runs any, and loops compare `disconnects_` before they go on.
 */
#include "protobuf_channel/proto_client.h"

#include "engine/core/log.h"
#include "online/tcp/main_thread_socket.h"
#include "protobuf_channel/client_protocol_mapper.h"
#include "protobuf_channel/id_mapper.h"
#include "protobuf_channel/schema/play.pb.h"

namespace torvi {
namespace {

using Framework::ProtoMessage::HeadSize;
using Framework::ProtoMessage::Opration;
using Protocol::ReturnCode;

constexpr std::string_view kPlace = "ProtoClient";
constexpr std::size_t kLongestOutgoing = 65535;

/// Answers a request in the server's place.
void Refuse(std::uint32_t sign, const ProtoClient::OnReply& callback, ReturnCode::Error error) {
    // The head imitates a real reply, sign included, so a callback handles a local failure just as
    // it handles a `ReturnCode` from the server.
    ProtoClient::msgHead head(ReturnCode::id);
    head.opration = Opration::Ack;
    head.sign = sign;
    ReturnCode answer;
    answer.set_code(error);
    engine::Guard(kPlace, [&] { callback(head, answer); });
}

}  // namespace

void ProtoClient::Connect(const std::string& ip, int port, engine::Callback<bool> callback) {
    const std::string address = fmt::format("{}:{}", ip, port);
    engine::LogInfo("Try to Connect to {}", address);

    // The old requests are answered last, so that whatever their callbacks do applies to the new connection.
    const Remains remains = Disconnect();
    clientSocket = MakeMainThreadSocket();
    const bool started = engine::Guard(kPlace, [&] {
        // The lambda copies the address and the callback, since the parameters may be gone when
        // the outcome arrives.
        clientSocket->Connect(ip, port,
                              {this, [=, this](const Outcome& outcome) { OnConnect(outcome, address, callback); }});
    });
    // Must precede `Answer`: a callback there may open a new connection, which a later reset would
    // destroy.
    if (!started) clientSocket.reset();
    Answer(remains);
    if (!started) callback(false);
}

void ProtoClient::OnConnect(const Outcome& outcome, const std::string& address,
                            const engine::Callback<bool>& callback) {
    // An abandoned attempt closes nothing here, yet its callback is still told false.
    if (outcome.Succeeded()) {
        StartReceive(AllocBuffer());
    } else if (!outcome.IsAbandoned()) {
        engine::LogWarning("Connect to {} failed", address);
        Close();
    }
    callback(outcome.Succeeded());
}

void ProtoClient::Close() {
    Answer(Disconnect());
}

void ProtoClient::Stop() {
    Close();
    beginWorking_ = false;
}

void ProtoClient::OnSocketError(const engine::TcpSocket* socket) {
    // A report about a socket that has since been replaced must not end the present connection.
    if (socket == clientSocket.get()) Close();
}

void ProtoClient::Fail(std::string_view reason) {
    engine::LogError("The protobuf connection is broken: {}", reason);
    Close();
}

ProtoClient::Remains ProtoClient::Disconnect() {
    authrized = false;
    clientSocket.reset();
    ++disconnects_;
    // A request that was reported as failed must not take effect after the next login.
    send_buffers.clear();
    sendingQueue_ = false;
    // Moving both lists out lets callbacks add new requests to the emptied members without
    // disturbing the loops in `Answer`.
    return {std::exchange(pendingReqs, {}), std::exchange(outgoing_, {})};
}

void ProtoClient::Answer(const Remains& remains) {
    for (const auto& [sign, callback] : remains.requests) Refuse(sign, callback, ReturnCode::NetErr);
    for (const Outgoing& packet : remains.sends) engine::Guard(kPlace, [&] { packet.callback(false); });
}

void ProtoClient::Request(const Message& msg, bool queueing, OnReply callback) {
    msgHead head(0);
    head.opration = Opration::Req;
    // The count runs on across connections, so until 32 bits wrap around no sign is used twice.
    head.sign = ++reqSign;
    // The entry must exist before sending: without a connection `Send` closes at once, and that
    // answers this request too.
    pendingReqs[head.sign] = std::move(callback);

    Bytes packet = Package(head, msg);
    if (queueing) {
        send_buffers.push_back(std::move(packet));
    } else {
        Send(std::move(packet), nullptr);
    }
}

ProtoClient::Bytes ProtoClient::Package(const msgHead& head, const Message& msg) {
    msgHead written = head;
    written.type = engine::Require(Framework::MessageIdOf(msg), "the message id of " + msg.GetTypeName());

    // Leaves room for the head, behind which `Write` appends the body. The size in the head covers
    // both, so a body of 10 bytes gives `HeadSize` + 10.
    std::string packet(HeadSize, '\0');
    Framework::ProtoMapper::Instance().Write(msg, packet);
    if (packet.size() > kLongestOutgoing)
        throw engine::Error("a packet of {} bytes is too long to send", packet.size());
    written.size = static_cast<std::uint32_t>(packet.size());
    std::span<char> stream(packet);
    written.Serialize(stream);
    return std::make_shared<const std::string>(std::move(packet));
}

void ProtoClient::doSend() {
    if (!authrized || send_buffers.empty() || sendingQueue_) return;
    // Set before `Send`, which may close at once and reset the flag. Setting it afterwards would
    // leave it true with nothing in flight and block the queue.
    sendingQueue_ = true;
    Send(send_buffers.front(), {this, [this](bool sent) {
                                    if (!sent) return;  // the queue went with the connection
                                    send_buffers.pop_front();
                                    sendingQueue_ = false;
                                }});
}

void ProtoClient::Send(Bytes buffer, engine::Callback<bool> callback) {
    // Added before the check, so that closing also tells this packet's callback that it was not
    // sent.
    outgoing_.push_back({std::move(buffer), 0, std::move(callback)});
    if (!Connected()) return Close();
    // With more than one packet here, one is already in flight, and `OnSend` will get to this one.
    if (outgoing_.size() == 1) ContinueSending();
}

void ProtoClient::ContinueSending() {
    clientSocket->Send(outgoing_.front().bytes, outgoing_.front().sent, {this, &ProtoClient::OnSend});
}

void ProtoClient::OnSend(const Outcome& outcome) {
    if (outcome.IsAbandoned()) return;
    if (!outcome.Succeeded()) return Fail(outcome.error);

    Outgoing& packet = outgoing_.front();
    // The socket may take a part only: after 60 of 100 bytes, the next send starts at offset 60.
    packet.sent += outcome.bytes;
    if (packet.sent < packet.bytes->size()) return ContinueSending();

    // The callback is saved from the removal and runs last. It may close the connection or send
    // more, so the next packet must already be under way.
    const engine::Callback<bool> callback = std::move(packet.callback);
    outgoing_.pop_front();
    if (!outgoing_.empty()) ContinueSending();
    callback(true);
}

void ProtoClient::StartReceive(std::shared_ptr<Buff> buffer) {
    const engine::MessageClock::Deadline deadline = messageClock_.For(*buffer);
    clientSocket->Receive(buffer, {this, [this, buffer](const Outcome& outcome) { OnReceive(outcome, buffer); }},
                          deadline);
}

void ProtoClient::OnReceive(const Outcome& outcome, std::shared_ptr<Buff> buffer) {
    switch (outcome.kind) {
        case Outcome::Kind::Abandoned: return;
        case Outcome::Kind::Failed: return Fail(outcome.error);
        case Outcome::Kind::Ended:
            return buffer->Length() > 0 ? Fail("it was closed in the middle of a packet") : Close();
        case Outcome::Kind::Done: break;
    }
    const std::uint32_t disconnectsBefore = disconnects_;
    messageClock_.Receive(*buffer, outcome.bytes, [&] { Process(*buffer); });
    // If a callback ended the connection, its successor starts a receive of its own in
    // `OnConnect`.
    if (disconnects_ == disconnectsBefore) StartReceive(idle_buffers.MakeRoom(std::move(buffer)));
}

void ProtoClient::Process(Buff& buffer) {
    const std::uint32_t disconnectsBefore = disconnects_;
    while (disconnects_ == disconnectsBefore && buffer.Length() >= HeadSize) {
        std::string_view stream = buffer.Unread();
        msgHead head;
        head.Deserialize(stream);
        // A size below `HeadSize` would make the body's length wrap around, and one above the
        // capacity could never be whole in a buffer.
        if (head.size < HeadSize || head.size > engine::ReceiveBufferPool::kCapacity) {
            return Fail(fmt::format("a packet claims a size of {}", head.size));
        }
        // The incomplete packet stays unread, and its head is read again after the next receive.
        if (buffer.Length() < head.size) return;
        buffer.rptr += head.size;
        // `Deserialize` has moved `stream` past the head, so the body starts at 0.
        if (head.opration != Opration::HeartBeat) Dispatch(head, stream.substr(0, head.size - HeadSize));
    }
}

void ProtoClient::Dispatch(const msgHead& head, std::string_view body) {
    const Message* type = Framework::IDMapper::GetTypeById(head.type);
    std::shared_ptr<Message> message;
    if (type) {
        engine::Guard(kPlace, [&] { message = Framework::ProtoMapper::Instance().Read(*type, body); });
    } else {
        engine::LogWarning("Unkown message type id:{}", head.type);
    }

    // A reply that cannot be read still answers its request, with an error code; an unreadable
    // notice is dropped.
    if (message) {
        engine::Guard(kPlace, [&] { Deliver({head, message}); });
    } else if (const auto request = TakeRequest(head)) {
        Refuse(head.sign, request.mapped(), type ? ReturnCode::InternalError : ReturnCode::UnkownMessageType);
    }
}

void ProtoClient::Deliver(Framework::ProtoMessage::Packet packet) {
    // A reply that no request waits for falls through to the parsers, like a notice.
    if (const auto request = TakeRequest(packet.head)) return request.mapped()(packet.head, *packet.message);

    const auto parser = m_dictMessageParser.find(packet.head.type);
    if (parser != m_dictMessageParser.end()) return parser->second(packet.head, *packet.message);
    engine::LogWarning("Message hasn't been proccessed type id:{}", packet.head.type);
}

ProtoClient::PendingRequests::node_type ProtoClient::TakeRequest(const msgHead& head) {
    if (head.opration != Opration::Ack) return {};
    // Removes the entry before its callback runs, so a callback that closes the connection is not
    // answered a second time.
    return pendingReqs.extract(head.sign);
}

}  // namespace torvi

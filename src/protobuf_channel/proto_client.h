#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/net/tcp_socket.h"
#include "online/http/game_server.h"
#include "protobuf_channel/proto_message.h"

namespace torvi {

/// The client of the protobuf channel. It numbers requests, holds them back until the login, matches replies to them,
/// and logs in again whenever the connection drops after a login. Main thread only.
///
/// Every request is answered exactly once: by its reply, or by a `ReturnCode`. A callback may request, stop or
/// reconnect, but must not destroy the client.
class ProtoClient : public engine::Tracked {
public:
    using msgHead = Framework::ProtoMessage::msgHead;
    using Message = Framework::Message;
    using Buff = engine::StreamBuffer;
    using OnReply = engine::Callback<msgHead, const Message&>;
    using OnMessage = engine::Callback<msgHead&, const Message&>;

    virtual ~ProtoClient() = default;

    /// Sets the handler of the notices with that id.
    void RegisterMessageParser(std::uint32_t type, OnMessage func) { m_dictMessageParser[type] = std::move(func); }
    /// Answers the waiting requests with `NetErr`, connects, reports the kind of client and logs in with the passport
    /// record. It calls back once, with a response shaped like the HTTP game server's.
    void ConnectAndLogin(std::string ip, int port, GameServer::OnResponse callback);
    /// A message that cannot be packed, or makes a packet of 65,536 bytes or more, raises an error; its callback is
    /// then answered when the connection closes.
    void Request(const Message& msg, OnReply callback) { Request(msg, true, std::move(callback)); }
    /// Closes the connection and ends the logging in again.
    void Stop();
    /// Once a frame.
    void Update();

    bool Connected() const { return clientSocket && clientSocket->IsConnected(); }
    const std::string& sessionToken() const { return sessionToken_; }
    const std::string& ip() const { return ip_; }
    int port() const { return port_; }
    /// Whether a drop is followed by a new login.
    bool beginWorking() const { return beginWorking_; }

    bool authrizing = false;
    bool authrized = false;

protected:
    using Bytes = std::shared_ptr<const std::string>;

    /// Without `queueing` the packet goes out at once, logged in or not.
    void Request(const Message& msg, bool queueing, OnReply callback);
    void Connect(const std::string& ip, int port, engine::Callback<bool> callback);
    /// Drops what is not yet sent, and answers every waiting request with `NetErr`.
    void Close();
    void OnSocketError(const engine::TcpSocket* socket);

    static Bytes Package(const msgHead& head, const Message& msg);
    void Send(Bytes buffer, engine::Callback<bool> callback);
    void doSend();
    void Process(Buff& buffer);
    std::shared_ptr<Buff> AllocBuffer() { return idle_buffers.Take(); }

private:
    using Outcome = engine::TcpSocket::Outcome;
    /// By sign, and so in the order of the requests.
    using PendingRequests = std::map<std::uint32_t, OnReply>;

    struct Outgoing {
        Bytes bytes;
        std::size_t sent;
        engine::Callback<bool> callback;
    };
    /// What a connection leaves unanswered.
    struct Remains {
        PendingRequests requests;
        std::deque<Outgoing> sends;
    };
    struct LoginAttempt {
        std::uint32_t number;
        std::string address;
        GameServer::OnResponse callback;
    };

    Remains Disconnect();
    static void Answer(const Remains& remains);
    void Fail(std::string_view reason);
    void OnConnect(const Outcome& outcome, const std::string& address, const engine::Callback<bool>& callback);
    void ContinueSending();
    void OnSend(const Outcome& outcome);
    void StartReceive(std::shared_ptr<Buff> buffer);
    void OnReceive(const Outcome& outcome, std::shared_ptr<Buff> buffer);
    void Dispatch(const msgHead& head, std::string_view body);
    void Deliver(Framework::ProtoMessage::Packet packet);
    /// Empty unless the head is that of a reply for which a request waits.
    PendingRequests::node_type TakeRequest(const msgHead& head);

    void ReportType(const LoginAttempt& attempt);
    void LogIn(const LoginAttempt& attempt);
    void EndLogin(const LoginAttempt& attempt, GameServer::Response response);
    void FailLogin(const LoginAttempt& attempt, const std::string& error);

    std::unique_ptr<engine::TcpSocket> clientSocket;
    engine::ReceiveBufferPool idle_buffers;
    engine::MessageClock messageClock_;
    /// The packets that wait for the login and for their turn.
    std::deque<Bytes> send_buffers;
    bool sendingQueue_ = false;
    /// The packets handed to the socket. Only the first is in flight, so two never mingle.
    std::deque<Outgoing> outgoing_;
    std::string sessionToken_;
    std::string ip_;
    int port_ = 0;
    bool beginWorking_ = false;
    std::unordered_map<std::uint32_t, OnMessage> m_dictMessageParser;
    PendingRequests pendingReqs;
    std::uint32_t reqSign = 0;
    /// These tell a step whether a callback has meanwhile ended its connection, or started another login.
    std::uint32_t disconnects_ = 0;
    std::uint32_t loginAttempts_ = 0;
};

}  // namespace torvi

/*
 * Logs in by stages, each started by the callback of the one before: connect, report the kind of
 * client, send the credentials, and finish in `EndLogin`. The stages share a copied
 * `LoginAttempt`, whose number shows whether a newer attempt has taken over. Address and session
 * token stay in the client, so `Update` can repeat the login after a drop.
 */
#include "engine/core/log.h"
#include "framework/game_client.h"
#include "online/passport/user_passport_data.h"
#include "protobuf_channel/proto_client.h"
#include "protobuf_channel/reply_error.h"
#include "protobuf_channel/schema/account.pb.h"
#include "protobuf_channel/schema/framework.pb.h"

namespace torvi {
namespace {

/// The kind of peer that a game client is to the router.
constexpr std::int32_t kReportType = 100;

std::string Credential() {
    return engine::Json::Object({{"gameName", GameClient::Instance()->m_strGameID},
                                 {"timestamp", UserPassportData::Timestamp()},
                                 {"key", UserPassportData::Key()},
                                 {"userName", UserPassportData::UserName()}})
        .Dump();
}

}  // namespace

void ProtoClient::Update() {
    // `beginWorking_` is set by a successful login, so a first login that fails is not repeated
    // here. `authrizing` keeps a second attempt from starting while one runs.
    if (beginWorking_ && !authrizing && !authrized) ConnectAndLogin(ip_, port_, nullptr);
    doSend();
}

void ProtoClient::ConnectAndLogin(std::string ip, int port, GameServer::OnResponse callback) {
    authrizing = true;
    ip_ = ip;
    port_ = port;
    // The number is taken before `Connect`, which answers the old requests. If attempt 1 still
    // waits when attempt 2 starts, its failure finds 1 against 2 and leaves the flags alone.
    const LoginAttempt attempt{++loginAttempts_, fmt::format("{}:{}", ip, port), std::move(callback)};
    Connect(ip, port, {this, [this, attempt](bool connected) {
                           if (!connected) return FailLogin(attempt, "Connect failed!");
                           ReportType(attempt);
                       }});
}

void ProtoClient::ReportType(const LoginAttempt& attempt) {
    FrameworkProtocol::ReportMeReq report;
    report.set_reporttype(kReportType);
    engine::LogInfo("Try to report my type:  {}", kReportType);

    const auto onReply = [this, attempt](msgHead, const Message& reply) {
        const auto* ack = dynamic_cast<const FrameworkProtocol::ReportMeAck*>(&reply);
        if (ack) engine::LogInfo("Try to report my type:  {} {}", kReportType, ack->success() ? "True" : "False");
        // A refusal comes as another message class, for which the cast gives null.
        if (!ack || !ack->success()) return FailLogin(attempt, "Report client type failed!");
        LogIn(attempt);
    };
    // Goes past the queue, which stands still until `authrized` is set at the end of this very
    // login.
    Request(report, false, {this, onReply});
}

void ProtoClient::LogIn(const LoginAttempt& attempt) {
    Protocol::UserLogin_Req login;
    login.set_uid(UserPassportData::Uid());
    login.set_credential(Credential());
    login.set_sessiontoken(sessionToken_);

    const auto onReply = [this, attempt](msgHead, const Message& reply) {
        const auto* ack = dynamic_cast<const Protocol::UserLogin_Ack*>(&reply);
        if (!ack) return FailLogin(attempt, ReplyError(reply));
        sessionToken_ = ack->sessiontoken();
        beginWorking_ = true;
        GameServer::Response response;
        response.Init(engine::Json::Object({{"status", 1}, {"data", engine::Json::Object({{"isSetNick", 0}})}}));
        EndLogin(attempt, std::move(response));
    };
    // An overlong token cannot be packed; closing answers the login, which would otherwise wait for ever.
    if (!engine::Guard("ProtoClient", [&] { Request(login, false, {this, onReply}); })) Close();
}

void ProtoClient::FailLogin(const LoginAttempt& attempt, const std::string& error) {
    GameServer::Response response;
    response.Init(error);
    EndLogin(attempt, std::move(response));
}

void ProtoClient::EndLogin(const LoginAttempt& attempt, GameServer::Response response) {
    // The flags belong to the newest attempt.
    if (attempt.number == loginAttempts_) {
        authrizing = false;
        authrized = response.Success();
    }
    response.m_strRequestURL = attempt.address;
    // Runs last, because it may start another login, whose flags must not be overwritten.
    attempt.callback(response);
}

}  // namespace torvi

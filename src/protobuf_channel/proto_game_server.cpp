/*
 * Carries form-style calls to the game server as `UserCall_Req` messages and turns each reply into
 * a `GameServer::Response`. `Request` packs the fields into one JSON string beside the operation's
 * name, and `ResponseOf` sorts the reply by its class before the callback sees the outcome.
 */
#include "protobuf_channel/proto_game_server.h"

#include "engine/core/url.h"
#include "framework/helpers/singleton.h"
#include "protobuf_channel/reply_error.h"

namespace torvi {
namespace {

GameServer::Response ResponseOf(const Framework::Message& reply) {
    GameServer::Response response;
    if (const auto* ack = dynamic_cast<const Protocol::UserCall_Ack*>(&reply)) {
        try {
            response.Init(engine::Json::Parse(ack->result()));
        } catch (const engine::JsonError& error) {
            // A result that is not JSON still becomes a response, carrying the parser's text, so
            // the exception does not escape through the client's reply handler.
            response.Init(error.what());
        }
    } else {
        response.Init(ReplyError(reply));
    }
    return response;
}

}  // namespace

engine::Ref<ProtoGameServer> ProtoGameServer::Instance() {
    return SceneSingleton<ProtoGameServer>("ProtoGameServer");
}

void ProtoGameServer::Request(const std::string& operation, const engine::Form& form, GameServer::OnResponse callback) {
    // The server expects the fields as they would be posted, still URL-encoded.
    engine::Json fields;
    for (const auto& [name, value] : form.Fields()) fields.Set(engine::UrlEscape(name), engine::UrlEscape(value));

    Protocol::UserCall_Req call;
    call.set_function(operation);
    call.set_param(fields.Dump());
    client.Request(call,
                   [callback](ProtoClient::msgHead, const Framework::Message& reply) { callback(ResponseOf(reply)); });
}

}  // namespace torvi

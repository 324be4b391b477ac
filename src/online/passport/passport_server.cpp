/*
 * Wraps parameters and a service name in a JSON body, posts it and reports the outcome. Call
 * builds the body and runs the task on the game client, while the Request overloads lead down to
 * the one that sends text. When the transfer ends, ReadReply makes a CallbackData of it,
 * MessageFilter shows a failure, and then the callback runs. The settings are shared state that
 * Init fills and Parameter reads while a body is being built.
 */
#include "online/passport/passport_server.h"

#include "data/language/string_id_table.h"
#include "engine/core/log.h"
#include "engine/core/shared.h"
#include "framework/debug_log.h"
#include "framework/game_client.h"
#include "framework/windows/ui_system.h"
#include "online/http/web_request.h"

namespace torvi::PP {
namespace {

using Settings = PassportServer::Settings;

constexpr std::pair<std::string_view, Text Settings::*> kSettingsByName[] = {
    {"udid", &Settings::UDID},
    {"clientType", &Settings::ClientType},
    {"releaseChannel", &Settings::ReleaseChannel},
    {"gameName", &Settings::GameName},
    {"locale", &Settings::Locale},
};

CallbackData ReadReply(const engine::HttpTransfer& www, const PassportServer::Filters& filters) {
    CallbackData reply;
    // The filters travel inside the reply, so the error display and the callback judge success by
    // the same list.
    for (const std::string& code : filters) reply.Filter(code);
    reply.body = www.body;
    if (www.Failed()) {
        reply.err = www.error;
    } else if (std::optional<engine::Json> data = HttpUtility::Process(www)) {
        reply.res = CallbackData::kParsed;
        reply.data = std::move(*data);
    } else {
        reply.res = CallbackData::kUnreadable;
        reply.err = "Request to " + www.url + " response body is empty.";
    }
    return reply;
}

}  // namespace

PassportServer::Parameter::Parameter(const char* setting) : name(setting) {
    for (const auto& [settingName, member] : kSettingsByName) {
        if (settingName == name) value = Current().*member;
    }
    // An absent setting becomes JSON null, which is not the same as unset. A value still unset
    // here means that no name in the table matched, as with a misspelt "gamename".
    if (value.IsUnset()) throw engine::Error("{} is no passport setting", name);
}

Settings& PassportServer::Current() {
    return engine::Shared<Settings>();
}

void PassportServer::Init(Text passportUrl, Text udid, Text clientType, Text releaseChannel, Text gameName,
                          Text locale) {
    // The values are matched by position with the members of Settings, which all have one type, so
    // a changed order there would mix them up without a compile error.
    Current() = {std::move(passportUrl),    std::move(udid),     std::move(clientType),
                 std::move(releaseChannel), std::move(gameName), std::move(locale)};
}

engine::Json PassportServer::BodyOf(const Parameters& parameters) {
    engine::Json callPara = engine::Json::Object();
    for (const Parameter& parameter : parameters) callPara.Set(parameter.name, parameter.value);
    return engine::Json::Object({{"callPara", callPara}});
}

void PassportServer::Call(std::string_view serviceName, const Parameters& parameters, PassportCallback callback,
                          Filters filters) {
    engine::Json body = BodyOf(parameters);
    body.Set("serviceName", serviceName);
    GameClient::Instance()->Run(Request(body, std::move(callback), std::move(filters)));
}

engine::Task PassportServer::Request(const engine::Json& data, PassportCallback callback, Filters filters) {
    return Request(Current().ServiceUrl(), data, std::move(callback), std::move(filters));
}

engine::Task PassportServer::Request(std::string url, const engine::Json& data, PassportCallback callback,
                                     Filters filters) {
    // The body becomes text before the task is made, so the task keeps no reference to data and
    // the caller's object may go away first.
    const Text postData = data.IsUnset() || data.IsNull() ? Text() : data.Dump();
    return Request(std::move(url), postData, std::move(callback), std::move(filters));
}

engine::Task PassportServer::Request(std::string url, Text postData, PassportCallback callback, Filters filters) {
    return WebRequest::Send({std::move(url), std::move(postData), {{"Content-Type", "Application/json"}}},
                            [callback, filters](const engine::HttpTransfer& www) {
                                const CallbackData reply = ReadReply(www, filters);
                                // The display is guarded so that an error in it does not keep the
                                // callback from running.
                                engine::Guard("PassportServer", [&] { MessageFilter(reply); });
                                callback(reply);
                            });
}

void PassportServer::MessageFilter(const CallbackData& reply) {
    // This test comes first because these failures are no success either, and would otherwise be
    // looked up as "passport_-1" or "passport_-2".
    if (reply.WWWError()) {
        UISystem::Instance().PopGeneralMessageBox("http_io", "");
        engine::LogError("The passport request failed: {}", reply.err);
    } else if (!reply.Success()) {
        ShowPassportError("passport_" + reply.ReturnCode());
    }
}

void PassportServer::ShowPassportError(std::string stringId) {
    // A code that has no text of its own, say 12345, is logged as "passport_12345" and shown with
    // the general text instead.
    if (!StringIDTable::GetUIString(stringId)) {
        DebugLog::LogWarning("passport_svrerror id:" + stringId);
        stringId = "passport_svrerror";
    }
    GameClient::Instance()->NextTick([stringId] { UISystem::Instance().PopGeneralMessageBox(stringId, ""); });
}

}  // namespace torvi::PP

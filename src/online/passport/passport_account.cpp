/*
 * Builds the account requests for the passport server and turns their replies into a login.
 * Requests go through PassportServer, which shows errors before the handlers here run. Login
 * handlers pass a final reply to FinishLogin, which stores the record in UserPassportData and then
 * calls back; in the device, console and activation chains a success without a result starts
 * another attempt later. An unknown user name leads from login to registration, and from there to
 * polling while the account is pending. PassportServer::Init has to come first, or the parameters
 * given by name alone travel as null.
 */
#include "online/passport/passport_account.h"

#include "engine/core/log.h"
#include "framework/debug_log.h"
#include "framework/game_client.h"
#include "online/console/xbox_sdk.h"
#include "online/passport/passport_server.h"
#include "online/passport/user_passport_data.h"

namespace torvi::PP {
namespace {

constexpr float kRetrySeconds = 3;

// Return codes are compared as text, the form in which ReturnCode gives them.
constexpr const char* kUnknownUser = "90204";
constexpr const char* kActivationPending = "90401";
constexpr const char* kNotActivated = "90405";
constexpr const char* kEmailBound = "61101";

/// Calls back with the reply, whose record is stored first. A refused record turns the success into a failure.
void FinishLogin(const CallbackData& reply, const PassportCallback& callback) {
    // The success test comes first, so a refused reply never reaches the cache, which writing an
    // unusable record would empty.
    if (!reply.Success() || PassportAccount::WritePassPort(reply)) return callback(reply);

    CallbackData failure;
    failure.res = CallbackData::kUnreadable;
    failure.err = "The passport record has no key.";
    // The request ran its error display before this handler, but it saw a success then, so the new
    // failure needs a display of its own. Its res of -2 selects the http_io box.
    PassportServer::MessageFilter(failure);
    callback(failure);
}

/// The account is not ready yet.
bool LacksRecord(const CallbackData& reply) {
    // Success is tested as well, so that a refusal or a transport failure ends a chain instead of
    // repeating it.
    return reply.Success() && !reply.ReturnObjs();
}

void RetryLater(engine::Callback<> request) {
    GameClient::Instance()->NextTick(std::move(request), kRetrySeconds);
}

void PollActivationLater(const Text& username, const Text& password, const PassportCallback& callback) {
    // The credentials are captured by copy, because the call runs three seconds later, when the
    // caller's arguments may be gone.
    RetryLater([=] { PassportAccount::checkUserActiveResult(username, password, callback); });
}

}  // namespace

void PassportAccount::LoginByUdid(PassportCallback callback) {
    PassportServer::Call("startGameJson", {"udid", "gameName"}, [callback](const CallbackData& reply) {
        if (!LacksRecord(reply)) return FinishLogin(reply, callback);
        DebugLog::Log("登陆新UDID, 等待三秒后再次登陆");
        // The new attempt builds its parameters afresh, so it sends the settings as they are at
        // that time.
        RetryLater([callback] { LoginByUdid(callback); });
    });
}

void PassportAccount::LoginByUserName(Text username, Text password, PassportCallback callback) {
    const auto onReply = [=](const CallbackData& reply) {
        // The code is in the filter list below, so this reply counts as a success and opens no
        // error box. It has to be caught before FinishLogin, which would report it as a finished
        // login.
        if (reply.ReturnCode() != kUnknownUser) return FinishLogin(reply, callback);
        // The server, challenge and captcha values are absent here and travel as null.
        RegistUserName(username, password, {}, {}, {}, callback);
    };
    PassportServer::Call("login",
                         {{"userPassword", password},
                          {"userName", username},
                          "gameName",
                          "udid",
                          "clientType",
                          "releaseChannel",
                          "locale"},
                         onReply, {kUnknownUser});
}

void PassportAccount::LoginBy360(Text userId, Text token, PassportCallback callback) {
    PassportServer::Call("startGameJson",
                         {"udid", "gameName", {"userId", userId}, {"loginType", "qihoo360"}, {"accessToken", token}},
                         [callback](const CallbackData& reply) { FinishLogin(reply, callback); });
}

void PassportAccount::LoginByXbox(PassportCallback callback) {
    const std::optional<XBoxSDK::XBUser>& user = XBoxSDK::Instance().CurrentUser;
    // The user is looked up anew on each attempt, so one who signs out during the three-second
    // wait ends the chain with this failure.
    if (!user) {
        CallbackData failure;
        // The res member keeps its default of -1, so the callback sees a transport failure. This
        // path writes a log entry and opens no box, as MessageFilter is not called.
        failure.err = "No console user is signed in.";
        engine::LogError("{}", failure.err);
        return callback(failure);
    }

    engine::Json body = PassportServer::BodyOf({"udid",
                                                "gameName",
                                                "locale",
                                                {"userHash", user->OnlineHash},
                                                {"xuid", user->UID},
                                                {"gamertag", user->GameDisplayName},
                                                {"userId", user->PWID},
                                                {"loginType", "xbox"},
                                                {"username", user->PWID}});
    // These two members stand beside callPara, not inside it. PassportServer::Call would add just
    // the service name, so the body is put together here and given to Request directly.
    body.Set("passportUrl", PassportServer::Current().ServiceUrl());
    body.Set("serviceName", "startGameJson");

    const auto onReply = [callback](const CallbackData& reply) {
        if (reply.WWWError()) DebugLog::LogWarning("Xbox 账号Token登录返回 " + reply.err);
        if (!LacksRecord(reply)) return FinishLogin(reply, callback);
        DebugLog::Log("登陆新Xbox 账号, 等待三秒后再次登陆");
        RetryLater([callback] { LoginByXbox(callback); });
    };
    GameClient::Instance()->Run(PassportServer::Request(body, onReply, {}));
}

void PassportAccount::RegistUserName(Text username, Text password, Text serverID, Text challenge, Text captcha,
                                     PassportCallback callback) {
    PassportServer::Call("activeGame",
                         {{"userPassword", password},
                          {"userName", username},
                          "gameName",
                          "udid",
                          "clientType",
                          "releaseChannel",
                          "locale",
                          {"captchaChallenge", challenge},
                          {"captchaResponse", captcha},
                          {"selGsId", serverID}},
                         [=](const CallbackData& reply) {
                             if (!LacksRecord(reply)) return FinishLogin(reply, callback);
                             // The polling takes just the name and the password; the server and
                             // captcha values are not sent again.
                             PollActivationLater(username, password, callback);
                         });
}

void PassportAccount::checkUserActiveResult(Text username, Text password, PassportCallback callback) {
    const auto onReply = [=](const CallbackData& reply) {
        // The pending code is tested first because its filter makes it a success: with a result
        // attached, it would get past LacksRecord and be stored as a login. So 90401 polls again,
        // "0" with a result finishes the login, and a transport failure also finishes, as a
        // failure.
        if (reply.ReturnCode() != kActivationPending && !LacksRecord(reply)) return FinishLogin(reply, callback);
        PollActivationLater(username, password, callback);
    };
    PassportServer::Call("checkUserActiveResult",
                         {{"userName", username}, {"userPassword", password}, "gameName", "udid"}, onReply,
                         {kActivationPending});
}

void PassportAccount::CheckGameActivatedByUdid(Text username, PassportCallback callback) {
    // Both filtered codes arrive as successes and without an error box, so the callback has to
    // read ReturnCode to tell them from "0".
    PassportServer::Call("checkGameActivatedByUdid", {{"userName", username}, "gameName", "udid"}, callback,
                         {kUnknownUser, kNotActivated});
}

void PassportAccount::ChangePwd(Text username, Text oldPassword, Text newPassword, PassportCallback callback) {
    PassportServer::Call("changePwd",
                         {{"userPassword", oldPassword},
                          {"newPassword", newPassword},
                          {"userName", username},
                          "udid",
                          "clientType",
                          "releaseChannel",
                          "locale"},
                         callback);
}

void PassportAccount::ForgetPwd(Text username, PassportCallback callback) {
    PassportServer::Call(
        "forgetPwd", {{"userName", username}, "gameName", "udid", "clientType", "releaseChannel", "locale"}, callback);
}

void PassportAccount::BindEmail(Text username, Text userPassword, Text newEmail, PassportCallback callback) {
    PassportServer::Call(
        "bindEmail",
        {{"userName", username}, "gameName", "udid", {"userPassword", userPassword}, {"newEmail", newEmail}, "locale"},
        callback);
}

void PassportAccount::CheckEmailIsExists(Text username, PassportCallback callback) {
    const auto onReply = [callback](const CallbackData& reply) {
        // The cache is updated before the callback runs, so the callback can already ask
        // hasBindEmail. Without a cached record nothing is noted.
        if (reply.ReturnCode() == kEmailBound) UserPassportData::setHasBindEmail();
        callback(reply);
    };
    PassportServer::Call("checkEmailIsExists", {{"userName", username}}, onReply, {"61100", "61102", kEmailBound});
}

void PassportAccount::CheckCaptcha(Text captchaChallenge, Text captchaResponse, PassportCallback callback) {
    PassportServer::Call(
        "checkCaptcha",
        {"udid", "gameName", "locale", {"captchaChallenge", captchaChallenge}, {"captchaResponse", captchaResponse}},
        callback);
}

void PassportAccount::GetServerList(PassportCallback callback) {
    PassportServer::Call("getLoginGameServers", {"udid", "gameName", "locale"}, callback);
}

void PassportAccount::fetch360Token(Text authCode, PassportCallback callback) {
    PassportServer::Call("fetch360Token", {"gameName", {"authorizationCode", authCode}}, callback);
}

bool PassportAccount::WritePassPort(const CallbackData& reply) {
    // A reply without a result writes nothing and counts as accepted. Otherwise the result is
    // dumped, since writePassPort takes text and does its own parsing and checking.
    return !reply.ReturnObjs() || UserPassportData::writePassPort(reply.ReturnObjs()->Dump());
}

}  // namespace torvi::PP

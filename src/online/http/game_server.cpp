/*
 * Sends forms to the game server and hands each reply to its caller. Request adds the common
 * parameters and the running number, and Post signs the form or puts the query in the address,
 * then waits for the transfer. Afterwards TakeReply fills m_pobjResponse, MessageFilter does what
 * is common to replies, and the callback runs, with no further wait between these steps. That
 * matters because requests share the one response, as they do the headers and the cookie.
 */
#include "online/http/game_server.h"

#include "engine/core/base64.h"
#include "engine/core/compression.h"
#include "engine/core/random.h"
#include "engine/core/text.h"
#include "engine/net/address.h"
#include "engine/platform/key_store.h"
#include "engine/scene/scene.h"
#include "framework/debug_log.h"
#include "framework/game_client.h"
#include "framework/helpers/common.h"
#include "framework/helpers/md5.h"
#include "framework/helpers/singleton.h"
#include "framework/windows/ui_notice.h"
#include "framework/windows/ui_system.h"
#include "online/passport/user_passport_data.h"

namespace torvi {
namespace {

constexpr std::string_view kCookiePreference = "Cookie:GS";
constexpr std::string_view kLoginOperation = "login.php?do=PassportLogin";
constexpr std::int32_t kLowestOpid = 1000, kHighestOpid = 9998;
constexpr std::int32_t kErrorTypeWithBox = 4;

/// The form that the server checks: the query and the fields, packed behind random padding, and a keyed digest of that.
engine::Form Sign(const std::string& urlParam, const engine::Form& data) {
    constexpr std::int32_t kFixedPadding = 5, kLongestPadding = 8;

    engine::Json content;
    content.Set("query", urlParam);
    for (const auto& [name, value] : data.Fields()) content.Set(name, value);

    std::string z = Common::RandomString(kFixedPadding);
    // The length runs from 1 to 8, so that it always fits the single digit written before the
    // padding.
    const std::string padding = Common::RandomString(engine::Shared<engine::Random>().Next(1, kLongestPadding + 1));
    // The result is five random characters, the digit, the padding and the packed content. With
    // the padding "abc" it reads as five characters, then "3abc", then the Base64 text, so a
    // reader can tell where the content starts.
    z += std::to_string(padding.size()) + padding + engine::ToBase64(engine::Deflate(content.Dump()));
    // The key goes into the digest but into no field of the form, so the digest can be checked
    // only by a side that has the key as well.
    const std::string digest = MD5::GetMd5String(z + GameClient::Instance()->m_strEncryptionKey);
    return engine::Form().AddField("z", z).AddField("b", digest);
}

/// Only the game server is shown the session cookie, and only it may replace it.
bool IsGameServer(std::string_view url) {
    // An address without a readable host is not the game server. The comparison uses the host
    // configured at this moment, so the answer changes when LoginForPassport moves to another
    // server.
    const std::optional<std::string> host = engine::HostOf(url);
    return host && host == engine::HostOf(GameClient::Instance()->GameServerHost);
}

void LogFailure(std::string_view url, std::string_view reason) {
    DebugLog::Log(fmt::format("Operation \"{}\" failed because {}", url, reason));
}

void AnnounceAchievements(const engine::Json& achievements) {
    if (achievements.Size() == 0) return;
    DebugLog::Log(achievements.Dump());
    for (const engine::Json& achievement : achievements) {
        const std::string name = achievement["Name"].Text();
        if (const auto notice = UISystem::Instance().CreateNotice()) notice->Init("恭喜您，获得成就:$0", {name});
    }
}

}  // namespace

engine::Ref<GameServer> GameServer::Instance() {
    return SceneSingleton<GameServer>("GameServer");
}

void GameServer::OnCreate() {
    // Takes up the session of an earlier run. Without a stored cookie the text is empty, which
    // AttachCookie treats as having none.
    m_strCookie = engine::Shared<engine::KeyStore>().Read(kCookiePreference).value_or("");
}

void GameServer::AttachCookie() {
    if (!m_strCookie.empty()) m_hashHeaders["Cookie"] = m_strCookie;
    m_hashHeaders["Content-Type"] = "application/x-www-form-urlencoded";
    // Zero means that no number has been chosen yet. The start is random, from 1000 to 9998, and
    // Request then counts up by one for each request.
    if (m_n32Opid == 0) m_n32Opid = engine::Shared<engine::Random>().Next(kLowestOpid, kHighestOpid + 1);
}

bool GameServer::Request(std::string_view operation, engine::Form data, OnResponse callback, bool bFilter,
                         bool bEncrypt) {
    const GameClient& settings = *GameClient::Instance();
    AttachCookie();
    // Away from the console these two fields are always added, so the form that reaches Post is
    // not empty even when the caller gave no fields.
    if (!settings.bConsole) data.AddField("pvpNewVersion", 1).AddField("OpenCardChip", 1);

    const std::vector<std::string> pieces = engine::Split(operation, '?');
    if (pieces.size() < 2) throw engine::Error("the operation \"{}\" has no query", operation);
    const bool relative = !engine::IsWebAddress(pieces[0]);
    const std::string url = relative ? settings.GameServerHost + pieces[0] : pieces[0];
    // For "user.php?do=EditFresh" and the number 1000 this gives "do=EditFresh&v=1000&" followed
    // by the common parameters.
    const std::string urlParam = fmt::format("{}&v={}&{}", pieces[1], m_n32Opid++, settings.Param());

    const bool sign = bEncrypt && !engine::HasScheme(url, "https");
    // The last argument lets only a relative operation, which goes to the configured host, take
    // part in the version check.
    Run(Post(url, urlParam, std::move(data), std::move(callback), bFilter, sign, relative));
    return true;
}

bool GameServer::RequestNoFilter(std::string_view operation, engine::Form data, OnResponse callback) {
    return Request(operation, std::move(data), std::move(callback), false);
}

// The parameters are taken by value because the coroutine goes on after Request has returned, when
// references to its locals would be dead.
engine::Task GameServer::Post(std::string url, std::string urlParam, engine::Form data, OnResponse callback,
                              bool bFilter, bool bEncrypt, bool bCheckVersion) {
    // A signed form carries the query inside "z", and the address then has none. An unsigned or
    // empty form leaves the query to the address, while any fields still go in the body.
    if (bEncrypt && !data.IsEmpty()) {
        data = Sign(urlParam, data);
    } else {
        url += "?" + urlParam;
    }
    engine::HttpRequest request;
    request.url = url;
    request.headers = m_hashHeaders;
    // Only this request's copy of the headers loses the cookie; the shared headers keep it for the
    // game server.
    if (!IsGameServer(url)) request.headers.erase("Cookie");
    if (!data.IsEmpty()) request.body = data.Encode();

    // Asked now: a callback whose owner dies meanwhile must not cost the session its cookie.
    const bool wantsReply = static_cast<bool>(callback);
    const std::shared_ptr<const engine::HttpTransfer> www = engine::StartHttp(std::move(request));
    co_await engine::Completion(www);
    // Without a callback the reply is dropped whole: its cookie is not taken, and the filter does
    // not run.
    if (!wantsReply) co_return;

    // Each step is a boundary of its own, so that the caller hears of a reply however malformed it is.
    Guarded([&] { TakeReply(*www, bCheckVersion); });
    if (bFilter) Guarded([&] { MessageFilter(m_pobjResponse); });
    Guarded([&] { callback(m_pobjResponse); });
    // Drops the body once the callback is done, so pointers that it got from the response end
    // here.
    if (!www->Failed()) m_pobjResponse.Init(std::nullopt);
}

void GameServer::TakeReply(const engine::HttpTransfer& www, bool bCheckVersion) {
    m_pobjResponse.m_strRequestURL = www.url;
    if (www.Failed()) {
        LogFailure(www.url, www.error);
        return m_pobjResponse.Init(www.error);
    }

    // Done before the body is read, so that an unreadable body does not lose a new cookie, and
    // guarded, so that an error with the cookie does not lose the body.
    Guarded([&] { TakeCookie(www); });
    if (std::optional<engine::Json> body = Process(www)) {
        m_pobjResponse.Init(std::move(*body));
        m_pobjResponse.bCheckVersion = bCheckVersion;
        if (!m_pobjResponse.Success()) LogFailure(www.url, m_pobjResponse.ErrorMessage());
    } else {
        DebugLog::LogError("Error: HTTP Server return " + engine::Excerpt(www.body) + "\n");
        m_pobjResponse.Init(std::nullopt);
    }
}

void GameServer::TakeCookie(const engine::HttpTransfer& www) {
    // Tests the final address and not the requested one, so a transfer that ended at another host
    // cannot replace the session cookie.
    if (!www.headers.contains("SET-COOKIE") || !IsGameServer(www.finalUrl)) return;
    m_strCookie = www.Header("SET-COOKIE");
    // The member is already set, so the session goes on with the new cookie even if storing it
    // throws.
    engine::Shared<engine::KeyStore>().Write(kCookiePreference, m_strCookie);
}

// Tells three outcomes apart: a success, a refusal that came with a body, and no body at all.
// Achievements and the version are looked at only after a success.
void GameServer::MessageFilter(const Response& ret) {
    if (ret.Success()) {
        if (ret.verifyTime()) engine::LogInfo("记录服务器时间");
        if (const engine::Json* achievements = ret.Achievements()) AnnounceAchievements(*achievements);
        if (const engine::Json* version = ret.Version()) {
            GameClient::Instance()->CheckVersion((*version)["http"].ToInt());
        }
    } else if (!ret.NetError()) {
        if (ret.Type() == kErrorTypeWithBox) engine::LogInfo("PopGeneralMessageBox");
    } else if (!std::exchange(existErrorBox, true)) {
        // The flag is set on the first such failure and nothing here clears it, so later ones are
        // not reported at this place.
        engine::LogError("The game server gave no answer: {}", ret.ErrorMessage());
    }
}

void GameServer::LoginForPassport(OnResponse callback) {
    GameClient& settings = *GameClient::Instance();
    engine::Form form;
    form.AddField("Udid", settings.UDID())
        .AddField("time", UserPassportData::Timestamp())
        .AddField("UserName", UserPassportData::UserName())
        .AddField("Origin", settings.m_strDevice)
        .AddField("key", UserPassportData::Key())
        .AddField("Password", UserPassportData::Uid())
        .AddField("Devicetoken", "");
    // Has to come before Request, which builds the address from this host. The cookie check
    // compares with it too, so the new server can set the session cookie.
    settings.GameServerHost = UserPassportData::GameServerIP();

    Request(kLoginOperation, std::move(form), [callback](const Response& response) {
        DebugLog::Log(fmt::format("{}   {}", kLoginOperation, response.Success() ? "Success" : "Failed"));
        callback(response);
    });
    DebugLog::Log("Start login to " + settings.GameServerHost);
}

}  // namespace torvi

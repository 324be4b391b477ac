#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/date_time.h"
#include "engine/net/form.h"
#include "online/http/http_utility.h"

namespace torvi {

/// The client of the HTTP game server. It numbers and signs requests, keeps the session cookie, and passes every reply
/// through a common filter. It has no retries.
class GameServer : public HttpUtility {
public:
    /// A reply, or the lack of one. Members that may be absent are given as pointers into the body.
    class Response {
    public:
        /// No body.
        void Init(std::optional<std::string> wwwError);
        /// An unset or null value counts as no body, and is reported.
        void Init(engine::Json ret);
        void Init(const std::string& wwwError) { Init(std::optional(wwwError)); }
        void Init(const char* wwwError) { Init(std::string(wwwError)); }

        const engine::Json* Body() const { return m_pobjData ? &*m_pobjData : nullptr; }
        bool NetError() const { return !m_pobjData; }
        /// A "status", "ret" or "type" that is no 32-bit integer counts as absent, so that a malformed reply is a
        /// failure that its caller hears of, not an error that skips the callbacks after it.
        std::int32_t Status() const { return Number("status", 0); }
        std::int32_t Ret() const { return Number("ret", -1); }
        bool Success() const { return Status() == 1 || Ret() == 0; }
        /// Null after a failure. A success without data is an error.
        const engine::Json* Data() const { return Success() ? &(*m_pobjData)["data"] : nullptr; }
        std::int32_t Type() const { return Number("type", 0); }
        std::string ErrorType() const;
        std::string ErrorMessage() const;
        bool verifyTime() const { return Member("servertime") != nullptr; }
        /// The local time when the reply has none.
        engine::DateTime ServerTime() const;
        const engine::Json* Achievements() const { return Member("AchievementInfos"); }
        const engine::Json* Version() const { return bCheckVersion ? Member("version") : nullptr; }
        std::string ToJson() const { return m_pobjData ? m_pobjData->Dump() : std::string(); }

        /// The request went to the configured host, whose data version counts.
        bool bCheckVersion = false;
        std::string m_strRequestURL;

    private:
        const engine::Json* Member(std::string_view name) const;
        std::int32_t Number(std::string_view name, std::int32_t fallback) const;

        std::optional<engine::Json> m_pobjData;
        std::optional<std::string> m_strwwwError;
    };

    /// The response is shared by all requests and is good only during the call.
    using OnResponse = engine::Callback<const Response&>;

    static engine::Ref<GameServer> Instance();

    /// An operation is a path with a query, such as "user.php?do=EditFresh"; one without '?' is an error. A request to
    /// an https address is never signed.
    bool Request(std::string_view operation, engine::Form data, OnResponse callback, bool bFilter = true,
                 bool bEncrypt = true);
    bool RequestNoFilter(std::string_view operation, engine::Form data, OnResponse callback);
    engine::Task Post(std::string url, std::string urlParam, engine::Form data, OnResponse callback, bool bFilter,
                      bool bEncrypt, bool bCheckVersion);

    void AttachCookie();
    void MessageFilter(const Response& ret);

    void Login(OnResponse callback) { LoginForPassport(std::move(callback)); }
    /// Also makes the server of the passport record the game-server host.
    void LoginForPassport(OnResponse callback);

private:
    void OnCreate() override;
    void TakeCookie(const engine::HttpTransfer& www);
    void TakeReply(const engine::HttpTransfer& www, bool bCheckVersion);

    std::int32_t m_n32Opid = 0;
    std::string m_strCookie;
    engine::HttpHeaders m_hashHeaders;
    Response m_pobjResponse;
    bool existErrorBox = false;
};

}  // namespace torvi

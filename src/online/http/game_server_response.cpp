/*
 * Keeps the outcome of a request as either a JSON body or an error text; each Init sets one and
 * clears the other, and NetError means that there is no body. The readers go through Member, which
 * treats a null value as absent.
 */
#include "engine/core/text.h"
#include "framework/debug_log.h"
#include "online/http/game_server.h"

namespace torvi {

void GameServer::Response::Init(std::optional<std::string> wwwError) {
    m_pobjData.reset();
    m_strwwwError = std::move(wwwError);
}

void GameServer::Response::Init(engine::Json ret) {
    if (ret.IsUnset() || ret.IsNull()) {
        Init("HTTP 200 OK but no data");
        // The call above has just set the error text, so there is a value to read here.
        return DebugLog::LogError(*m_strwwwError);
    }
    m_pobjData = std::move(ret);
    m_strwwwError.reset();
}

std::string GameServer::Response::ErrorType() const {
    const engine::Json* type = Member("type");
    return !Success() && type ? type->Text() : std::string();
}

std::string GameServer::Response::ErrorMessage() const {
    if (Success()) return {};
    if (NetError()) return m_strwwwError.value_or("");
    // "message" is preferred to "msg". A value that is not a string is shown as JSON.
    for (const std::string_view name : {"message", "msg"}) {
        if (const engine::Json* text = Member(name)) return text->IsString() ? text->AsString() : text->Dump();
    }
    return "Unkown error.";
}

engine::DateTime GameServer::Response::ServerTime() const {
    constexpr std::size_t kParts = 6;
    if (!verifyTime()) return engine::DateTime::Now();

    const std::string text = Member("servertime")->Text();
    std::vector<int> parts;
    // "2020-1-2-3-4-5" gives six numbers, from the year down to the second.
    for (const std::string& part : engine::Split(text, '-')) parts.push_back(engine::ParseInt(part));
    if (parts.size() != kParts) throw engine::Error("\"{}\" is not a server time", text);
    return {parts[0], parts[1], parts[2], parts[3], parts[4], parts[5]};
}

const engine::Json* GameServer::Response::Member(std::string_view name) const {
    const engine::Json* member = m_pobjData ? m_pobjData->Find(name) : nullptr;
    return member && !member->IsNull() ? member : nullptr;
}

std::int32_t GameServer::Response::Number(std::string_view name, std::int32_t fallback) const {
    const engine::Json* member = Member(name);
    if (!member || member->IsObject() || member->IsArray()) return fallback;
    // Going through text accepts the string "1" as well as a number. An absent "ret" falls back to
    // -1, so it is not taken for the 0 of a success.
    return engine::TryParseInt(member->Text()).value_or(fallback);
}

}  // namespace torvi

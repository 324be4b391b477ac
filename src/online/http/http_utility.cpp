/*
 * Turns the body of a finished HTTP transfer into JSON, unzipping it first when the reply's header
 * says gzip, with one chunk buffer shared by all callers.
 */
#include "online/http/http_utility.h"

#include <array>

#include "engine/core/compression.h"
#include "engine/core/log.h"
#include "engine/core/shared.h"

namespace torvi {
namespace {

/// The class-wide state of `HttpUtility`.
struct ClassWide {
    std::array<char, 1024> m_szUnzipBuffer{};
};

}  // namespace

std::array<char, 1024>& HttpUtility::m_szUnzipBuffer() {
    return engine::Shared<ClassWide>().m_szUnzipBuffer;
}

std::optional<engine::Json> HttpUtility::Process(const engine::HttpTransfer& www, bool) {
    std::array<char, 1024>& buffer = m_szUnzipBuffer();
    if (!www.done || www.body.empty()) return std::nullopt;

    const bool zipped = www.Header("CONTENT-ENCODING") == "gzip";
    const std::optional<std::string> text =
        zipped ? engine::Gunzip(www.body, engine::HttpRequest::kUsualLimit, buffer) : www.body;
    std::optional<engine::Json> value = text ? engine::Json::TryParse(*text) : std::nullopt;
    // A reply of plain null leaves here without a log entry, so a value still missing at the next
    // test means that unzipping or parsing failed.
    if (value && value->IsNull()) return std::nullopt;
    // Neither the reply nor the query is quoted: both may hold credentials.
    if (!value) engine::LogError("The reply of {} is unreadable", www.url.substr(0, www.url.find('?')));
    return value;
}

}  // namespace torvi

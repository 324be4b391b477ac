/*
 * Scans rich text in one pass, putting the names of open tags on a stack and everything else into
 * a content string. CheckTag drives the scan and AddTag decides on each tag. Both work on one
 * shared Scan, so a new scan overwrites the string that GetString refers to.
 */
#include "framework/helpers/html_parser.h"

#include <algorithm>
#include <vector>

#include "engine/core/shared.h"
#include "engine/core/text.h"
#include "framework/debug_log.h"

namespace torvi {
namespace {

constexpr std::string_view m_strHtmlTags[] = {"a", "u", "font"};

struct Scan {
    std::vector<std::string> m_pstkTags;
    std::string m_strContent;
};

}  // namespace

int HTMLParser::CheckTag(std::string_view text) {
    if (!text.starts_with('<')) return 0;
    Scan& scan = engine::Shared<Scan>() = {};

    int end = 0;
    char quote = 0;
    std::size_t tagStart = text.npos;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A '>' inside quotes does not end a tag. Within one kind of quote, the other kind has no
        // effect.
        if (c == '"' || c == '\'') quote = quote == 0 ? c : quote == c ? 0 : quote;

        if (tagStart == text.npos) {
            if (c == '<' && quote == 0) {
                tagStart = i;
            } else {
                scan.m_strContent += c;
            }
        } else if (c == '>' && quote == 0) {
            const std::string_view tag = text.substr(tagStart, i + 1 - tagStart);
            tagStart = text.npos;
            if (!AddTag(tag)) {
                // A refused tag stays in the content as plain text.
                scan.m_strContent += tag;
                continue;
            }
            end = static_cast<int>(i + 1);
            // For "hi" in a "u" element with more text behind it, the stack empties at the closing
            // tag: 3 + 2 + 4 characters give 9.
            if (scan.m_pstkTags.empty()) break;
        }
    }
    if (scan.m_pstkTags.empty()) return end;
    DebugLog::LogWarning("Parse Html Tag Error, Not Completed Html");
    return 0;
}

bool HTMLParser::AddTag(std::string_view tag) {
    if (tag.size() < 3) return false;
    const bool closing = tag[1] == '/';
    tag.remove_suffix(1);
    std::string_view name = engine::Trim(tag.substr(closing ? 2 : 1));
    name = name.substr(0, name.find_first_of(" \t\r\n"));

    std::vector<std::string>& open = engine::Shared<Scan>().m_pstkTags;
    // Only the innermost open tag can be closed: closing "a" while "u" is on top is refused.
    if (closing ? open.empty() || open.back() != name : !IsHtmlTag(name)) return false;
    closing ? open.pop_back() : open.push_back(std::string(name));
    return true;
}

bool HTMLParser::IsHtmlTag(std::string_view name) {
    return std::ranges::count(m_strHtmlTags, name) > 0;
}

const std::string& HTMLParser::GetString() {
    return engine::Shared<Scan>().m_strContent;
}

}  // namespace torvi

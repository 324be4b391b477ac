/*
 * Static helpers that keep no state of their own: they convert Unix times, format durations, fill
 * templates, make random text and test texture sizes.
 */
#include "framework/helpers/common.h"

#include "engine/core/random.h"
#include "engine/core/shared.h"
#include "engine/core/text.h"
#include "engine/render/texture.h"

namespace torvi {

std::int32_t Common::Epoch() {
    return ConvertDateTimeInt(engine::DateTime::UtcNow());
}

engine::DateTime Common::GetTime(std::string_view timeStamp) {
    return engine::DateTime::UnixEpoch().AddSeconds(engine::ParseInt64(timeStamp)).ToLocal();
}

std::int32_t Common::ConvertDateTimeInt(engine::DateTime dateTime) {
    return engine::TruncateToInt(dateTime.SecondsSince(engine::DateTime::UnixEpoch()));
}

// 90000 seconds give 01:00:00, as the default format leaves out the date on which the second day
// shows.
std::string Common::SecondToStrTime(std::int32_t seconds, std::string_view format) {
    return engine::DateTime().AddSeconds(std::max(seconds, 0)).Format(format);
}

std::string Common::RandomString(std::int32_t length) {
    std::string text;
    for (int i = 0; i < length; ++i) text += szCharIndex[engine::Shared<engine::Random>().Next(0, szCharIndex.size())];
    return text;
}

std::string Common::FillString(std::string_view fill, const std::vector<std::string>& paramList) {
    std::string text;
    for (std::size_t i = 0; i < fill.size(); ++i) {
        // The digit must name a given parameter: with two of them, "$1-$5" keeps "$5" and puts the
        // second in place of "$1". In "$12" the 2 is plain text.
        const int digit = fill[i] == '$' && i + 1 < fill.size() ? fill[i + 1] - '0' : -1;
        if (digit >= 0 && digit <= 9 && digit < std::ssize(paramList)) {
            text += paramList[digit];
            ++i;
        } else {
            text += fill[i];
        }
    }
    return text;
}

bool Common::IsPOTTexture(const engine::Texture& texture) {
    return IsPOT(texture.Width()) && IsPOT(texture.Height());
}

bool Common::IsSuqareTexture(const engine::Texture& texture) {
    return texture.Width() == texture.Height();
}

}  // namespace torvi

#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/date_time.h"

namespace engine {
class Texture;
}

namespace torvi {

/// Small helpers for time, text and pictures that the whole client shares.
class Common {
public:
    /// There is no 0 in it.
    static constexpr std::string_view szCharIndex = "abcdefghijklmnopqrstuvwxyz123456789";

    /// Unix time now.
    static std::int32_t Epoch();
    /// The local date-time of Unix seconds given as text.
    static engine::DateTime GetTime(std::string_view timeStamp);
    /// The seconds since 1970 began, with no regard to zones.
    static std::int32_t ConvertDateTimeInt(engine::DateTime dateTime);
    /// Writes the time that lies so many seconds into the year 1, so hours wrap at a day. Negative counts as 0.
    static std::string SecondToStrTime(std::int32_t seconds, std::string_view format = "HH:mm:ss");

    static std::string RandomString(std::int32_t length);
    /// Replaces "$0" to "$9" by the parameters. Any other '$' stays, as does a '$' inside a parameter.
    static std::string FillString(std::string_view fill, const std::vector<std::string>& paramList);

    static bool IsPOT(std::int32_t n) { return n >= 2 && (n & (n - 1)) == 0; }
    static bool IsPOTTexture(const engine::Texture& texture);
    static bool IsSuqareTexture(const engine::Texture& texture);

    /// Does nothing: the client writes no files of its own.
    static void SaveFile(std::string_view, std::string_view) {}
};

}  // namespace torvi

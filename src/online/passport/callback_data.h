#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/callback.h"
#include "engine/core/json.h"

namespace torvi::PP {

/// A text that may be absent. An absent one travels as JSON null.
using Text = std::optional<std::string>;

/// The outcome of a passport request.
struct CallbackData {
    static constexpr std::int32_t kParsed = 0, kTransportError = -1, kUnreadable = -2;

    /// Makes a return code count as success; "*" stands for all.
    void Filter(const std::string& code);
    /// The reply's code, or else `res`; so a reply without a code reads as "0", which is success.
    std::string ReturnCode() const;
    bool WWWError() const { return res == kTransportError || res == kUnreadable; }
    bool Success() const;
    /// The service's result; null when the reply has none.
    const engine::Json* ReturnObjs() const;

    std::int32_t res = kTransportError;
    std::string err;
    engine::Json data;
    std::string body;
    std::vector<std::string> ErrorFilter;
    bool MuteNoneHttpErrors = false;
};

using PassportCallback = engine::Callback<const CallbackData&>;

}  // namespace torvi::PP

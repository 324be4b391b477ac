#pragma once

#include <array>
#include <optional>

#include "engine/net/http.h"
#include "engine/scene/object.h"

namespace torvi {

/// The reply decoding that the HTTP clients share.
class HttpUtility : public engine::Component {
public:
    /// The JSON value of a finished request's reply, unzipped if need be; none when it is empty, broken or too large.
    /// The transport's own text is UTF-8 as well, so the flag changes nothing.
    static std::optional<engine::Json> Process(const engine::HttpTransfer& www, bool bUTF8 = true);

    /// The chunk buffer of every gzip decoding. It is class-wide: the engine's shared state makes it when the class is
    /// first used.
    static std::array<char, 1024>& m_szUnzipBuffer();
};

}  // namespace torvi

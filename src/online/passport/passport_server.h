#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "online/http/http_utility.h"
#include "online/passport/callback_data.h"

namespace torvi::PP {

/// The protocol of the account service: JSON posted over HTTP. A request never throws. It ends in exactly one call of
/// its callback, after the common error display.
class PassportServer : public HttpUtility {
public:
    /// All absent until `Init`.
    struct Settings {
        std::string ServiceUrl() const { return Url.value_or("") + "httpService.do"; }

        Text Url;  ///< ends with '/'
        Text UDID, ClientType, ReleaseChannel, GameName, Locale;
    };
    /// The return codes that a request counts as success.
    using Filters = std::vector<std::string>;

    /// One member of a request's parameters. Given by name alone it is the setting of that name.
    struct Parameter {
        Parameter(const char* setting);
        Parameter(std::string_view name, engine::Json value) : name(name), value(std::move(value)) {}

        std::string_view name;
        engine::Json value;
    };
    using Parameters = std::vector<Parameter>;

    static Settings& Current();
    static void Init(Text passportUrl, Text udid, Text clientType, Text releaseChannel, Text gameName, Text locale);

    /// A body that holds the parameters and nothing else yet.
    static engine::Json BodyOf(const Parameters& parameters);
    /// Calls a service, on the root object.
    static void Call(std::string_view serviceName, const Parameters& parameters, PassportCallback callback,
                     Filters filters = {});

    /// These make the task and start nothing.
    static engine::Task Request(const engine::Json& data, PassportCallback callback, Filters filters);
    static engine::Task Request(std::string url, const engine::Json& data, PassportCallback callback, Filters filters);
    static engine::Task Request(std::string url, Text postData, PassportCallback callback, Filters filters);

    /// Opens the box for a transport failure at once, and that for a refusal on the next frame.
    static void MessageFilter(const CallbackData& reply);
    static void ShowPassportError(std::string stringId);
};

}  // namespace torvi::PP

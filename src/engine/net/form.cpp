/*
 * Collects name and value pairs and joins them into a URL-encoded body, keeping their order and
 * any repeated names.
 */
#include "engine/net/form.h"

#include "engine/core/url.h"

namespace engine {

Form& Form::AddField(std::string_view name, std::string_view value) {
    fields_.emplace_back(name, value);
    return *this;
}

std::string Form::Encode() const {
    std::string body;
    for (const auto& [name, value] : fields_) {
        if (!body.empty()) body += '&';
        // Escaping each part before joining keeps a '&' or '=' inside a value from reading as a
        // separator.
        body += UrlEscape(name) + '=' + UrlEscape(value);
    }
    return body;
}

}  // namespace engine

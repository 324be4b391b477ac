#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

/// The fields of a web form, in order.
class Form {
public:
    using Field = std::pair<std::string, std::string>;

    Form& AddField(std::string_view name, std::string_view value);
    Form& AddField(std::string_view name, std::int64_t value) { return AddField(name, std::to_string(value)); }

    const std::vector<Field>& Fields() const { return fields_; }
    bool IsEmpty() const { return fields_.empty(); }
    /// The URL-encoded body.
    std::string Encode() const;

private:
    std::vector<Field> fields_;
};

}  // namespace engine

/*
 * Turns JSON text into a `Json` tree through the event interface of nlohmann/json. `Json::Parse`
 * hands the library a `Builder`, whose events store each value in the innermost open container,
 * and then moves the finished root out. Failures leave the events as a thrown `JsonError`, which
 * `TryParse` turns into an empty optional.
 */
#include <nlohmann/json.hpp>

#include "engine/core/json.h"
#include "engine/core/text.h"

namespace engine {
namespace {

/// Builds a `Json` from the parser's events, without recursion.
class Builder final : public nlohmann::json_sax<nlohmann::json> {
public:
    Json Take() { return std::move(root_); }

    bool null() override { return Put(nullptr); }
    bool boolean(bool value) override { return Put(value); }
    bool number_integer(std::int64_t value) override { return Put(value); }
    bool number_unsigned(std::uint64_t value) override {
        // Up to 9223372036854775807 the value stays exact; from 9223372036854775808 on it becomes
        // a real and can lose digits.
        return std::in_range<std::int64_t>(value) ? Put(value) : Put(static_cast<double>(value));
    }
    bool number_float(double value, const std::string&) override { return Put(value); }
    bool string(std::string& value) override { return Put(std::move(value)); }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override { return Open(Json::Object()); }
    bool start_array(std::size_t) override { return Open(Json::Array()); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    bool key(std::string& name) override {
        // Nested keys may overwrite this, since `Open` stores a container under its own key before
        // its members arrive.
        key_ = std::move(name);
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception& error) override {
        // The library's tag says nothing to a reader, and its quote of the input could put a secret in the log.
        std::string_view message = error.what();
        message.remove_prefix(message.find("] ") + 2);
        throw JsonError("{}", Excerpt(message.substr(0, message.find("; last read"))));
    }

private:
    Json& Store(Json value) {
        if (open_.empty()) return root_ = std::move(value);
        Json& parent = *open_.back();
        return parent.IsObject() ? parent.Set(key_, std::move(value)) : parent.Add(std::move(value));
    }

    bool Put(Json value) {
        Store(std::move(value));
        return true;
    }

    bool Open(Json container) {
        // The check comes before the push, so 128 containers may be open and the 129th throws.
        if (open_.size() == Json::kMaxDepth) throw JsonError("nested deeper than {} levels", Json::kMaxDepth);
        // The pointer stays valid because the parent gets no further element until `Close` has
        // popped this one.
        open_.push_back(&Store(std::move(container)));
        return true;
    }

    bool Close() {
        open_.pop_back();
        return true;
    }

    Json root_;
    std::vector<Json*> open_;
    std::string key_;
};

}  // namespace

Json Json::Parse(std::string_view text) {
    Builder builder;
    nlohmann::json::sax_parse(text, &builder);
    return builder.Take();
}

std::optional<Json> Json::TryParse(std::string_view text) {
    try {
        return Parse(text);
    } catch (const JsonError&) {
        return std::nullopt;
    }
}

}  // namespace engine

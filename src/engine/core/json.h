#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/error.h"

namespace engine {

/// A text is not JSON, or a value is not what its reader needs.
class JsonError : public Error {
public:
    using Error::Error;
};

/// A JSON value. Objects keep their members in order and can be read by position like arrays; integers are exact to
/// 64 bits. Every read that cannot be answered raises a `JsonError`.
///
/// A value that was never set is not null: it writes no text at all, and turns into an object or an array when it is
/// first given a member or an element.
class Json {
public:
    enum class Kind : std::uint8_t { Unset, Null, Bool, Integer, Real, String, Array, Object };

    static constexpr int kMaxDepth = 128;

    Json();
    Json(std::nullptr_t);
    Json(bool value);
    template <std::integral Integer>
    Json(Integer value) : Json(Kind::Integer) {
        integer_ = static_cast<std::int64_t>(value);
    }
    /// Keeps the float's shortest decimal form, so 0.1f is written as 0.1.
    Json(float value);
    Json(double value);
    Json(const char* text);
    Json(std::string_view text);
    Json(std::string text);
    /// An absent text is null.
    Json(const std::optional<std::string>& text);

    Json(const Json&);
    Json(Json&&) noexcept;
    Json& operator=(Json other) noexcept;
    ~Json();

    static Json Array(std::initializer_list<Json> elements = {});
    static Json Object(std::initializer_list<std::pair<std::string_view, Json>> members = {});

    /// The error names the line and the column. Of two members with one name the later value holds.
    static Json Parse(std::string_view text);
    static std::optional<Json> TryParse(std::string_view text);

    Kind GetKind() const { return kind_; }
    bool IsUnset() const { return kind_ == Kind::Unset; }
    bool IsNull() const { return kind_ == Kind::Null; }
    bool IsBool() const { return kind_ == Kind::Bool; }
    bool IsInteger() const { return kind_ == Kind::Integer; }
    bool IsNumber() const { return kind_ == Kind::Integer || kind_ == Kind::Real; }
    bool IsString() const { return kind_ == Kind::String; }
    bool IsArray() const { return kind_ == Kind::Array; }
    bool IsObject() const { return kind_ == Kind::Object; }

    /// Strict reads: the value must be of that kind. An integer also serves as a real.
    bool AsBool() const;
    std::int32_t AsInt() const;
    std::int64_t AsInt64() const;
    float AsFloat() const;
    double AsDouble() const;
    const std::string& AsString() const;

    /// The text form of a scalar: a string's characters, a number's decimal, "True" or "False".
    std::string Text() const;
    /// Lenient reads through the text form, so 7 and "7" both pass.
    std::int32_t ToInt() const;
    std::int64_t ToInt64() const;
    float ToFloat() const;
    bool ToBool() const;

    /// The JSON text: compact and pure ASCII.
    std::string Dump() const;

    /// The elements of an array, or the member values of an object.
    std::span<const Json> Values() const;
    std::size_t Size() const { return Values().size(); }
    auto begin() const { return Values().begin(); }
    auto end() const { return Values().end(); }
    const Json& operator[](std::size_t position) const;

    /// The member names of an object, in the order of `Values`.
    std::span<const std::string> Keys() const;
    /// Null when there is no such member, or this is not an object.
    const Json* Find(std::string_view key) const;
    bool Has(std::string_view key) const { return Find(key) != nullptr; }
    const Json& operator[](std::string_view key) const;

    /// A member that exists keeps its place. Both return the stored value.
    Json& Set(std::string_view key, Json value);
    Json& Add(Json element);

    bool operator==(const Json& other) const;

private:
    struct Members;

    explicit Json(Kind kind);
    void Expect(bool satisfied, std::string_view wanted) const;
    void Write(std::string& out) const;

    Kind kind_ = Kind::Unset;
    std::int64_t integer_ = 0;
    double real_ = 0;
    std::string text_;
    std::vector<Json> values_;
    std::unique_ptr<Members> members_;
};

}  // namespace engine

/*
 * Holds one JSON value as a kind plus the fields that the kind uses, and builds, reads, changes,
 * compares and writes it. An object is two lists in step: a member's name in `members_->keys` and
 * its value in `values_` share a position, and an array uses `values_` alone. The `As` readers
 * demand the right kind, while the `To` readers go through `Text` and so take a number written as
 * text too. Reading a wrong kind raises a `JsonError` through `Expect`.
 */
#include "engine/core/json.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "engine/core/text.h"

namespace engine {
namespace {

/// Up to this many members a plain search beats an index.
constexpr std::size_t kSmallObject = 24;

// The names are indexed by the kind's number, so they must stay in the order in which `Json::Kind`
// declares its values.
std::string_view NameOf(Json::Kind kind) {
    constexpr std::string_view kNames[] = {"nothing", "null",   "a boolean", "an integer",
                                           "a real",  "a text", "an array",  "an object"};
    return kNames[static_cast<int>(kind)];
}

void WriteString(std::string& out, std::string_view text) {
    constexpr std::u16string_view kSpecial = u"\"\\\b\f\n\r\t";
    constexpr std::string_view kEscapes = "\"\\bfnrt";
    out += '"';
    for (const char16_t unit : ToUtf16(text)) {
        // A character's place in `kSpecial` is also the place of its letter in `kEscapes`: a line
        // feed is found at 4, which gives `n`.
        if (const std::size_t special = kSpecial.find(unit); special != kSpecial.npos) {
            out += '\\';
            out += kEscapes[special];
        } else if (unit >= ' ' && unit <= '~') {
            out += static_cast<char>(unit);
        } else {
            out += fmt::format("\\u{:04X}", static_cast<unsigned>(unit));
        }
    }
    out += '"';
}

void WriteReal(std::string& out, double value) {
    if (!std::isfinite(value)) throw JsonError("{} cannot be written as JSON", value);
    const std::string digits = fmt::format("{}", value);
    out += digits;
    // 3.0 formats as "3", which would read back as an integer; ".0" keeps it a real. "1e+20"
    // already shows what it is.
    if (digits.find_first_of(".e") == digits.npos) out += ".0";
}

}  // namespace

struct Json::Members {
    std::vector<std::string> keys;
    std::map<std::string, std::size_t, std::less<>> index;  // empty while the object is small

    // Gives the number of keys when the key is absent, which callers detect by comparing with the
    // size of `values_`.
    std::size_t PositionOf(std::string_view key) const {
        if (index.empty()) return std::find(keys.begin(), keys.end(), key) - keys.begin();
        const auto found = index.find(key);
        return found == index.end() ? keys.size() : found->second;
    }

    void Append(std::string_view key) {
        keys.emplace_back(key);
        if (keys.size() <= kSmallObject) return;
        // The 25th key finds the index empty and enters positions 0 to 24; each later key adds
        // just its own. The caller must have checked that the key is new.
        for (std::size_t i = index.size(); i < keys.size(); ++i) index.emplace(keys[i], i);
    }
};

Json::Json() = default;
Json::Json(Kind kind) : kind_(kind), members_(kind == Kind::Object ? std::make_unique<Members>() : nullptr) {}
Json::Json(std::nullptr_t) : kind_(Kind::Null) {}
Json::Json(bool value) : kind_(Kind::Bool), integer_(value) {}
// Goes through the shortest decimal that names the float, so 0.1f is stored as 0.1 and not as
// 0.10000000149011612.
Json::Json(float value) : Json(TryParseDouble(fmt::format("{}", value)).value_or(value)) {}
Json::Json(double value) : kind_(Kind::Real), real_(value) {}
// Without this overload a literal would turn into a `bool`, a conversion that C++ prefers to
// building a string.
Json::Json(const char* text) : Json(std::string(text)) {}
Json::Json(std::string_view text) : Json(std::string(text)) {}
Json::Json(std::string text) : kind_(Kind::String), text_(std::move(text)) {}
Json::Json(const std::optional<std::string>& text) : Json(text ? Json(*text) : Json(nullptr)) {}

Json::Json(const Json& other)
    : kind_(other.kind_),
      integer_(other.integer_),
      real_(other.real_),
      text_(other.text_),
      values_(other.values_),
      members_(other.members_ ? std::make_unique<Members>(*other.members_) : nullptr) {}

Json::Json(Json&& other) noexcept
    : kind_(std::exchange(other.kind_, Kind::Unset)),
      integer_(other.integer_),
      real_(other.real_),
      text_(std::move(other.text_)),
      values_(std::move(other.values_)),
      members_(std::move(other.members_)) {}

// Taking the value by copy makes `json = json["member"]` safe.
Json& Json::operator=(Json other) noexcept {
    kind_ = other.kind_;
    integer_ = other.integer_;
    real_ = other.real_;
    // The swapped-out contents are freed along with `other`.
    text_.swap(other.text_);
    values_.swap(other.values_);
    members_.swap(other.members_);
    return *this;
}

Json::~Json() = default;

Json Json::Array(std::initializer_list<Json> elements) {
    Json array(Kind::Array);
    array.values_ = elements;
    return array;
}

Json Json::Object(std::initializer_list<std::pair<std::string_view, Json>> members) {
    Json object(Kind::Object);
    // A repeated name keeps its first place and takes the last value.
    for (const auto& [key, value] : members) object.Set(key, value);
    return object;
}

void Json::Expect(bool satisfied, std::string_view wanted) const {
    if (!satisfied) throw JsonError("expected {}, found {}", wanted, NameOf(kind_));
}

bool Json::AsBool() const {
    Expect(IsBool(), "a boolean");
    return integer_ != 0;
}

std::int32_t Json::AsInt() const {
    // `AsInt64` checks the kind first, so `integer_` is meaningful in the message.
    if (!std::in_range<std::int32_t>(AsInt64())) throw JsonError("{} does not fit in 32 bits", integer_);
    return static_cast<std::int32_t>(integer_);
}

std::int64_t Json::AsInt64() const {
    Expect(IsInteger(), "an integer");
    return integer_;
}

float Json::AsFloat() const {
    const double value = AsDouble();
    // Infinity is refused here too, but NaN passes, as it compares false.
    if (std::abs(value) > std::numeric_limits<float>::max()) throw JsonError("{} is too large", value);
    return static_cast<float>(value);
}

double Json::AsDouble() const {
    Expect(IsNumber(), "a number");
    return IsInteger() ? static_cast<double>(integer_) : real_;
}

const std::string& Json::AsString() const {
    Expect(IsString(), "a text");
    return text_;
}

// Booleans are capitalised here, unlike in `Dump`. A real of 2.0 gives "2", so `ToInt` hands
// `ParseInt` a whole number.
std::string Json::Text() const {
    Expect(IsString() || IsNumber() || IsBool(), "a text, a number or a boolean");
    if (IsString()) return text_;
    if (IsBool()) return integer_ ? "True" : "False";
    return IsInteger() ? std::to_string(integer_) : fmt::format("{}", real_);
}

std::int32_t Json::ToInt() const {
    return ParseInt(Text());
}

std::int64_t Json::ToInt64() const {
    return ParseInt64(Text());
}

float Json::ToFloat() const {
    return ParseFloat(Text());
}

bool Json::ToBool() const {
    return ParseBool(Text());
}

std::string Json::Dump() const {
    std::string out;
    // An unset value dumps as empty text, yet inside an array or object `Write` turns it into
    // `null` to keep the JSON valid.
    if (!IsUnset()) Write(out);
    return out;
}

void Json::Write(std::string& out) const {
    switch (kind_) {
        case Kind::Unset:
        case Kind::Null: out += "null"; break;
        case Kind::Bool: out += integer_ ? "true" : "false"; break;
        case Kind::Integer: out += std::to_string(integer_); break;
        case Kind::Real: WriteReal(out, real_); break;
        case Kind::String: WriteString(out, text_); break;
        case Kind::Array:
        case Kind::Object:
            out += IsObject() ? '{' : '[';
            for (std::size_t i = 0; i < values_.size(); ++i) {
                if (i > 0) out += ',';
                if (IsObject()) {
                    WriteString(out, members_->keys[i]);
                    out += ':';
                }
                values_[i].Write(out);
            }
            out += IsObject() ? '}' : ']';
    }
}

std::span<const Json> Json::Values() const {
    Expect(IsArray() || IsObject(), "an array or an object");
    return values_;
}

const Json& Json::operator[](std::size_t position) const {
    if (position >= Size()) throw JsonError("no element {} among {}", position, Size());
    return values_[position];
}

std::span<const std::string> Json::Keys() const {
    Expect(IsObject(), "an object");
    return members_->keys;
}

const Json* Json::Find(std::string_view key) const {
    // Any other kind, unset included, has no `members_` to search, so it simply has no member.
    if (!IsObject()) return nullptr;
    const std::size_t position = members_->PositionOf(key);
    return position < values_.size() ? &values_[position] : nullptr;
}

const Json& Json::operator[](std::string_view key) const {
    const Json* member = Find(key);
    if (!member) throw JsonError("no member \"{}\" in {}", key, NameOf(kind_));
    return *member;
}

// An unset value becomes an object on its first member. The reference returned lasts only until
// another member is added, which may move `values_`.
Json& Json::Set(std::string_view key, Json value) {
    if (IsUnset()) *this = Object();
    Expect(IsObject(), "an object");
    const std::size_t position = members_->PositionOf(key);
    if (position < values_.size()) return values_[position] = std::move(value);
    members_->Append(key);
    return values_.emplace_back(std::move(value));
}

Json& Json::Add(Json element) {
    // Changing the kind is enough, as an array needs no `Members`.
    if (IsUnset()) kind_ = Kind::Array;
    Expect(IsArray(), "an array");
    return values_.emplace_back(std::move(element));
}

bool Json::operator==(const Json& other) const {
    // Members must stand in the same order to be equal, and integer 1 differs from real 1.0 by
    // kind. The index is left out because it follows from the keys.
    return kind_ == other.kind_ && integer_ == other.integer_ && real_ == other.real_ && text_ == other.text_ &&
           values_ == other.values_ && (!IsObject() || members_->keys == other.members_->keys);
}

}  // namespace engine

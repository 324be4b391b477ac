#pragma once

#include <array>
#include <concepts>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/core/curve.h"
#include "engine/core/text.h"
#include "engine/scene/object.h"

// How each type of field is read from a template and copied into an instance. docs/content.md lists the forms.
// A class of your own can be a field in two ways: with a `Describe`, or with the members
//     void Read(const Json&, Object* owner);
//     void CopyFrom(const T& original, const CopyMap&);  // only when it holds references
namespace engine {

/// One name of an enumeration. Templates may use names when `EnumNames(E)`, found beside `E`, returns a list of these.
template <class Enum>
using EnumName = std::pair<std::string_view, Enum>;

namespace fields {

template <class T, template <class...> class Family>
inline constexpr bool kIs = false;
template <template <class...> class Family, class... Args>
inline constexpr bool kIs<Family<Args...>, Family> = true;

template <class T>
inline constexpr bool kIsArray = false;
template <class T, std::size_t Size>
inline constexpr bool kIsArray<std::array<T, Size>> = true;

template <class T>
concept Described = requires {
    &T::Describe;
};

void Read(bool& value, const Json& json);
void Read(std::int32_t& value, const Json& json);
void Read(std::int64_t& value, const Json& json);
void Read(float& value, const Json& json);
void Read(double& value, const Json& json);
void Read(std::string& value, const Json& json);
void Read(Json& value, const Json& json);
void Read(Vec2& value, const Json& json);
void Read(Vec3& value, const Json& json);
void Read(Vec4& value, const Json& json);
void Read(Quat& value, const Json& json);
void Read(Rect& value, const Json& json);
void Read(Color& value, const Json& json);
void Read(Curve& value, const Json& json);
void Read(Layer& value, const Json& json);
void Read(LayerMask& value, const Json& json);

/// The object at a path from `owner`, from the top of its tree ("/Path"), or a template ("@Resource/Path").
Ref<Object> ResolvePath(const std::string& path, Object* owner);

template <class T>
void Read(Ref<T>& value, const Ref<Object>& object) {
    if constexpr (std::same_as<T, Object>) {
        value = object;
    } else if (!(value = object->Get<T>())) {
        throw Error("{} has no {}", object->Path(), ShortNameOf(typeid(T)));
    }
}

template <class Enum>
Enum ReadEnum(const Json& json) {
    if constexpr (requires { EnumNames(Enum{}); }) {
        for (const auto& [name, value] : EnumNames(Enum{})) {
            if (json.IsString() ? name == json.AsString() : static_cast<int>(value) == json.AsInt()) return value;
        }
        throw Error("{} is not a {}", Excerpt(json.Dump()), ShortNameOf(typeid(Enum)));
    } else {
        return static_cast<Enum>(json.AsInt());
    }
}

}  // namespace fields

/// Reads any type of field. Paths start at `owner`, which may be null where the value holds none.
template <class T>
void ReadValue(T& value, const Json& json, Object* owner = nullptr) {
    using fields::kIs;
    if constexpr (requires { value.Read(json, owner); }) {
        value.Read(json, owner);
    } else if constexpr (std::is_enum_v<T>) {
        value = fields::ReadEnum<T>(json);
    } else if constexpr (kIs<T, Ref>) {
        if (!json.IsNull()) fields::Read(value, fields::ResolvePath(json.AsString(), owner));
    } else if constexpr (kIs<T, std::shared_ptr>) {
        using Kind = std::remove_const_t<typename T::element_type>;
        if (json.IsNull() || (value = Load<Kind>(json.AsString()))) return;
        throw Error("there is no {} at \"{}\"{}", ShortNameOf(typeid(Kind)), Excerpt(json.AsString()),
                    UnreadableCause(json.AsString()));
    } else if constexpr (kIs<T, std::optional>) {
        ReadValue(value.emplace(), json, owner);
    } else if constexpr (kIs<T, std::vector> || fields::kIsArray<T>) {
        if (!json.IsArray()) throw Error("expected an array");
        if constexpr (kIs<T, std::vector>) value = T(json.Size());
        if (json.Size() != value.size()) throw Error("expected {} entries, found {}", value.size(), json.Size());
        for (std::size_t i = 0; i < value.size(); ++i) ReadValue(value[i], json[i], owner);
    } else if constexpr (kIs<T, std::map>) {
        for (const std::string& key : json.Keys()) ReadValue(value[key], json[key], owner);
    } else if constexpr (fields::Described<T>) {
        ClassOf<T>().ReadFields(&value, json, owner);
        ClassOf<T>().RunChecks(&value);
    } else {
        fields::Read(value, json);
    }
}

/// Copies any type of field, leading references into the copied tree.
template <class T>
void CopyValue(T& value, const T& original, const CopyMap& map) {
    using fields::kIs;
    if constexpr (requires { value.CopyFrom(original, map); }) {
        value.CopyFrom(original, map);
    } else if constexpr (std::same_as<T, Ref<Object>>) {
        Object* copy = map.FindObject(original.Get());
        value = copy ? T(copy) : original;
    } else if constexpr (kIs<T, Ref>) {
        Component* copy = map.FindComponent(dynamic_cast<const Component*>(original.Get()));
        value = copy ? T(dynamic_cast<decltype(original.Get())>(copy), *copy) : original;
    } else if constexpr (kIs<T, std::optional>) {
        value.reset();
        if (original) CopyValue(value.emplace(), *original, map);
    } else if constexpr (kIs<T, std::vector> || fields::kIsArray<T>) {
        if constexpr (kIs<T, std::vector>) value = T(original.size());
        for (std::size_t i = 0; i < value.size(); ++i) CopyValue(value[i], original[i], map);
    } else if constexpr (kIs<T, std::map>) {
        for (const auto& [key, entry] : original) CopyValue(value[key], entry, map);
    } else if constexpr (fields::Described<T>) {
        ClassOf<T>().CopyFields(&value, &original, map);
    } else {
        value = original;
    }
}

/// The part of `argument` that fits an operation's parameter.
template <class T>
T TakeArgument(const Argument& argument) {
    T value{};
    if constexpr (fields::kIs<T, Ref>) {
        if (argument.object) fields::Read(value, argument.object);
    } else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T> || std::same_as<T, std::string> ||
                         std::same_as<T, Json>) {
        ReadValue(value, argument.value);
    } else if (const T* payload = std::any_cast<T>(&argument.payload)) {
        value = *payload;
    } else {
        throw Error("the operation needs a {}", ShortNameOf(typeid(T)));
    }
    return value;
}

}  // namespace engine

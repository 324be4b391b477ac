#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

#include "engine/core/shared.h"
#include "protobuf_channel/schema.h"

namespace torvi {

/// The serializer of the schema. It differs from the library's own in the ways that the server expects: a field at its
/// default is left out, a required field is always written and never demanded, and a value outside its enumeration is
/// an error in both directions. Every failure raises an `Error`.
class ClientProtocolMapper {
public:
    /// Nothing, an object, or the value of an enumeration.
    using Value = std::variant<std::monostate, std::shared_ptr<Framework::Message>, std::int32_t>;

    static constexpr int kNoKey = -1;

    ClientProtocolMapper();

    /// The key of a type with a full name such as "Protocol.ReturnCode.Error".
    int GetKeyImpl(std::string_view type) const;
    /// Appends to `writer`. An enumeration's value travels as field 1. An unknown key writes nothing.
    void Serialize(int key, const Value& value, std::string& writer) const;
    /// Reads into the object that `value` holds, or into a new one. An unknown key gives nothing.
    Value Deserialize(int key, Value value, std::string_view reader) const;

    /// Appends the bare fields of an object.
    void Write(const Framework::Message& value, std::string& writer) const;
    /// A new object of the prototype's class.
    std::shared_ptr<Framework::Message> Read(const Framework::Message& prototype, std::string_view reader) const;

private:
    int RequireKey(const Framework::Message& value) const;

    std::unordered_map<std::string_view, int> knownTypes;
};

namespace Framework {

/// Holds the serializer through which every packet's body goes.
struct ProtoMapper {
    static ClientProtocolMapper& Instance() { return engine::Shared<ClientProtocolMapper>(); }
};

}  // namespace Framework
}  // namespace torvi

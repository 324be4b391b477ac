#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace google::protobuf {
class EnumDescriptor;
class Message;
}  // namespace google::protobuf

namespace torvi::Framework {

/// An object of any class of the schema.
using Message = google::protobuf::Message;

/// A class or an enumeration of the schema.
struct SchemaType {
    std::string fullName;                                 ///< such as "Protocol.ReturnCode.Error"
    const Message* prototype;                             ///< null for an enumeration
    const google::protobuf::EnumDescriptor* enumeration;  ///< null for a class
};

/// Sorted by full name without regard to case. A type's place here is its key.
const std::vector<SchemaType>& SchemaTypes();

/// None for a record, which cannot travel by itself.
std::optional<std::uint32_t> MessageIdOf(const Message& message);

}  // namespace torvi::Framework

/*
 * Lists the classes and enumerations of the linked protobuf schema in one sorted table, and reads
 * a message's id from its descriptor. `CollectTypes` walks the files, and `SchemaTypes` keeps its
 * result for the rest of the run. `MessageIdOf` does not need the table.
 */
#include "protobuf_channel/schema.h"

#include <algorithm>

#include "engine/core/text.h"
#include "protobuf_channel/schema/account.pb.h"
#include "protobuf_channel/schema/framework.pb.h"
#include "protobuf_channel/schema/play.pb.h"

namespace torvi::Framework {
namespace {

/// `scope` is a file or a class.
template <class Scope>
void AddEnumerations(const Scope& scope, std::vector<SchemaType>& types) {
    for (int i = 0; i < scope.enum_type_count(); ++i) {
        types.push_back({scope.enum_type(i)->full_name(), nullptr, scope.enum_type(i)});
    }
}

std::vector<SchemaType> CollectTypes() {
    // Nothing here drops duplicates: a second class from a file already listed would enter that
    // file's types twice.
    std::vector<SchemaType> types;
    // Each file is reached through one of its classes.
    for (const auto* member : {FrameworkProtocol::ReportMeReq::descriptor(), Protocol::RoleData::descriptor(),
                               Protocol::UserLogin_Req::descriptor(), Protocol::ReturnCode::descriptor()}) {
        const google::protobuf::FileDescriptor& file = *member->file();
        AddEnumerations(file, types);
        // Takes in top-level classes and the enumerations directly inside them, but not classes
        // nested in other classes.
        for (int i = 0; i < file.message_type_count(); ++i) {
            const google::protobuf::Descriptor* type = file.message_type(i);
            types.push_back({type->full_name(),
                             google::protobuf::MessageFactory::generated_factory()->GetPrototype(type), nullptr});
            AddEnumerations(*type, types);
        }
    }
    // Since a position is a key, a new type shifts those sorted after it: "P.B" added between
    // "P.A" at 0 and "P.C" at 1 moves "P.C" to 2.
    std::ranges::sort(types, {}, [](const SchemaType& type) { return engine::ToLower(type.fullName); });
    return types;
}

}  // namespace

const std::vector<SchemaType>& SchemaTypes() {
    static const std::vector<SchemaType> types = CollectTypes();
    return types;
}

std::optional<std::uint32_t> MessageIdOf(const Message& message) {
    const google::protobuf::EnumDescriptor* type = message.GetDescriptor()->FindEnumTypeByName("Type");
    // The id is the number of the value `id` in the class's own nested enumeration `Type`; if
    // either is absent, the message has none.
    const google::protobuf::EnumValueDescriptor* id = type ? type->FindValueByName("id") : nullptr;
    if (!id) return std::nullopt;
    return static_cast<std::uint32_t>(id->number());
}

}  // namespace torvi::Framework

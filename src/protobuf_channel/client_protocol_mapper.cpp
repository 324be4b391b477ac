/*
 * Converts schema objects and enumeration values to protobuf bytes and back, addressing each type
 * by its index in `SchemaTypes()`. Writing settles the fields of a copy, record by record, before
 * the library encodes it; reading merges the bytes first and then searches every record for values
 * outside their enumerations. The name table is the only state, and it is filled in the
 * constructor.
 */
#include "protobuf_channel/client_protocol_mapper.h"

#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/message.h>
#include <google/protobuf/unknown_field_set.h>

#include "engine/core/error.h"

namespace torvi {
namespace {

namespace pb = google::protobuf;
using Field = pb::FieldDescriptor;
using Framework::Message;
using Framework::SchemaType;

// The value 5 travels as the two bytes 08 05: the tag of field 1 as a varint, then the number.
constexpr int kBareValueField = 1;

// The range check turns `kNoKey` into null as well, so a failed lookup may be passed on as a key.
const SchemaType* TypeOf(int key) {
    const std::vector<SchemaType>& types = Framework::SchemaTypes();
    return key >= 0 && key < std::ssize(types) ? &types[key] : nullptr;
}

[[noreturn]] void RefuseValue(const pb::EnumDescriptor& enumeration, std::uint64_t value) {
    throw engine::Error("{} is no value of {}", static_cast<std::int64_t>(value), enumeration.full_name());
}

// The low 32 bits decide. A negative member is sign-extended to 64 bits on the wire, and the cast
// brings it back: 0xFFFFFFFFFFFFFFFF becomes -1.
std::int32_t RequireMember(const pb::EnumDescriptor& enumeration, std::uint64_t value) {
    const auto number = static_cast<std::int32_t>(value);
    if (!enumeration.FindValueByNumber(number)) RefuseValue(enumeration, value);
    return number;
}

Message& RequireObject(const ClientProtocolMapper::Value& value, const SchemaType& type) {
    const auto* object = std::get_if<std::shared_ptr<Message>>(&value);
    if (!object || !*object || (*object)->GetDescriptor() != type.prototype->GetDescriptor()) {
        throw engine::Error("the value is no {}", type.fullName);
    }
    return **object;
}

/// Calls `visit` for the object and for every record in it.
void ForEachRecord(Message& message, void (*visit)(Message&)) {
    visit(message);
    const pb::Reflection& fields = *message.GetReflection();
    std::vector<const Field*> present;
    // Lists present fields only, so `MutableMessage` below never creates an absent record.
    // Creating them would make a type that contains itself recurse without end.
    fields.ListFields(message, &present);
    for (const Field* field : present) {
        if (field->cpp_type() != Field::CPPTYPE_MESSAGE) continue;
        if (!field->is_repeated()) {
            ForEachRecord(*fields.MutableMessage(&message, field), visit);
            continue;
        }
        for (int i = 0; i < fields.FieldSize(message, field); ++i) {
            ForEachRecord(*fields.MutableRepeatedMessage(&message, field, i), visit);
        }
    }
}

/// Makes a single-valued field present exactly when it is to be written.
template <class T, class Argument>
void Settle(Message& message, const Field& field, T (pb::Reflection::*get)(const Message&, const Field*) const,
            void (pb::Reflection::*set)(Message*, const Field*, Argument) const, const T& byDefault = {}) {
    const pb::Reflection& fields = *message.GetReflection();
    const T value = (fields.*get)(message, &field);
    // The getter yields the default of an absent field, and setting it marks the field present, so
    // an untouched required number is still written. An optional number set to 0 is cleared and
    // takes no bytes, while 7 stays.
    if (field.is_required()) {
        (fields.*set)(&message, &field, value);
    } else if (value == byDefault) {
        fields.ClearField(&message, &field);
    }
}

void PrepareForWriting(Message& message) {
    using R = pb::Reflection;
    // Goes by the descriptor rather than by the present fields, because an absent required field
    // has to be found too.
    for (int i = 0; i < message.GetDescriptor()->field_count(); ++i) {
        const Field& field = *message.GetDescriptor()->field(i);
        if (field.is_repeated()) continue;
        switch (field.cpp_type()) {
            case Field::CPPTYPE_INT32: Settle(message, field, &R::GetInt32, &R::SetInt32); break;
            case Field::CPPTYPE_UINT32: Settle(message, field, &R::GetUInt32, &R::SetUInt32); break;
            case Field::CPPTYPE_UINT64: Settle(message, field, &R::GetUInt64, &R::SetUInt64); break;
            case Field::CPPTYPE_FLOAT: Settle(message, field, &R::GetFloat, &R::SetFloat); break;
            case Field::CPPTYPE_BOOL: Settle(message, field, &R::GetBool, &R::SetBool); break;
            case Field::CPPTYPE_STRING: Settle(message, field, &R::GetString, &R::SetString); break;
            // The default is the declared one or else the first member, which need not be 0: if
            // the enumeration starts at 1, an optional field holding 1 is left out.
            case Field::CPPTYPE_ENUM:
                RequireMember(*field.enum_type(), message.GetReflection()->GetEnumValue(message, &field));
                Settle(message, field, &R::GetEnumValue, &R::SetEnumValue, field.default_value_enum()->number());
                break;
            default: break;
        }
    }
}

/// The library files a value outside an enumeration among the unknown fields.
void CheckEnumerations(Message& message) {
    const pb::UnknownFieldSet& unknown = message.GetReflection()->GetUnknownFields(message);
    for (int i = 0; i < unknown.field_count(); ++i) {
        const Field* field = message.GetDescriptor()->FindFieldByNumber(unknown.field(i).number());
        // A number that the class does not declare is let through; only a varint under an
        // enumeration's field number counts as a bad value.
        if (field && field->enum_type() && unknown.field(i).type() == pb::UnknownField::TYPE_VARINT) {
            RefuseValue(*field->enum_type(), unknown.field(i).varint());
        }
    }
}

void Merge(Message& message, std::string_view bytes) {
    pb::io::CodedInputStream stream(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                    static_cast<int>(bytes.size()));
    // The partial call does not demand required fields. Merging keeps what the object already
    // holds: a scalar in the bytes replaces the old one, repeated elements are appended. After an
    // error the object may be partly filled.
    if (!message.MergePartialFromCodedStream(&stream) || !stream.ConsumedEntireMessage()) {
        throw engine::Error("the bytes are no {}", message.GetTypeName());
    }
    ForEachRecord(message, CheckEnumerations);
}

std::int32_t ReadBareValue(const pb::EnumDescriptor& enumeration, std::string_view bytes) {
    pb::UnknownFieldSet fields;
    // Exactly one field is accepted, so empty bytes are an error even where the value would be 0.
    if (!fields.ParseFromArray(bytes.data(), static_cast<int>(bytes.size())) || fields.field_count() != 1 ||
        fields.field(0).number() != kBareValueField || fields.field(0).type() != pb::UnknownField::TYPE_VARINT) {
        throw engine::Error("the bytes are no {}", enumeration.full_name());
    }
    return RequireMember(enumeration, fields.field(0).varint());
}

}  // namespace

ClientProtocolMapper::ClientProtocolMapper() {
    // The map's size before each insertion is the key, which equals the index in the schema only
    // while full names are distinct. The map keeps views of the names, so the schema's strings
    // must outlive it.
    for (const SchemaType& type : Framework::SchemaTypes())
        knownTypes.emplace(type.fullName, static_cast<int>(knownTypes.size()));
}

int ClientProtocolMapper::GetKeyImpl(std::string_view type) const {
    const auto found = knownTypes.find(type);
    return found == knownTypes.end() ? kNoKey : found->second;
}

void ClientProtocolMapper::Serialize(int key, const Value& value, std::string& writer) const {
    const SchemaType* type = TypeOf(key);
    if (!type) return;
    if (type->prototype) return Write(RequireObject(value, *type), writer);

    const std::int32_t number = engine::Require(std::get_if<std::int32_t>(&value), "the value of " + type->fullName);
    pb::UnknownFieldSet fields;
    fields.AddVarint(kBareValueField, RequireMember(*type->enumeration, number));
    // `SerializeToString` replaces what its target holds, so the bytes take a detour to keep the
    // earlier content of `writer`.
    std::string bytes;
    fields.SerializeToString(&bytes);
    writer += bytes;
}

ClientProtocolMapper::Value ClientProtocolMapper::Deserialize(int key, Value value, std::string_view reader) const {
    const SchemaType* type = TypeOf(key);
    if (!type) return {};
    if (type->enumeration) return ReadBareValue(*type->enumeration, reader);

    if (std::holds_alternative<std::monostate>(value)) value = std::shared_ptr<Message>(type->prototype->New());
    Merge(RequireObject(value, *type), reader);
    return value;
}

void ClientProtocolMapper::Write(const Message& value, std::string& writer) const {
    RequireKey(value);
    // Settling changes which fields are present, so it is done on a copy and the caller's object
    // stays as it was. An error raised there leaves `writer` untouched.
    const std::unique_ptr<Message> copy(value.New());
    copy->CopyFrom(value);
    ForEachRecord(*copy, PrepareForWriting);
    copy->AppendPartialToString(&writer);
}

std::shared_ptr<Message> ClientProtocolMapper::Read(const Message& prototype, std::string_view reader) const {
    return std::get<std::shared_ptr<Message>>(Deserialize(RequireKey(prototype), {}, reader));
}

int ClientProtocolMapper::RequireKey(const Message& value) const {
    const int key = GetKeyImpl(value.GetDescriptor()->full_name());
    if (key == kNoKey) throw engine::Error("{} is not in the schema", value.GetTypeName());
    return key;
}

}  // namespace torvi

/*
 * Collects the schema's message prototypes by id, so that a number read from a head leads to the
 * class that can read the body.
 */
#include "protobuf_channel/id_mapper.h"

#include <google/protobuf/message.h>

#include "engine/core/log.h"

namespace torvi::Framework {

IDMapper::IDMapper(std::span<const SchemaType> types) {
    for (const SchemaType& type : types) {
        const std::optional<std::uint32_t> id = type.prototype ? MessageIdOf(*type.prototype) : std::nullopt;
        // Enumerations have no prototype and a message may lack an id, so neither gets an entry.
        if (!id) continue;
        if (const auto [stored, added] = classes_.emplace(*id, type.prototype); !added) {
            engine::LogError("消息{}与消息{} ID重复", stored->second->GetDescriptor()->name(),
                             type.prototype->GetDescriptor()->name());
            return;
        }
    }
}

const Message* IDMapper::GetTypeById(std::uint32_t id) {
    const auto& classes = Instance().classes_;
    const auto found = classes.find(id);
    return found == classes.end() ? nullptr : found->second;
}

}  // namespace torvi::Framework

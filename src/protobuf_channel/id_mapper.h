#pragma once

#include <cstdint>
#include <span>
#include <unordered_map>

#include "framework/helpers/singleton.h"
#include "protobuf_channel/schema.h"

namespace torvi::Framework {

/// Leads from the message id in a head to the message's class.
class IDMapper : public Singleton<IDMapper> {
public:
    /// An id that occurs twice is logged, and ends the table there.
    explicit IDMapper(std::span<const SchemaType> types = SchemaTypes());

    /// The class's prototype; null for an unknown id.
    static const Message* GetTypeById(std::uint32_t id);

private:
    std::unordered_map<std::uint32_t, const Message*> classes_;
};

}  // namespace torvi::Framework

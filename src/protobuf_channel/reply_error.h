#pragma once

#include <string>

#include "protobuf_channel/schema/play.pb.h"

namespace torvi {

/// The error text for a reply that is not of the class that its request expects.
inline std::string ReplyError(const google::protobuf::Message& reply) {
    if (const auto* failure = dynamic_cast<const Protocol::ReturnCode*>(&reply)) {
        return Protocol::ReturnCode::Error_Name(failure->code());
    }
    return "Error return from proto game server " + reply.GetTypeName();
}

}  // namespace torvi

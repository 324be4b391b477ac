#pragma once

#include <memory>

#include "engine/net/tcp_socket.h"
#include "framework/loom.h"

namespace torvi {

/// A socket whose completions arrive through the main-thread queue.
inline std::unique_ptr<engine::TcpSocket> MakeMainThreadSocket() {
    Loom::Current();  // the socket thread must find the queue made
    return std::make_unique<engine::TcpSocket>(
        [](engine::Callback<> action) { Loom::QueueOnMainThread(std::move(action)); });
}

}  // namespace torvi

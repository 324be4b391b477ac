#pragma once

#include "engine/core/callback.h"

namespace torvi {

struct FrameItem {
    void FrameUpdate() const { callback(); }

    engine::Callback<> callback;
};

/// Calls one callback for each owner whenever it is run, which is meant to be once a frame. The owner is only a key.
/// Changes take effect at the next `Run`.
class FrameManager {
public:
    /// An owner keeps the callback that it registered first.
    static void Register(const void* owner, engine::Callback<> callback);
    static void UnRegister(const void* owner);
    static void Run();
};

}  // namespace torvi

#pragma once

#include <vector>

#include "engine/scene/object.h"

namespace torvi {

/// The one hand-over point from other threads to the main thread. It runs what was queued once a frame, in order.
class Loom : public engine::Component {
public:
    struct DelayedQueueItem {
        float time;
        engine::Callback<> action;
    };

    /// Made on first use, which must be on the main thread. Empty while the queue is disabled.
    static engine::Ref<Loom> Current();
    /// Asking for `Current` is all the set-up there is.
    void Init() {}

    /// Without a delay it may be called from any thread once the queue exists; with one, in seconds of game time, only
    /// from the main thread. An action that fails is logged, and the others still run.
    static void QueueOnMainThread(engine::Callback<> action, float time = 0);

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

    std::vector<engine::Callback<>> _currentActions;
    std::vector<DelayedQueueItem> _currentDelayed;
};

}  // namespace torvi

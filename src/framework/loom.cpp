/*
 * Holds actions that are to run on the main thread and runs them from the component's frame
 * handler. Both queues live in shared state outside the component, so they outlast it. Immediate
 * actions are guarded by a mutex, while delayed ones have no lock and belong to the main thread.
 */
#include "framework/loom.h"

#include <mutex>

#include "engine/scene/scene.h"

namespace torvi {
namespace {

/// Apart from the component, since other threads must not touch anything that the scene can destroy.
struct Queues {
    engine::Ref<Loom> _current;
    // Stays true after the component is disabled, so `Current` then gives an empty `Ref` instead
    // of making a second object.
    bool initialized = false;

    std::mutex actionsMutex;
    std::vector<engine::Callback<>> _actions;
    std::vector<Loom::DelayedQueueItem> _delayed;  // main thread only
};

Queues& State() {
    return engine::Shared<Queues>();
}

}  // namespace

engine::Ref<Loom> Loom::Current() {
    if (!State().initialized) engine::Object::Create("Loom")->Add<Loom>()->Owner().KeepAcrossScenes();
    return State()._current;
}

void Loom::QueueOnMainThread(engine::Callback<> action, float time) {
    Queues& queues = State();
    if (!queues.initialized) Current();
    if (time != 0) {
        // Stored as a point in game time: queued at 10 with a delay of 2.5, it is due in the first
        // frame at 12.5 or later.
        queues._delayed.push_back({engine::Time().Game() + time, std::move(action)});
        return;
    }
    const std::lock_guard lock(queues.actionsMutex);
    queues._actions.push_back(std::move(action));
}

void Loom::OnEnable() {
    State()._current = this;
    if (!State().initialized) State().initialized = true;
}

void Loom::OnDisable() {
    // Another instance may have been enabled meanwhile, and its registration must stay.
    if (State()._current == this) State()._current = nullptr;
}

void Loom::OnFrame() {
    Queues& queues = State();
    {
        const std::lock_guard lock(queues.actionsMutex);
        // Swapping keeps the lock short and lets an action queue another without a deadlock; that
        // one runs in the next frame.
        _currentActions.swap(queues._actions);
    }
    for (const engine::Callback<>& action : _currentActions) Guarded(action);
    _currentActions.clear();

    const auto isDue = [now = engine::Time().Game()](const DelayedQueueItem& item) { return item.time <= now; };
    std::ranges::copy_if(queues._delayed, std::back_inserter(_currentDelayed), isDue);
    // Removed before they run, since an action may add to `_delayed`. Those due together run in
    // the order they were queued, not by due time.
    std::erase_if(queues._delayed, isDue);
    for (const DelayedQueueItem& item : _currentDelayed) Guarded(item.action);
    _currentDelayed.clear();
}

}  // namespace torvi

/*
 * Calls one callback per owner on each Run. Register and UnRegister only queue changes to the
 * active list, and Run applies additions, then removals, before it goes through the callbacks.
 */
#include "framework/helpers/frame_manager.h"

#include <vector>

#include "engine/core/ordered_map.h"
#include "engine/core/shared.h"

namespace torvi {
namespace {

struct RegisterData {
    const void* owner;
    engine::Callback<> callback;
};

struct Schedule {
    engine::OrderedMap<const void*, FrameItem> frameList;
    std::vector<RegisterData> addList;
    std::vector<const void*> removeList;
};

}  // namespace

void FrameManager::Register(const void* owner, engine::Callback<> callback) {
    Schedule& schedule = engine::Shared<Schedule>();
    if (!schedule.frameList.Contains(owner)) schedule.addList.push_back({owner, std::move(callback)});
}

void FrameManager::UnRegister(const void* owner) {
    Schedule& schedule = engine::Shared<Schedule>();
    std::erase_if(schedule.addList, [owner](const RegisterData& pending) { return pending.owner == owner; });
    // Not removed here, because a callback may unregister while Run walks the list. An owner
    // dropped that way can still be called once more in the same Run.
    if (schedule.frameList.Contains(owner)) schedule.removeList.push_back(owner);
}

void FrameManager::Run() {
    Schedule& schedule = engine::Shared<Schedule>();
    for (const RegisterData& pending : std::exchange(schedule.addList, {})) {
        // An owner queued twice is added once, with its first callback.
        if (!schedule.frameList.Contains(pending.owner)) schedule.frameList.Add(pending.owner, {pending.callback});
    }
    for (const void* owner : std::exchange(schedule.removeList, {})) schedule.frameList.Remove(owner);
    for (const auto& [owner, item] : schedule.frameList) item.FrameUpdate();
}

}  // namespace torvi

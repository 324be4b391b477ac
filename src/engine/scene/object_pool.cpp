/*
 * Keeps an entry for each copy it made, idle or in use, and hands an idle one out again when its
 * original matches.
 */
#include "engine/scene/object_pool.h"

#include <algorithm>

#include "engine/scene/scene_graph.h"

namespace engine {

Ref<Object> ObjectPool::Spawn(const Ref<Object>& original, const Ref<Object>& parent) {
    // Others may have destroyed copies since the last call.
    std::erase_if(entries_, [](const Entry& entry) { return !entry.copy; });
    const auto spare =
        std::ranges::find_if(entries_, [&](const Entry& entry) { return entry.idle && entry.original == original; });

    Ref<Object> copy;
    if (spare == entries_.end()) {
        copy = Instantiate(original, parent);
        entries_.push_back({original, copy, false});
    } else {
        spare->idle = false;
        copy = spare->copy;
        copy->SetParent(parent, Keep::LocalPose);
        // Only the local pose is reset; component fields keep what the last use left. `SetActive`
        // comes after, so waking hooks see the new pose.
        copy->SetLocalPosition(original->LocalPosition());
        copy->SetLocalRotation(original->LocalRotation());
        copy->SetLocalScale(original->LocalScale());
    }
    copy->SetActive(true);
    return copy;
}

void ObjectPool::TakeBack(const Ref<Object>& copy) {
    if (!copy) return;
    const auto entry = std::ranges::find(entries_, copy, &Entry::copy);
    if (entry == entries_.end()) return copy->DestroyNow();
    entry->idle = true;
    // At the top of the scene it no longer dies with its former parent.
    copy->SetParent(nullptr, Keep::LocalPose);
    copy->SetActive(false);
}

}  // namespace engine

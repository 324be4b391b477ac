#pragma once

#include <vector>

#include "engine/scene/object.h"

namespace engine {

/// Reuses copies of templates in place of destroying them and making new ones.
class ObjectPool {
public:
    /// An active copy of `original` under `parent`, with the original's local pose.
    Ref<Object> Spawn(const Ref<Object>& original, const Ref<Object>& parent);
    /// Deactivates a copy and takes it out of its parent. An object that the pool did not make is destroyed.
    void TakeBack(const Ref<Object>& copy);

private:
    struct Entry {
        Ref<Object> original;
        Ref<Object> copy;
        bool idle;
    };

    std::vector<Entry> entries_;
};

}  // namespace engine

#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/ref.h"

namespace engine {

/// The running components of one class, in the order in which they were enabled. They add themselves in `OnEnable`
/// and remove themselves in `OnDisable`; both are safe during a walk.
template <class T>
class ActiveSet {
public:
    void Add(T* member) {
        if (walks_ == 0 && members_.size() == members_.capacity()) Compact();
        members_.emplace_back(member);
    }

    void Remove(const T* member) {
        const auto found = std::find(members_.rbegin(), members_.rend(), member);
        if (found != members_.rend()) *found = nullptr;
    }

    /// Calls `visit(member)` for each, as a boundary. Those added meanwhile wait for the next walk.
    template <class Visitor>
    void ForEach(Visitor&& visit) {
        if (walks_++ == 0) Compact();
        for (std::size_t i = 0, count = members_.size(); i < count; ++i) {
            if (T* member = members_[i].Get()) member->Guarded([&] { visit(*member); });
        }
        --walks_;
    }

private:
    void Compact() {
        std::erase_if(members_, [](const Ref<T>& member) { return !member; });
    }

    std::vector<Ref<T>> members_;
    int walks_ = 0;
};

}  // namespace engine

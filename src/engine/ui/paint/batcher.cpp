/*
 * Groups rectangles into batches by walking back from the latest batch to the first one that the
 * new rectangle touches; members are linked by index in the order they were added.
 */
#include "engine/ui/paint/batcher.h"

#include "engine/ui/geometry.h"

namespace engine {

void Batcher::Clear() {
    batches_.clear();
    members_.clear();
}

void Batcher::Add(const Kind& kind, const Rect& extent) {
    const int member = static_cast<int>(members_.size());
    members_.push_back({extent});

    // The earliest possible batch leaves the most room for what is drawn over this.
    Batch* home = nullptr;
    for (auto batch = batches_.rbegin(); batch != batches_.rend(); ++batch) {
        // The kind is compared before the overlap, since a touched batch can still take the new
        // member, which is drawn last in it.
        if (batch->kind == kind) home = &*batch;
        if (Touches(*batch, extent)) break;
    }
    if (!home) return batches_.push_back({kind, extent, member, member});
    home->extent = Union(home->extent, extent);
    members_[std::exchange(home->last, member)].next = member;
}

bool Batcher::Touches(const Batch& batch, const Rect& extent) const {
    if (!Overlap(batch.extent, extent)) return false;
    // The batch's extent also covers gaps: with members at 0 to 10 and 90 to 100, something at 40
    // to 50 touches neither.
    for (int member = batch.first; member != kEnd; member = After(member)) {
        if (Overlap(members_[member].extent, extent)) return true;
    }
    return false;
}

}  // namespace engine

#pragma once

#include <span>
#include <vector>

#include "engine/core/maths.h"

namespace engine {

class Material;
class Texture;

/// Sorts things that are drawn in order into as few batches as give the same picture: each joins an earlier batch of
/// its kind, unless something drawn in between lies under it.
class Batcher {
public:
    /// What all the members of a batch have in common.
    struct Kind {
        const Texture* texture;
        const Material* material;
        int clip;
        bool depthTested;
        bool bleeds;

        bool operator==(const Kind&) const = default;
    };

    struct Batch {
        Kind kind;
        Rect extent;
        int first, last;  ///< its members, each of which leads to the next
    };

    static constexpr int kEnd = -1;

    void Clear();
    /// Members are numbered from 0 in the order of these calls.
    void Add(const Kind& kind, const Rect& extent);

    std::span<const Batch> Batches() const { return batches_; }
    int After(int member) const { return members_[member].next; }

private:
    struct Member {
        Rect extent;
        int next = kEnd;
    };

    bool Touches(const Batch& batch, const Rect& extent) const;

    std::vector<Batch> batches_;
    std::vector<Member> members_;
};

}  // namespace engine

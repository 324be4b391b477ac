#pragma once

#include <memory>
#include <vector>

#include "engine/animation/animation_clip.h"

namespace engine {

/// Poses a tree of objects from clips. A property that one clip has moved goes back to its rest value under a clip
/// that leaves it alone. Tracks whose object does not exist are skipped.
class PoseMixer {
public:
    explicit PoseMixer(Ref<Object> root = nullptr) : root_(std::move(root)) {}

    /// A clip at a time in seconds. No clip stands for the rest pose.
    struct Sample {
        const std::shared_ptr<AnimationClip>& clip;
        float time;
    };

    bool HasRoot() const { return static_cast<bool>(root_); }
    void Show(Sample sample);
    /// `share` 0 shows `from`, 1 shows `to`.
    void Blend(Sample from, Sample to, float share);

private:
    /// One property of one object.
    struct Channel {
        Ref<Object> object;
        AnimationTrack::Property property;
        std::string operation;
        Vec4 rest;
        std::array<Vec4, 2> values{};
    };

    struct Binding {
        std::shared_ptr<AnimationClip> clip;
        /// The channel of each track, or -1.
        std::vector<int> channels;
    };

    const Binding* Bind(const std::shared_ptr<AnimationClip>& clip);
    int ChannelFor(const AnimationTrack& track);
    void Evaluate(Sample sample, int slot);
    static void Write(const Channel& channel, Vec4 value);

    Ref<Object> root_;
    std::vector<Channel> channels_;
    std::vector<Binding> bindings_;
};

}  // namespace engine

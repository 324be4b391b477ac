/*
 * Works in two steps: clips are evaluated into channels, and the channels are then written to the
 * objects. `Show` uses value slot 0 alone, while `Blend` fills both slots and mixes them. A clip
 * is bound on first use, which resolves its tracks to channels that it shares with other clips
 * moving the same property.
 */
#include "engine/animation/pose_mixer.h"

namespace engine {

using Property = AnimationTrack::Property;

void PoseMixer::Show(Sample sample) {
    Evaluate(sample, 0);
    for (const Channel& channel : channels_) Write(channel, channel.values[0]);
}

void PoseMixer::Blend(Sample from, Sample to, float share) {
    Evaluate(from, 0);
    // Binding `to` may add channels after slot 0 was filled. They start with the rest value in
    // both slots, so `from` counts as being at rest there.
    Evaluate(to, 1);
    for (const Channel& channel : channels_) {
        const auto& [a, b] = channel.values;
        Write(channel, channel.property == Property::Rotation ? MixRotations(a, b, share) : Lerp(a, b, share));
    }
}

const PoseMixer::Binding* PoseMixer::Bind(const std::shared_ptr<AnimationClip>& clip) {
    if (!clip) return nullptr;
    const auto known = std::ranges::find(bindings_, clip, &Binding::clip);
    if (known != bindings_.end()) return &*known;

    Binding& binding = bindings_.emplace_back(Binding{clip, {}});
    for (const AnimationTrack& track : clip->Tracks()) binding.channels.push_back(ChannelFor(track));
    // The pointer holds only until `Bind` adds another clip, since the list may then move.
    return &binding;
}

int PoseMixer::ChannelFor(const AnimationTrack& track) {
    const Ref<Object> object = root_->Find(track.path);
    if (!object) return -1;
    // Angles join the rotation channel, so they are mixed and written as quaternions.
    const Property property = track.property == Property::Angles ? Property::Rotation : track.property;
    const auto known = std::ranges::find_if(channels_, [&](const Channel& channel) {
        return channel.object == object && channel.property == property && channel.operation == track.operation;
    });
    if (known != channels_.end()) return static_cast<int>(known - channels_.begin());

    // Rest is what the object shows when its channel is created, before this mixer first writes
    // it. A call has no such state, so its track's first value serves.
    const Vec4 rest = property == Property::Position   ? Vec4(object->LocalPosition(), 0)
                      : property == Property::Rotation ? ToVec4(object->LocalRotation())
                      : property == Property::Scale    ? Vec4(object->LocalScale(), 0)
                                                       : track.values.front();
    channels_.push_back({object, property, track.operation, rest, {rest, rest}});
    return static_cast<int>(channels_.size()) - 1;
}

void PoseMixer::Evaluate(Sample sample, int slot) {
    const Binding* binding = Bind(sample.clip);
    // This follows `Bind` so that new channels are covered too, and precedes the tracks, which
    // overwrite only what the clip moves.
    for (Channel& channel : channels_) channel.values[slot] = channel.rest;
    if (!binding) return;
    const std::span<const AnimationTrack> tracks = sample.clip->Tracks();
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        if (binding->channels[i] >= 0) channels_[binding->channels[i]].values[slot] = tracks[i].Evaluate(sample.time);
    }
}

void PoseMixer::Write(const Channel& channel, Vec4 value) {
    Object* object = channel.object.Get();
    if (!object) return;
    switch (channel.property) {
        case Property::Position: return object->SetLocalPosition(Vec3(value));
        case Property::Rotation:
        case Property::Angles: return object->SetLocalRotation(Quat(value.w, value.x, value.y, value.z));
        case Property::Scale: return object->SetLocalScale(Vec3(value));
        case Property::Call: object->Send(channel.operation, {.value = static_cast<double>(value.x)});
    }
}

}  // namespace engine

#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/scene/object.h"

namespace engine {

class AnimationClip;
class Model;

/// A call by name that a clip makes on the animator's object as it passes a time. The operation may take nothing, the
/// text, or the whole event. An event that nobody handles is harmless.
struct AnimationEvent {
    static void Describe(Schema<AnimationEvent>& schema);

    /// In seconds.
    float time = 0;
    std::string functionName{};
    std::string stringParameter{};
    int intParameter = 0;
    Ref<Object> objectParameter{};
    /// Set in the copy that a handler receives.
    std::shared_ptr<const AnimationClip> clip{};
};

/// The keys of one property of one object.
struct AnimationTrack {
    /// `Angles` is a rotation keyed in degrees, which can make whole turns; `Call` hands a number to an operation.
    enum class Property { Position, Rotation, Angles, Scale, Call };

    /// Holds the end values outside the keys. A rotation comes as a quaternion's x, y, z and w, also for `Angles`.
    Vec4 Evaluate(float time) const;

    /// From the animated root; "." is the root itself.
    std::string path = ".";
    Property property = Property::Position;
    std::string operation{};
    /// Eases in and out of every key in place of going straight.
    bool smooth = false;
    std::vector<float> times{};
    std::vector<Vec4> values{};
};

/// Keyed motion for a tree of objects, with events. All its users share it, so a change to its events lasts the run.
class AnimationClip : public Asset {
public:
    static constexpr std::string_view kExtensions[] = {".clip.json"};

    explicit AnimationClip(const AssetFile& file);
    AnimationClip(std::string name, const Json& description);
    AnimationClip(std::string name, bool loops, std::vector<AnimationTrack> tracks);

    /// The clips of a model, made once in a run.
    static const std::vector<std::shared_ptr<AnimationClip>>& OfModel(const Model& model);

    /// In seconds; never 0.
    float Length() const { return length_; }
    bool Loops() const { return loops_; }
    std::span<const AnimationTrack> Tracks() const { return tracks_; }

    /// By time, and in the order of adding among equal times.
    const std::vector<AnimationEvent>& Events() const { return events_; }
    void SetEvents(std::vector<AnimationEvent> events);
    void AddEvent(AnimationEvent event);

private:
    void MeasureLength();

    float length_ = 0;
    bool loops_ = false;
    std::vector<AnimationTrack> tracks_;
    std::vector<AnimationEvent> events_;
};

/// Blends two rotations, given as in a track, along the shorter way.
Vec4 MixRotations(Vec4 from, Vec4 to, float share);

inline Vec4 ToVec4(Quat rotation) {
    return {rotation.x, rotation.y, rotation.z, rotation.w};
}

}  // namespace engine

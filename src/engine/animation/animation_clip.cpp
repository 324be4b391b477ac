/*
 * Reads animation clips from JSON and works out a track's value at a given time. A description is
 * first read into ClipFile, then each list of keys becomes a track through ReadTrack, which checks
 * what Evaluate and MeasureLength rely on: at least one key, and times in order. Events are kept
 * sorted by time, whether they are set together or added singly.
 */
#include "engine/animation/animation_clip.h"

#include "engine/core/text.h"
#include "engine/scene/schema.h"

namespace engine {
namespace {

using Property = AnimationTrack::Property;

/// The tracks of one object as a file writes them. Each list of keys is `[[time, value], ...]`.
struct ObjectKeys {
    static void Describe(Schema<ObjectKeys>& schema) {
        schema.Optional("path", &ObjectKeys::path)
            .Optional("smooth", &ObjectKeys::smooth)
            .Optional("position", &ObjectKeys::position)
            .Optional("rotation", &ObjectKeys::rotation)
            .Optional("scale", &ObjectKeys::scale)
            .Optional("calls", &ObjectKeys::calls);
    }

    std::string path = ".";
    bool smooth = false;
    // Kept as raw JSON because a key's value may be a number or a vector, and because an unset
    // list must be told from a set one.
    Json position, rotation, scale;
    std::map<std::string, Json> calls;
};

struct ClipFile {
    static void Describe(Schema<ClipFile>& schema) {
        schema.Optional("length", &ClipFile::length)
            .Optional("loop", &ClipFile::loop)
            .Optional("tracks", &ClipFile::tracks)
            .Optional("events", &ClipFile::events);
    }

    float length = 0;
    bool loop = false;
    std::vector<ObjectKeys> tracks;
    std::vector<AnimationEvent> events;
};

Vec4 ReadKeyValue(const Json& json, Property property) {
    // A single number is a turn about z for angles, so 90 gives (0, 0, 90); otherwise it fills all
    // components, so a scale of 2 is uniform.
    if (json.IsNumber()) return property == Property::Angles ? Vec4(0, 0, json.AsFloat(), 0) : Vec4(json.AsFloat());
    Vec3 value(property == Property::Scale ? 1 : 0);
    ReadValue(value, json);
    return {value, 0};
}

AnimationTrack ReadTrack(const ObjectKeys& object, Property property, const Json& keys, std::string operation = {}) {
    AnimationTrack track{object.path, property, std::move(operation), object.smooth};
    for (const Json& key : keys) {
        track.times.push_back(key[0].AsFloat());
        track.values.push_back(ReadKeyValue(key[1], property));
    }
    // Equal times pass the check: two keys at one time make the value jump there.
    if (track.times.empty() || !std::ranges::is_sorted(track.times)) {
        throw Error("the track of \"{}\" needs keys in rising order of time", Excerpt(object.path));
    }
    return track;
}

}  // namespace

void AnimationEvent::Describe(Schema<AnimationEvent>& schema) {
    schema.Required("time", &AnimationEvent::time)
        .Required("call", &AnimationEvent::functionName)
        .Optional("text", &AnimationEvent::stringParameter)
        .Optional("int", &AnimationEvent::intParameter);
}

Vec4 MixRotations(Vec4 from, Vec4 to, float share) {
    // A quaternion and its negative are the same rotation, so a negative dot product flips the
    // target to take the shorter way. The sum is no longer of unit length and has to be
    // normalized.
    return glm::normalize(from + ((glm::dot(from, to) < 0 ? -to : to) - from) * share);
}

Vec4 AnimationTrack::Evaluate(float time) const {
    // The index of the first key later than the time. With keys at 0, 1 and 3, a time of 2 gives
    // index 2 and a share of (2 - 1) / (3 - 1) = 0.5.
    const std::size_t after = std::ranges::upper_bound(times, time) - times.begin();
    Vec4 value = values[after > 0 ? after - 1 : 0];
    // Before the first key and from the last one on, the nearest key's value holds. In between,
    // the later key's time is strictly greater, so the division below is never by zero, even with
    // equal key times.
    if (after > 0 && after < times.size()) {
        float share = (time - times[after - 1]) / (times[after] - times[after - 1]);
        if (smooth) share = SmoothStep(share);
        value = property == Property::Rotation ? MixRotations(value, values[after], share)
                                               : Lerp(value, values[after], share);
    }
    // Angles are mixed as angles and converted afterwards, so keys of 0 and 360 make a full turn,
    // which mixed quaternions would lose.
    return property == Property::Angles ? ToVec4(FromEuler(Vec3(value))) : value;
}

AnimationClip::AnimationClip(const AssetFile& file) : AnimationClip(file.path, Json::Parse(file.bytes)) {}

AnimationClip::AnimationClip(std::string name, const Json& description) : Asset(std::move(name)) {
    ClipFile file;
    ReadValue(file, description);
    for (const ObjectKeys& object : file.tracks) {
        for (const auto& [property, keys] :
             {std::pair(Property::Position, &object.position), std::pair(Property::Angles, &object.rotation),
              std::pair(Property::Scale, &object.scale)}) {
            // An unset list makes no track, whereas a set list without keys makes ReadTrack throw.
            if (!keys->IsUnset()) tracks_.push_back(ReadTrack(object, property, *keys));
        }
        for (const auto& [call, keys] : object.calls) tracks_.push_back(ReadTrack(object, Property::Call, keys, call));
    }
    loops_ = file.loop;
    length_ = file.length;
    // A positive length in the file stands, even if it is shorter than the last key's time.
    if (length_ <= 0) MeasureLength();
    SetEvents(std::move(file.events));
}

// These tracks skip ReadTrack's checks, so the caller must supply at least one key in each and
// times in rising order.
AnimationClip::AnimationClip(std::string name, bool loops, std::vector<AnimationTrack> tracks)
    : Asset(std::move(name)), loops_(loops), tracks_(std::move(tracks)) {
    MeasureLength();
}

void AnimationClip::MeasureLength() {
    for (const AnimationTrack& track : tracks_) length_ = std::max(length_, track.times.back());
    // Without tracks, or with all keys at 0, the clip gets a length of 1. Events don't count
    // towards it.
    if (length_ <= 0) length_ = 1;
}

void AnimationClip::SetEvents(std::vector<AnimationEvent> events) {
    events_ = std::move(events);
    // The stable sort keeps events of the same time in the order they were given.
    std::ranges::stable_sort(events_, {}, &AnimationEvent::time);
}

void AnimationClip::AddEvent(AnimationEvent event) {
    // The new event goes behind those of the same time, in line with the order that SetEvents
    // keeps.
    events_.insert(std::ranges::upper_bound(events_, event.time, {}, &AnimationEvent::time), std::move(event));
}

}  // namespace engine

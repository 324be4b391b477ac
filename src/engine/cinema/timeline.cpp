/*
 * Reads timelines from JSON and checks them before a player relies on them. Clips are read first,
 * then each track checks their order and their fit with its kind. Duration and outputs are worked
 * out from the tracks on every call, so they follow changes made to a copy.
 */
#include "engine/cinema/timeline.h"

#include "engine/animation/animation_clip.h"
#include "engine/core/text.h"
#include "engine/scene/schema.h"

namespace engine {

void Timeline::Clip::Read(const Json& json, Object*) {
    for (const std::string& key : json.Keys()) {
        const Json& value = json[key];
        if (key == "start") {
            start = value.AsDouble();
        } else if (key == "duration") {
            duration = value.AsDouble();
        } else if (key != "clip") {
            // Any other key is taken as the name of a custom clip class, and its value holds the
            // fields.
            asset = Shared<PlayableAssets>().Create(key, value);
        } else if (value.IsString()) {
            ReadValue(animation, value);
        } else {
            animation = std::make_shared<AnimationClip>("Clip", value);
        }
    }
    // This waits until all keys are read. A clip with neither an animation nor a duration keeps 0
    // and is refused below.
    if (animation && !json.Has("duration")) duration = animation->Length();
    if (start < 0 || duration <= 0) throw Error("a clip needs a start of 0 or more and a duration above 0");
}

void TimelineOffset::Describe(Schema<TimelineOffset>& schema) {
    schema.Optional("position", &TimelineOffset::position).Optional("eulerAngles", &TimelineOffset::eulerAngles);
}

void Timeline::Track::Describe(Schema<Track>& schema) {
    schema.Required("name", &Track::name)
        .Required("kind", &Track::kind)
        .Optional("target", &Track::target)
        .Optional("offset", &Track::offset)
        .Optional("clips", &Track::clips)
        .Check(&Track::CheckClips);
}

void Timeline::Track::CheckClips() const {
    // The player finds clips by binary search over their starts, which needs this order. Overlaps
    // and equal starts pass.
    if (!std::ranges::is_sorted(clips, {}, &Clip::start))
        throw Error("the clips of \"{}\" are out of order", Excerpt(name));
    for (const Clip& clip : clips) {
        // Each side must match its kind exactly, so an activation clip may carry neither an
        // animation nor an asset.
        if ((kind == Kind::Animation) != (clip.animation != nullptr) ||
            (kind == Kind::Playable) != (clip.asset != nullptr)) {
            throw Error("\"{}\" holds a clip of another kind of track", Excerpt(name));
        }
    }
}

Timeline::Timeline(const AssetFile& file) : Asset(file.path) {
    ReadValue(tracks, Json::Parse(file.bytes)["tracks"]);
}

double Timeline::Duration() const {
    double end = 0;
    for (const Track& track : tracks) {
        // The clip that starts last need not end last: 0 to 10 followed by 2 to 5 ends at 10.
        for (const Clip& clip : track.clips) end = std::max(end, clip.start + clip.duration);
    }
    return end;
}

std::vector<Timeline::Output> Timeline::Outputs() const {
    std::vector<Output> outputs;
    for (const Track& track : tracks) outputs.push_back({track.name, static_cast<int>(outputs.size())});
    return outputs;
}

}  // namespace engine

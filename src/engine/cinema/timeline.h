#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/scene/class_factory.h"
#include "engine/scene/fields.h"

namespace engine {

class AnimationClip;
class TimelinePlayer;

/// The code of one custom clip for the length of one play. Each call is a boundary, and may stop the player.
class PlayableBehaviour {
public:
    virtual ~PlayableBehaviour() = default;

    virtual void OnGraphStart() {}
    virtual void OnGraphStop() {}
    /// The last call. The player is already idle.
    virtual void OnPlayableDestroy() {}
    /// As the time enters and leaves the clip.
    virtual void OnBehaviourPlay() {}
    virtual void OnBehaviourPause() {}
    /// One after the other, in every frame inside the clip.
    virtual void PrepareFrame() {}
    virtual void ProcessFrame() {}
};

/// What a custom clip holds. A timeline sets its fields through the subclass's `Describe`.
class PlayableAsset {
public:
    virtual ~PlayableAsset() = default;

    /// The behaviour may keep the address of this asset, which outlives it.
    virtual std::unique_ptr<PlayableBehaviour> CreatePlayable(TimelinePlayer& player) = 0;
};

/// The classes of custom clip that timelines can name: `Shared<PlayableAssets>().Add<T>()` beside the components.
using PlayableAssets = ClassFactory<PlayableAsset>;

/// The place in the world that the motion of an animation track's object is relative to. It stands outside `Timeline`,
/// which holds it in an optional: some compilers cannot default-construct a nested class before its outer one is whole.
struct TimelineOffset {
    static void Describe(Schema<TimelineOffset>& schema);

    Vec3 position{0};
    Vec3 eulerAngles{0};
};

/// Tracks of clips on one line of time, for a `TimelinePlayer`. It can be copied, to be changed in private.
/// docs/cinema.md describes the file.
class Timeline : public Asset {
public:
    static constexpr std::string_view kExtensions[] = {".timeline.json"};

    struct Clip {
        void Read(const Json& json, Object* owner);
        bool Covers(double time) const { return time >= start && time < start + duration; }

        double start = 0;
        double duration = 0;
        /// On an animation track.
        std::shared_ptr<AnimationClip> animation;
        /// On a playable track.
        std::shared_ptr<PlayableAsset> asset;
    };

    using Offset = TimelineOffset;

    struct Track {
        /// It switches its object on during its clips, poses it, or runs custom clips.
        enum class Kind { Activation, Animation, Playable };

        static void Describe(Schema<Track>& schema);
        void CheckClips() const;

        friend std::array<EnumName<Kind>, 3> EnumNames(Kind) {
            return {{{"Activation", Kind::Activation}, {"Animation", Kind::Animation}, {"Playable", Kind::Playable}}};
        }

        std::string name;
        Kind kind = Kind::Animation;
        /// The path from the player's object to what it drives while nothing else is bound.
        std::string target;
        std::optional<Offset> offset;
        /// In the order of their starts.
        std::vector<Clip> clips;
    };

    /// A track as something to bind. Several may have one name.
    struct Output {
        std::string streamName;
        int track = 0;
    };

    explicit Timeline(const AssetFile& file);

    /// Where its last clip ends.
    double Duration() const;
    std::vector<Output> Outputs() const;

    std::vector<Track> tracks;
};

}  // namespace engine

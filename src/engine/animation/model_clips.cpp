/*
 * Converts a model's clips into shared `AnimationClip` objects the first time its path is asked
 * for, and answers later calls from a shared map.
 */
#include <map>

#include "engine/animation/animation_clip.h"
#include "engine/assets/model.h"
#include "engine/core/shared.h"

namespace engine {
namespace {

/// By model path, so that edited events outlast the unloading of a model.
struct ModelClips {
    std::map<std::string, std::vector<std::shared_ptr<AnimationClip>>> byPath;
};

AnimationTrack::Property PropertyOf(const ModelTrack& track) {
    using enum AnimationTrack::Property;
    if (track.property == ModelTrack::Property::Position) return Position;
    // Whatever is neither position nor rotation becomes `Scale`.
    return track.property == ModelTrack::Property::Rotation ? Rotation : Scale;
}

}  // namespace

const std::vector<std::shared_ptr<AnimationClip>>& AnimationClip::OfModel(const Model& model) {
    // `try_emplace` searches and inserts in one step. Map entries do not move when others are
    // added, so a returned reference outlasts later calls for other paths.
    const auto [entry, isNew] = Shared<ModelClips>().byPath.try_emplace(model.Path());
    if (!isNew) return entry->second;

    for (const ModelClip& clip : model.Clips()) {
        std::vector<AnimationTrack> tracks;
        for (const ModelTrack& track : clip.tracks) {
            // `track.node` indexes the model's flattened node list.
            tracks.push_back({.path = model.Nodes().at(track.node).path,
                              .property = PropertyOf(track),
                              .times = track.times,
                              .values = track.values});
        }
        entry->second.push_back(std::make_shared<AnimationClip>(clip.name, clip.loop, std::move(tracks)));
    }
    return entry->second;
}

}  // namespace engine

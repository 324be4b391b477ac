#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/scene/object.h"

namespace engine {
class Timeline;
}

namespace torvi {

struct BattleCommand;
class TimeLineEntity;

/// Plays the cinematics of special moves. It keeps one entity for each `TimelineRes` and a private copy of the timeline
/// of each `AnimId`, both from "Timelines/".
class FeatureActionController : public engine::Component {
public:
    /// The one in the scene, or else a new one.
    static engine::Ref<FeatureActionController> Instance();

    using featureCameraPlayFinished = engine::Callback<>;

    /// Plays the command's cinematic around the fighter `main`. `initFunc` runs only when there is an entity;
    /// `finishedFunc` always runs, at once when there is nothing to play.
    void play(const std::shared_ptr<BattleCommand>& bc, const engine::Ref<engine::Object>& virtualCamera,
              const engine::Ref<engine::Object>& main, const engine::Callback<>& initFunc,
              const featureCameraPlayFinished& finishedFunc);

    /// Both destroy what is kept under the name and leave its entry.
    void removeEntity(const std::string& timeLineRes);
    void removePlayableAsset(const std::string& playableAssetName);
    /// Forgets everything and clears the solo camera, at the end of a battle.
    void dispose();

    std::map<std::string, engine::Ref<TimeLineEntity>> timelineDic;
    std::map<std::string, std::shared_ptr<engine::Timeline>> playableAssetDic;
    featureCameraPlayFinished m_featureCameraPlayFinished;

private:
    engine::Ref<TimeLineEntity> EntityFor(const std::string& timeLineRes);
    std::shared_ptr<engine::Timeline> AssetFor(const std::string& animId);
};

}  // namespace torvi

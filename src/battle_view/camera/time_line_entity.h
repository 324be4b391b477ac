#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/cinema/timeline.h"

namespace torvi {

/// The root of a cinematic. It carries the camera's track to the fighter, plays the timeline and reports its end.
class TimeLineEntity : public engine::Component {
public:
    /// The first track of this name drives the camera. Every animation track of this name is carried to the fighter.
    static constexpr std::string_view kCameraTrack = "TransitionSchedulingTrack";

    static void Describe(engine::Schema<TimeLineEntity>& schema);
    /// The first active object of that name among `go` and its descendants, or none.
    static engine::Ref<engine::Object> getChildObj(const engine::Ref<engine::Object>& go, std::string_view objName);

    /// Sets the timeline to play, from its start.
    void initialized(std::shared_ptr<engine::Timeline> timeLineRes);
    void play(const engine::Ref<engine::Object>& virtualCamera, const engine::Ref<engine::Object>& go,
              engine::Callback<> callback);

    engine::Ref<engine::TimelinePlayer> playableDirector;
    std::map<std::string, engine::Timeline::Output, std::less<>> bindingDict;
    engine::Callback<> callBack;
    bool isPlay = false;

private:
    // Late, so that the battle is back in the very frame in which the cinematic's own scenery goes.
    void OnLateFrame() override;
};

}  // namespace torvi

/*
 * Plays a timeline at a fighter's place. `initialized` must come first, since `play` requires a
 * timeline; `play` then binds the camera, moves the camera tracks to the fighter and starts the
 * player. From then on `OnLateFrame` compares the player's time with its duration and calls back
 * once.
 */
#include "battle_view/camera/time_line_entity.h"

#include "battle_view/visuals/find_node.h"
#include "engine/cinema/timeline_player.h"
#include "engine/scene/scene.h"

namespace torvi {

using engine::Object;
using engine::Ref;
using engine::Timeline;

void TimeLineEntity::Describe(engine::Schema<TimeLineEntity>& schema) {
    schema.Required("playableDirector", &TimeLineEntity::playableDirector);
}

Ref<Object> TimeLineEntity::getChildObj(const Ref<Object>& go, std::string_view objName) {
    return FindNode(*go, objName);
}

void TimeLineEntity::initialized(std::shared_ptr<Timeline> timeLineRes) {
    playableDirector->SetTimeline(std::move(timeLineRes));
    // `play` fills this with `emplace`, which never replaces an entry, so outputs of the previous
    // timeline would win over new ones of the same name.
    bindingDict.clear();
}

void TimeLineEntity::play(const Ref<Object>& virtualCamera, const Ref<Object>& go, engine::Callback<> callback) {
    Owner().SetPosition(engine::Vec3(0));
    callBack = std::move(callback);

    Timeline& timeline = engine::Require(playableDirector->GetTimeline(), "the cinematic's timeline");
    for (const Timeline::Output& output : timeline.Outputs()) bindingDict.emplace(output.streamName, output);
    if (const auto output = bindingDict.find(kCameraTrack); output != bindingDict.end()) {
        playableDirector->Bind(output->second, virtualCamera);
    }
    for (Timeline::Track& track : timeline.tracks) {
        if (track.name != kCameraTrack || track.kind != Timeline::Track::Kind::Animation) continue;
        Timeline::Offset& offset = track.offset ? *track.offset : track.offset.emplace();
        // Overwrites rather than adds, so replaying the same timeline does not drift. An offset of
        // (5, 1.5, 2) with the fighter at (10, 0, -3) becomes (10, 1.5, -3): the height stays as
        // written.
        offset.position = {go->Position().x, offset.position.y, go->Position().z};
        offset.eulerAngles.y = go->Euler().y;
    }

    // A player that rewound at its end would never be seen to have got there.
    playableDirector->hold = true;
    playableDirector->Play();
    isPlay = true;
}

void TimeLineEntity::OnLateFrame() {
    if (!isPlay || playableDirector->GetTime() < playableDirector->Duration()) return;
    engine::LogInfo("播放已经到结尾！！！");
    // Cleared before the call, so that a callback may start this entity again.
    isPlay = false;
    callBack.CallOnce();
}

}  // namespace torvi

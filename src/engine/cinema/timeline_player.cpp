/*
 * Builds a graph of lanes and custom clips for one play, evaluates it as time advances, and tears
 * it down at the end. The pointer `graph_` doubles as the identity of the current play. Handlers
 * may stop or restart the player, so the methods that call them hold their own copy of the pointer
 * and compare it with `graph_` before going on. The lanes are driven before the custom clips,
 * which therefore find the objects already posed for that moment.
 */
#include "engine/cinema/timeline_player.h"

#include "engine/animation/pose_mixer.h"
#include "engine/core/system.h"
#include "engine/scene/active_set.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

/// A track with the object that it drives.
struct Lane {
    // Points into the timeline that the graph keeps alive.
    const Timeline::Track& track;
    Ref<Object> object;
    PoseMixer mixer;
};

/// A custom clip with its behaviour.
struct Playable {
    const Timeline::Clip& clip;
    std::unique_ptr<PlayableBehaviour> behaviour;
    // The state at the last evaluation, so that entering and leaving are each reported once.
    bool inside = false;
};

// Between clips, and outside them all, the nearest earlier pose holds.
void Animate(Lane& lane, double time) {
    const std::optional<Timeline::Offset>& offset = lane.track.offset;
    // The offset is applied below to the local place, so that must start from zero. Otherwise a
    // clip that leaves the position alone would have the offset added again in every frame.
    if (offset) {
        lane.object->SetLocalPosition(Vec3(0));
        lane.object->SetLocalRotation(kNoRotation);
    }
    if (const std::vector<Timeline::Clip>& clips = lane.track.clips; !clips.empty()) {
        // Picks the last clip that has started, or the first one when none has. With starts at 1,
        // 4 and 6, time 5 picks the clip at 4, and time 0 picks the clip at 1, held at its
        // beginning.
        const Timeline::Clip& clip =
            std::ranges::upper_bound(clips.begin() + 1, clips.end(), time, {}, &Timeline::Clip::start)[-1];
        const auto seconds = static_cast<float>(std::clamp(time - clip.start, 0.0, clip.duration));
        lane.mixer.Show(
            {clip.animation, clip.animation->Loops() ? Repeat(seconds, clip.animation->Length()) : seconds});
    }
    if (offset && lane.object) {
        const Quat turn = FromEuler(offset->eulerAngles);
        lane.object->SetPosition(offset->position + turn * lane.object->LocalPosition());
        lane.object->SetRotation(turn * lane.object->LocalRotation());
    }
}

}  // namespace

/// What exists only for the length of one play.
struct TimelinePlayer::Graph {
    /// Keeps the tracks and clips alive when the player is given another timeline from inside a handler.
    std::shared_ptr<Timeline> timeline;
    std::vector<Lane> lanes;
    std::vector<Playable> playables;
    // The time of the latest evaluation. `Step` compares against it to leave a resting player's
    // objects alone.
    double shownTime = 0;
};

/// Steps the running players.
class TimelinePlayers : public System {
public:
    TimelinePlayers() : System(SystemOrder::Timelines) {}

    ActiveSet<TimelinePlayer> running;

private:
    void OnAnimate() override {
        running.ForEach([](TimelinePlayer& player) { player.Step(); });
    }
};

void TimelinePlayer::Describe(Schema<TimelinePlayer>& schema) {
    schema.Optional("timeline", &TimelinePlayer::timeline_).Optional("hold", &TimelinePlayer::hold);
}

void TimelinePlayer::OnEnable() {
    Shared<TimelinePlayers>().running.Add(this);
}

void TimelinePlayer::OnDisable() {
    Shared<TimelinePlayers>().running.Remove(this);
    Stop();
}

void TimelinePlayer::SetTimeline(std::shared_ptr<Timeline> timeline) {
    // Stopping comes first, so that the closing handlers still see the old timeline. Bindings go
    // by track index, which means nothing in another timeline.
    Stop();
    timeline_ = std::move(timeline);
    bindings_.clear();
}

Ref<Object> TimelinePlayer::Reference(const std::string& name) const {
    const auto found = references_.find(name);
    return found == references_.end() ? nullptr : found->second;
}

std::shared_ptr<TimelinePlayer::Graph> TimelinePlayer::BuildGraph() {
    auto graph = std::make_shared<Graph>();
    graph->timeline = timeline_;
    for (const Timeline::Output& output : timeline_->Outputs()) {
        const Timeline::Track& track = timeline_->tracks[output.track];
        Ref<Object> object = bindings_[output.track];
        // A bound object takes precedence over the path written in the track.
        if (!object && !track.target.empty()) object = fields::ResolvePath(track.target, &Owner());
        graph->lanes.push_back({track, object, PoseMixer(object)});
        for (const Timeline::Clip& clip : track.clips) {
            // The behaviours are created before `graph_` is set, so `IsPlaying` is still false
            // here.
            if (clip.asset) graph->playables.push_back({clip, clip.asset->CreatePlayable(*this)});
        }
    }
    return graph;
}

void TimelinePlayer::Play() {
    if (graph_ || !timeline_) return;
    const std::shared_ptr<Graph> graph = graph_ = BuildGraph();
    for (Playable& playable : graph->playables) {
        // Testing for null would not be enough: a handler may stop this play and start another,
        // which has its own graph.
        if (graph_ == graph) Guarded([&] { playable.behaviour->OnGraphStart(); });
    }
    if (graph_ == graph) Evaluate();
}

void TimelinePlayer::Stop() {
    time_ = 0;
    // Clearing `graph_` before any handler runs makes a nested `Stop` return early.
    const std::shared_ptr<Graph> graph = std::exchange(graph_, nullptr);
    if (!graph) return;
    for (Playable& playable : graph->playables) {
        if (playable.inside) Guarded([&] { playable.behaviour->OnBehaviourPause(); });
        Guarded([&] { playable.behaviour->OnGraphStop(); });
    }
    // A second loop, so that every behaviour has had its `OnGraphStop` before the first one is
    // destroyed.
    for (Playable& playable : graph->playables) Guarded([&] { playable.behaviour->OnPlayableDestroy(); });
}

void TimelinePlayer::Step() {
    const std::shared_ptr<Graph> graph = graph_;
    if (!graph) return;
    SetTime(time_ + Time().Delta());
    // A holding player lets go of its objects, which another timeline may be driving by now.
    if (time_ != graph->shownTime) Evaluate();
    // `SetTime` clamps to the duration, so the end is met exactly, and it is shown before the
    // stop. Clips exclude their own end: one that reaches the end of the timeline is left there,
    // and an activation track switches its object off.
    if (graph_ == graph && !hold && time_ >= Duration()) Stop();
}

void TimelinePlayer::Evaluate() {
    const std::shared_ptr<Graph> graph = graph_;
    const double time = graph->shownTime = time_;
    for (Lane& lane : graph->lanes) {
        if (!lane.object || graph_ != graph) continue;
        if (lane.track.kind == Timeline::Track::Kind::Animation) Animate(lane, time);
        if (lane.track.kind == Timeline::Track::Kind::Activation) {
            lane.object->SetActive(
                std::ranges::any_of(lane.track.clips, [&](auto& clip) { return clip.Covers(time); }));
        }
    }
    for (Playable& playable : graph->playables) {
        const auto notify = [&](void (PlayableBehaviour::*handler)()) {
            if (graph_ == graph) Guarded([&] { (*playable.behaviour.*handler)(); });
        };
        const bool inside = playable.clip.Covers(time);
        // The new state is stored before the handler is told, so a `Stop` from inside
        // `OnBehaviourPlay` still sends the matching pause, and one from inside `OnBehaviourPause`
        // sends no second pause.
        if (std::exchange(playable.inside, inside) != inside) {
            notify(inside ? &PlayableBehaviour::OnBehaviourPlay : &PlayableBehaviour::OnBehaviourPause);
        }
        if (!inside) continue;
        notify(&PlayableBehaviour::PrepareFrame);
        notify(&PlayableBehaviour::ProcessFrame);
    }
}

}  // namespace engine

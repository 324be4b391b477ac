#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/cinema/timeline.h"

namespace engine {

/// Plays a timeline in game time, after the animators. Whatever it drove stays as it was left.
class TimelinePlayer : public Component {
public:
    static void Describe(Schema<TimelinePlayer>& schema);

    const std::shared_ptr<Timeline>& GetTimeline() const { return timeline_; }
    /// Stops it and drops the bindings. Null takes the timeline away.
    void SetTimeline(std::shared_ptr<Timeline> timeline);

    /// Makes a track drive an object from the next `Play` on.
    void Bind(const Timeline::Output& output, const Ref<Object>& object) { bindings_[output.track] = object; }
    /// The objects that custom clips ask for by name. An unknown name gives none.
    void SetReference(const std::string& name, const Ref<Object>& object) { references_[name] = object; }
    Ref<Object> Reference(const std::string& name) const;

    /// Starts at the present time and shows that moment at once. Does nothing while it plays, or without a timeline.
    void Play();
    /// Tears the play down and rewinds. It is safe when idle, and from inside a custom clip's handlers.
    void Stop();
    /// Also while it holds.
    bool IsPlaying() const { return graph_ != nullptr; }

    double GetTime() const { return time_; }
    void SetTime(double seconds) { time_ = std::clamp(seconds, 0.0, Duration()); }
    double Duration() const { return timeline_ ? timeline_->Duration() : 0; }

    /// At the end it rests with its time equal to its duration, in place of stopping.
    bool hold = false;

private:
    friend class TimelinePlayers;

    struct Graph;

    void OnEnable() override;
    void OnDisable() override;
    void Step();
    std::shared_ptr<Graph> BuildGraph();
    void Evaluate();

    std::shared_ptr<Timeline> timeline_;
    std::map<int, Ref<Object>> bindings_;
    std::map<std::string, Ref<Object>> references_;
    std::shared_ptr<Graph> graph_;
    double time_ = 0;
};

}  // namespace engine

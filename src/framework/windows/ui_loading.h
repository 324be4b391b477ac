#pragma once

#include <string>

#include "engine/scene/object.h"

namespace engine {
class Label;
class Picture;
}  // namespace engine

namespace torvi {

class SlicedProgressBar;
class StringIDLabel;

/// The loading box: a spinner that turns in ticks of real time.
class UILoading : public engine::Component {
public:
    static void Describe(engine::Schema<UILoading>& schema);

    engine::Ref<engine::Picture> tex;
    /// Ticks a second.
    float speed = 1;
    /// Degrees a tick.
    float step = 0;

private:
    void OnFirstFrame() override;
    void OnFrame() override;
};

/// A loading box with an info line, a bar and, when there is a total, counters.
class LoadingProgress : public UILoading {
public:
    static void Describe(engine::Schema<LoadingProgress>& schema);

    void Init(const std::string& infoId);
    void Init(const std::string& infoId, int total);
    /// The count so far; without a total, the filled share of the bar.
    void SetValue(float value);

    engine::Ref<StringIDLabel> m_pobjInfo;
    engine::Ref<SlicedProgressBar> m_pobjProgress;
    engine::Ref<engine::Label> m_pobjNumCurrent;
    engine::Ref<engine::Label> m_pobjNumTotal;
    int Total = 0;

private:
    void Reset(const std::string& infoId, int total, bool showCounters);
};

}  // namespace torvi

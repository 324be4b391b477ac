#pragma once

#include <vector>

#include "engine/scene/object.h"

namespace engine {
class Panel;
class Sprite;
}  // namespace engine

namespace torvi {

/// Shows the children of a grid one after another, in real time, and then starts again.
class RollingDots : public engine::Component {
public:
    static void Describe(engine::Schema<RollingDots>& schema);

    void StartRoll();
    void StopRoll();

    float m_fInterval = 0.5f;

private:
    void OnFirstFrame() override;
    void OnFrame() override;
    void HideDots();

    std::vector<engine::Ref<engine::Object>> dots_;
    std::size_t index_ = 0;
    float lastStep_ = 0;
    bool rolling_ = false;
};

/// A bar that is cut to its value by the clipping panel above it, or scaled when there is none. The foreground's scale
/// is its full length, and it starts at the panel's origin.
class SlicedProgressBar : public engine::Component {
public:
    static void Describe(engine::Schema<SlicedProgressBar>& schema);

    float value = 0;
    engine::Ref<engine::Sprite> foreground;

private:
    void OnFirstFrame() override;
    void OnFrame() override;

    engine::Ref<engine::Panel> clip_;
    engine::Vec3 fullScale_{1};
};

}  // namespace torvi

#pragma once

#include "engine/scene/object.h"

namespace torvi {

/// While it is switched on, sends the mean frame rate of every two seconds as an analytics event.
class FrameRateReporter : public engine::Component {
public:
    bool isShowGameFPS = false;

private:
    void OnFrame() override;

    float elapsed_ = 0;
    int frames_ = 0;
};

}  // namespace torvi

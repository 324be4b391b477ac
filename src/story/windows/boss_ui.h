#pragma once

#include <memory>

#include "story/windows/story_window.h"

namespace engine {
class Label;
}

namespace torvi {

struct StageInfo;

/// Announces the special stage, and then starts its battle by itself.
class BossUI : public CountdownWindow {
public:
    static void Describe(engine::Schema<BossUI>& schema);

    /// Enters the fight after `time` + 1 seconds.
    void CountDownTime(int time) { StartCountdown(time, {this, &BossUI::enterFight}); }
    void enterFight();

    int timer = 5;
    engine::Ref<engine::Label> titleLabel, stageNameLabel;
    std::shared_ptr<StageInfo> _info;

private:
    void OnFirstFrame() override;
};

}  // namespace torvi

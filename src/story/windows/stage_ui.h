#pragma once

#include "story/windows/story_window.h"

namespace engine {
class Label;
}

namespace torvi {

class StageItem;

/// The stage track. It shows how far the story has come, and then starts the next battle by itself.
class StageUI : public CountdownWindow {
public:
    static constexpr int kSlotCount = 8;
    using Slots = engine::Callback<engine::Ref<StageItem>, engine::Ref<StageItem>>;

    static void Describe(engine::Schema<StageUI>& schema);

    /// Both act after `time` + 1 seconds.
    void CountDownTime(int time, engine::Callback<> act) { StartCountdown(time, std::move(act)); }
    void CountDownTime(int time, Slots act, engine::Ref<StageItem> tar, engine::Ref<StageItem> tarOld);

    void ShowStageList();
    /// Hands the mark of the current stage over. Either slot may be empty.
    static void AddTweenUp(const engine::Ref<StageItem>& target, const engine::Ref<StageItem>& old);
    /// Slides the slots out, and then enters the fight.
    void HideUI();
    void EnterFight();
    void OnRet();

    /// Empty, with a warning, when the track has no such slot.
    engine::Ref<StageItem> Slot(int index) const;

    engine::Ref<engine::Object> stagePar;
    int countTime = 4;
    engine::Ref<engine::Label> titleLabel;

private:
    void OnFirstFrame() override;
};

}  // namespace torvi

#pragma once

#include <memory>

#include "engine/scene/object.h"

namespace engine {
class Label;
class Picture;
class TweenPosition;
class Widget;
}  // namespace engine

namespace torvi {

struct StageInfo;

/// Won, next, still ahead, and not known yet.
enum class StageState { Done, Curr, Lock, Black };

/// One slot of the stage track.
class StageItem : public engine::Component {
public:
    static void Describe(engine::Schema<StageItem>& schema);

    /// Without a row the slot looks `Black`, whatever its state.
    void SetData(std::shared_ptr<StageInfo> info) { _info = std::move(info); }
    void SetState(StageState state) { _stageState = state; }
    void ShowItem();

    /// These change the state and show it.
    void SetCurrIs();
    void SetDoneIs();
    void PlayWhiteTween();
    /// Moves the slot up, or down for -1, by the step that marks the current stage.
    void Raise(int direction = 1);
    void SetTweenUp(const engine::Ref<engine::TweenPosition>& tween) { tweenUp = tween; }

    engine::Ref<engine::Picture> stageBg, monsterIcon;
    engine::Ref<engine::Widget> maskBg, lockIcon, blackLock, selectTex, selectWhiteTex;
    engine::Ref<engine::Label> stageName;
    engine::Ref<engine::Object> nameBg, finishSign;
    std::shared_ptr<StageInfo> _info;
    StageState _stageState = StageState::Lock;
    engine::Ref<engine::TweenPosition> tweenUp;

private:
    void ShowParts(StageState state);
    void MarkWhenSlidIn();
};

}  // namespace torvi

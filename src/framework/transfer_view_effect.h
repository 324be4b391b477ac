#pragma once

#include "engine/scene/object.h"
#include "framework/helpers/singleton.h"

namespace engine {
class Panel;
class Picture;
}  // namespace engine

namespace torvi {

class DynamicUIPlayer;

/// The fade through black behind which scenes and windows change. A fade that is started while another runs takes over
/// its mask, and the earlier one's remaining actions never run.
class TransferViewEffect : public Singleton<TransferViewEffect> {
public:
    /// Fades to black, runs the first action, fades back and runs the second. Either may be empty.
    void showBlackScreenExchange(engine::Callback<> actionBlackScreen, engine::Callback<> actionOriginalScreen = {});
    /// Only the way back from black.
    void showOriginalScreenExchange(engine::Callback<> actionOriginalScreen);
    bool isPlaying() const { return static_cast<bool>(maskPanel); }

    /// Changes with every fade that is started, so a caller can tell whether its own was taken over.
    int FadeNumber() const { return fadeNumber_; }

private:
    void FadeBack(engine::Callback<> action);
    void Play(bool reverse, engine::Callback<> onFinished);
    /// Runs an action and removes the mask. False, with the mask left alone, when the action has started a new fade.
    bool FinishHalf(const engine::Callback<>& action);
    void MakeMask();

    engine::Ref<engine::Panel> maskPanel;
    engine::Ref<engine::Picture> maskTexture;
    engine::Ref<DynamicUIPlayer> player;
    int fadeNumber_ = 0;
};

}  // namespace torvi

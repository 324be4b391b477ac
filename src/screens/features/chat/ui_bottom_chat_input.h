#pragma once

#include "engine/scene/object.h"

namespace engine {
class Button;
class TextInput;
class TweenPosition;
}  // namespace engine

namespace torvi {

class UICountDown;

/// How much somebody likes the player.
struct FavorabilityData {
    std::string name;
    int value = 0;
};

/// A chat bar for the bottom of a screen. It slides in and out, hands each message to its owner, and then takes no
/// other for a while.
class UIBottomChatInput : public engine::Component {
public:
    static constexpr int kCooldownSeconds = 10;

    static void Describe(engine::Schema<UIBottomChatInput>& schema);

    /// The template's tween runs from the bar's place in view to its place out of view.
    void Init(engine::Callback<const std::string&> onSend);
    /// In view, or on the way there.
    bool show() const;
    void Toggle();
    void OnSubmit();

    engine::Ref<engine::TweenPosition> tweenPosition;
    engine::Ref<engine::TextInput> inputText;
    engine::Ref<engine::Button> btnSubmit;
    engine::Ref<UICountDown> objCountDown;
    engine::Vec3 ChatHide{0}, ChatShow{0};
    engine::Callback<const std::string&> callback;

private:
    void OnFrame() override;
    void OnSlidOut();
};

}  // namespace torvi

#pragma once

#include <string>

#include "framework/windows/ui_window.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

namespace torvi {

/// A toast that waits for its turn.
struct PoptipData {
    static constexpr int kDefaultTextSize = 40;

    std::string text;
    int textSize = kDefaultTextSize;
    /// A toast about an item shows no text.
    int itemId = -1;
    int itemNum = -1;
};

/// The toasts: short texts that rise, push each other up and fade away.
class PopTips {
public:
    /// How fast a toast rises, in UI units a second.
    static constexpr float SPEED = 180;
    /// The least distance between two toasts.
    static constexpr float GAP = 84;

    /// While twenty are waiting, further ones are dropped.
    static void ShowPopTips(std::string text, int textSize = PoptipData::kDefaultTextSize);
    /// Does nothing: items are shown by the reward box.
    static void ShowItems(int, int) {}

    /// Called every frame by the root object.
    static void update();
};

/// One toast. It is a window that the window manager never hears of.
class Poptip : public UIWindow {
public:
    static void Describe(engine::Schema<Poptip>& schema);

    void fastFade();

    engine::Ref<engine::Sprite> tipsBg;
    engine::Ref<engine::Label> text;

private:
    void OnFrame() override;
};

}  // namespace torvi

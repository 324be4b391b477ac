/*
 * Scales the interface so that its design height, or a larger one forced by the least width, fills
 * the view.
 */
#include "engine/ui/ui_root.h"

#include "engine/platform/environment.h"
#include "engine/scene/scene.h"

namespace engine {

void UiRoot::Describe(Schema<UiRoot>& schema) {
    schema.Optional("designHeight", &UiRoot::designHeight_).Optional("leastWidth", &UiRoot::leastWidth_);
}

void UiRoot::SetDesignHeight(int height) {
    designHeight_ = std::max(height, 1);
    Rescale();
}

void UiRoot::OnFrame() {
    if (leastWidth_ > 0) Rescale();
}

void UiRoot::Rescale() {
    constexpr float kViewHeight = 2;
    const Screen& screen = Shared<Screen>();
    // With a least width of 1000, a screen of 900 by 1800 needs a height of 2000, which beats 1080
    // and gives a scale of 0.001.
    const float leastHeight = leastWidth_ * screen.height / std::max(screen.width, 1);
    const Vec3 scale(kViewHeight / std::max<float>(designHeight_, leastHeight));
    if (Owner().LocalScale() != scale) Owner().SetLocalScale(scale);
}

}  // namespace engine

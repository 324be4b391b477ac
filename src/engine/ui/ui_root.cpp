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
    const Vec3 scale(kViewHeight / std::max<float>(designHeight_, leastWidth_ / Shared<Screen>().Aspect()));
    if (Owner().LocalScale() != scale) Owner().SetLocalScale(scale);
}

}  // namespace engine

#include "engine/ui/ui_root.h"

#include "engine/scene/scene.h"

namespace engine {

void UiRoot::Describe(Schema<UiRoot>& schema) {
    schema.Optional("designHeight", &UiRoot::designHeight_);
}

void UiRoot::SetDesignHeight(int height) {
    constexpr float kViewHeight = 2;
    designHeight_ = std::max(height, 1);
    Owner().SetLocalScale(Vec3(kViewHeight / designHeight_));
}

}  // namespace engine

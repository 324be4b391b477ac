#pragma once

#include "engine/scene/object.h"

namespace engine {

/// The top of a user interface. It scales itself so that `DesignHeight` units span the view of an orthographic camera
/// of size 1; the width is whatever the view's shape gives. The origin is at the centre and y points up.
class UiRoot : public Component {
public:
    static void Describe(Schema<UiRoot>& schema);

    int DesignHeight() const { return designHeight_; }
    void SetDesignHeight(int height);

private:
    void OnCreate() override { SetDesignHeight(designHeight_); }

    void OnFrame() override;
    void Rescale();

    int designHeight_ = 1080;
    /// On a screen too narrow for that many units it shrinks, and the view gains height.
    float leastWidth_ = 0;
};

}  // namespace engine

#pragma once

#include <map>

#include "engine/scene/object.h"

namespace engine {
class Picture;
}

namespace torvi {

/// The overlay of the tutorial pictures: 1 the basics, 2 changing the target, 3 launch points, 4 skills, 5 rewards.
class GuideUI : public engine::Component {
public:
    using OnCloseGuideUI = engine::Callback<>;

    static void Describe(engine::Schema<GuideUI>& schema);

    /// Shows that picture in the present language; nothing for another id.
    void setContent(int guideId);
    /// Releases the picture, and uses up the callback of its id.
    void disposePic();

    engine::Ref<engine::Picture> pic;
    std::map<int, OnCloseGuideUI> dic;
    int curGuideId = 0;
};

}  // namespace torvi

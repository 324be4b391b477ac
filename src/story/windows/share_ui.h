#pragma once

#include <string>

#include "story/windows/story_window.h"

namespace engine {
class Label;
class Picture;
}  // namespace engine

namespace torvi {

/// The ending screen: "A" after a new game, "B" after any other. It returns to the story menu by itself.
class ShareUI : public StoryWindow {
public:
    static void Describe(engine::Schema<ShareUI>& schema);

    void OnShare();

    engine::Ref<engine::Picture> bgTex, bottomLineTex, rightLineTex, endBgTex, routeBgTex;
    engine::Ref<engine::Label> routeLabel, endLabel;

private:
    void OnFirstFrame() override;
    void ShowUI();
    void RetMain();

    std::string storeLink_;
};

}  // namespace torvi

#pragma once

#include "framework/windows/ui_window.h"

namespace engine {
class Grid;
class Label;
class Picture;
class Sprite;
}  // namespace engine

namespace torvi {

/// The board of expedition posts: the finished ones, then those under way, then those that wait for a team.
class ExpeditionMainUI : public UIWindow {
public:
    static constexpr std::string_view kTemplate = "GUI/ExpeditionUI/ExpeditionMainUI";

    static void Describe(engine::Schema<ExpeditionMainUI>& schema);

    /// The header.
    void ShowPlayerExpediInfo();
    /// The header and the rows.
    void ShowPlayerExpeditionInfo();
    /// The time until the posts are renewed.
    void ShowDownTime();
    void HideUI();

    engine::Ref<engine::Label> playerExpiditionName, canExpeditionNum, friendNum, countDown;
    engine::Ref<engine::Picture> headIcon;
    engine::Ref<engine::Sprite> expFill;
    engine::Ref<engine::Label> expeditionLevel, expeditionExp, memberLv;
    engine::Ref<engine::Grid> expeditionGrid;

private:
    void OnFirstFrame() override { ShowPlayerExpeditionInfo(); }
    void OnFrame() override { ShowDownTime(); }
};

}  // namespace torvi

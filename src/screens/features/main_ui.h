#pragma once

#include <memory>

#include "framework/windows/ui_window.h"

namespace engine {
class AudioClip;
class Label;
class Picture;
class Sprite;
class TweenPosition;
}  // namespace engine

namespace torvi {

/// The hub of the online mode: the player's level, the currency bar and a button for each feature. Most buttons only
/// send a request, whose reply opens the feature's window.
class MainUI : public UIWindow {
public:
    static constexpr std::string_view kTemplate = "GUI/MainUI/MainUI";

    static void Describe(engine::Schema<MainUI>& schema);

    void ShowRoleLevel();

    void OnRoleClick();
    /// The world map, or during a stay the box that leads back into the district.
    void OnMapClick();
    void OnMakeTeamClick();
    void OnMassClick();
    /// The store.
    void OnCreationClick();
    void OnWareHouseClick();
    void OnWareClick() { OnWareHouseClick(); }
    void OnPhoneClick();
    void OnGiftBoxClick();
    void OnExpeditionClick();
    /// Slides the menus out of view, or back.
    void OnHideClick();

    std::shared_ptr<engine::AudioClip> ac;
    engine::Ref<engine::Label> roleLevel;
    engine::Ref<engine::Sprite> roleLevelSpr;
    engine::Ref<engine::TweenPosition> btn_city, btn_home, btn_makeTeam, btn_store, btn_mass, btn_ware;
    engine::Ref<engine::Picture> btn_hideUI;
    engine::Ref<engine::TweenPosition> r_menu, buttom_menu, playinfo_menu;
    bool isShowUI = true;

private:
    void OnFirstFrame() override;
    void OnFrame() override;
};

}  // namespace torvi

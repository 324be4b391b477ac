#pragma once

#include <vector>

#include "data/game_settings.h"
#include "engine/scene/object.h"

namespace engine {
class Button;
class Panel;
class Slider;
class Sprite;
}  // namespace engine

namespace torvi {

class BattleUILanguage;

/// The settings panel of a battle: language, quality and volumes, which take effect at once, and a way to give up.
/// A button's caption is the label of its first child.
class BattleSettingInterface : public engine::Component {
public:
    static void Describe(engine::Schema<BattleSettingInterface>& schema);

    /// Shows the settings in force.
    void Init();
    /// Stores the settings shown.
    void close();
    /// Plays the opening or the closing animation, in place of one that is running.
    void Animate(bool closing);
    /// Animates out, stores the settings, hides its object and calls back. While it is closing, a second call is
    /// ignored.
    void Dismiss(engine::Callback<> onClosed);
    bool IsClosing() const { return closing_; }

    /// The button's name ends in "_" and the number of its language.
    void ChangeLanguage(const engine::Ref<engine::Object>& sprite);
    void ChangeGraphicQuality(const engine::Ref<engine::Button>& btn);
    void OnSliderValueChange(const engine::Ref<engine::Slider>& slider);
    /// Closes the panel and abandons the battle.
    void returnToTheMain();

    void ChangeFontColor();
    void ChangeQualityFontColor();
    void OnChineseBtnClick() { SwitchTo(TorviLanguage::Chinese, "OnChineseBtnClick"); }
    void OnEnglishBtnClick() { SwitchTo(TorviLanguage::English, "OnEnglishBtnClick"); }
    void OnJapaneseBtnClick() { SwitchTo(TorviLanguage::Japanese, "OnJapaneseBtnClick"); }

    TorviLanguage m_language = TorviLanguage::None;
    int graphicQuality = 0;
    engine::Ref<engine::Slider> m_musicSlider;
    engine::Ref<engine::Slider> m_soundSlider;
    std::vector<engine::Ref<engine::Button>> m_btns;
    /// From the lowest quality level up.
    std::vector<engine::Ref<engine::Button>> qualityBtns;
    engine::Ref<engine::Object> m_motionPanel;
    engine::Ref<engine::Panel> m_settingPanel;
    engine::Ref<engine::Button> returnToMain;
    engine::Ref<engine::Sprite> btnHighLight;
    engine::Ref<engine::Sprite> qualityBtnHighLight;
    engine::Ref<BattleUILanguage> lan;

private:
    void OnDestroy() override;
    void SwitchTo(TorviLanguage language, const char* logLine);

    bool closing_ = false;
};

}  // namespace torvi

#pragma once

#include <vector>

#include "data/game_settings.h"
#include "story/windows/story_window.h"

namespace engine {
class Button;
class Label;
class Slider;
class Toggle;
}  // namespace engine

namespace torvi {

/// The settings window of the story menu. Choices take effect at once; the language and quality numbers are stored
/// when it closes. A toggle's number stands in its object's name, after an underscore.
class TorviSettingInterface : public UnfoldingWindow {
public:
    static void Describe(engine::Schema<TorviSettingInterface>& schema);

    void ChangeLanguage(const engine::Ref<engine::Object>& sprite);
    void ChangeQuality(const engine::Ref<engine::Object>& sprite);
    void OnSliderValueChange(const engine::Ref<engine::Slider>& slider);
    void OnClosed();
    /// Does nothing: the menu is open below.
    void returnToTheMain() {}

    TorviLanguage m_language = TorviLanguage::None;
    TorviEffect m_effect = TorviEffect::Middle;
    engine::Ref<engine::Slider> m_musicSlider, m_soundSlider;
    std::vector<engine::Ref<engine::Toggle>> m_toggles, m_toggles_effect;
    engine::Ref<engine::Panel> m_settingPanel;
    engine::Ref<engine::Button> returnToMain;
    engine::Ref<engine::Label> title, la, mu, au, ef, low, middle, high;

private:
    void OnFirstFrame() override;
    engine::Panel& UnfoldingPanel() override { return *m_settingPanel; }
    void OnFoldedAway() override { HideUI(); }

    void Init();
    void DoAction();
    void RefreshLanguageShow();
    void ChangeLuanguageBG();
    void ChangeQualityBG();
    void ApplyQuality() const;
    void OnChineseBtnClick() { SwitchTo(TorviLanguage::Chinese); }
    void OnEnglishBtnClick() { SwitchTo(TorviLanguage::English); }
    void OnJapaneseBtnClick() { SwitchTo(TorviLanguage::Japanese); }
    void SwitchTo(TorviLanguage language);
};

}  // namespace torvi

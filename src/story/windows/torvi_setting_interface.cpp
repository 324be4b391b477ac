/*
 * Loads the stored language, quality and volumes into the controls, then unfolds the window and
 * answers its toggles and sliders. m_language and m_effect hold the current choices: a handler
 * changes one of them first, then repaints the toggles and applies the choice from it. Volumes are
 * stored with each slider change, while language and quality wait for OnClosed, which also folds
 * the window away.
 */
#include "story/windows/torvi_setting_interface.h"

#include "data/language/string_id_table.h"
#include "engine/platform/preferences.h"
#include "engine/render/quality.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "framework/audio_system.h"
#include "framework/game_client.h"
#include "framework/windows/ui_system.h"
#include "online/analytics/statistic_tools.h"
#include "story/windows/torvi_login_ui.h"

namespace torvi {
namespace {

// Turns on the toggle whose number equals the choice and turns the others off: for choice 1, a
// name ending in _1 gets black text and _2 white. Toggles without a number stay as they are. The
// label must be the second child.
void MarkChoice(const std::vector<engine::Ref<engine::Toggle>>& toggles, int choice) {
    for (const engine::Ref<engine::Toggle>& toggle : toggles) {
        const std::optional<int> number = NumberInControlName(toggle->Owner().Name());
        if (!number) continue;
        toggle->SetStartingState(number == choice);
        toggle->Owner().Child(1)->Get<engine::Label>()->SetColor(number == choice ? engine::kBlack : engine::kWhite);
    }
}

}  // namespace

// returnToMain is the one optional field, as nothing here reads it; the required references are
// used without a null check.
void TorviSettingInterface::Describe(engine::Schema<TorviSettingInterface>& schema) {
    using Self = TorviSettingInterface;
    schema.Extends<UnfoldingWindow>()
        .Required("m_musicSlider", &Self::m_musicSlider)
        .Required("m_soundSlider", &Self::m_soundSlider)
        .Required("m_toggles", &Self::m_toggles)
        .Required("m_toggles_effect", &Self::m_toggles_effect)
        .Optional("returnToMain", &Self::returnToMain)
        .Required("title", &Self::title)
        .Required("la", &Self::la)
        .Required("mu", &Self::mu)
        .Required("au", &Self::au)
        .Required("ef", &Self::ef)
        .Required("low", &Self::low)
        .Required("middle", &Self::middle)
        .Required("high", &Self::high)
        .Operation("ChangeLanguage", &Self::ChangeLanguage)
        .Operation("ChangeQuality", &Self::ChangeQuality)
        .Operation("OnSliderValueChange", &Self::OnSliderValueChange)
        .Operation("OnClosed", &Self::OnClosed)
        .Operation("returnToTheMain", &Self::returnToTheMain);
}

void TorviSettingInterface::OnFirstFrame() {
    StatisticTools::Instance().SetMiningData("Setting", "");
    Init();
    DoAction();
}

void TorviSettingInterface::Init() {
    m_language = ChosenLanguage();
    m_effect = static_cast<TorviEffect>(engine::Prefs().GetInt(kQualityKey, static_cast<int>(TorviEffect::Middle)));
    if (engine::Prefs().Has(kQualityKey)) ApplyQuality();
    ChangeQualityBG();
    ChangeLuanguageBG();
    m_musicSlider->SetValue(ShownMusicVolume());
    m_soundSlider->SetValue(ShownSoundVolume());
    RefreshLanguageShow();
    // Runs without the key check made above, so where no quality has been stored, opening the
    // window puts Middle in force.
    ApplyQuality();
}

void TorviSettingInterface::DoAction() {
    m_motionPanel = Owner().Find("Motion");
    // UnfoldingPanel() dereferences m_settingPanel, so the panel has to be found before any motion
    // starts.
    m_settingPanel = Owner().Find("SettingPanel")->Get<engine::Panel>();
    MotionState(true);
}

void TorviSettingInterface::RefreshLanguageShow() {
    const std::pair<engine::Label&, const char*> captions[] = {{*title, "UI_设置"},
                                                               {*la, "UI_语言"},
                                                               {*mu, "UI_音乐"},
                                                               {*au, "UI_音效"},
                                                               {*ef, "QUALITY"},
                                                               {*low, "QUALITY_LOW"},
                                                               {*middle, "QUALITY_MEDIUM"},
                                                               {*high, "QUALITY_HIGH"}};
    for (const auto& [label, stringId] : captions) label.SetText(UIString(stringId));
}

void TorviSettingInterface::ChangeLuanguageBG() {
    MarkChoice(m_toggles, static_cast<int>(m_language));
}

void TorviSettingInterface::ChangeQualityBG() {
    MarkChoice(m_toggles_effect, static_cast<int>(m_effect));
}

void TorviSettingInterface::ApplyQuality() const {
    GameClient::Instance()->SetQualityLevel(static_cast<int>(m_effect));
}

void TorviSettingInterface::ChangeLanguage(const engine::Ref<engine::Object>& sprite) {
    const std::optional<int> number = NumberInControlName(sprite->Name());
    // The clicked toggle may already show a new state. Repainting from m_language puts the marks
    // back to the choice that still holds.
    if (!number || IsClosing()) return ChangeLuanguageBG();
    m_language = static_cast<TorviLanguage>(*number);
    ChangeLuanguageBG();
    switch (m_language) {
        case TorviLanguage::Chinese: OnChineseBtnClick(); break;
        case TorviLanguage::English: OnEnglishBtnClick(); break;
        case TorviLanguage::Japanese: OnJapaneseBtnClick(); break;
        case TorviLanguage::None: break;
    }
    // The captions are looked up again only after the language has been applied; earlier, UIString
    // would still give the old texts.
    RefreshLanguageShow();
}

// The order matters: ShowUI may change the quality level, so the comparison comes after it. With 0
// stored and 2 chosen but not yet stored, the menu sets 0, and the check brings 2 back.
void TorviSettingInterface::SwitchTo(TorviLanguage language) {
    ApplyLanguage(language);
    if (const auto menu = UISystem::Instance().FindWindow<TorviLoginUI>()) menu->ShowUI();
    // The menu has put the stored quality in force, which may no longer be the chosen one.
    if (engine::QualityLevel() != static_cast<int>(m_effect)) ApplyQuality();
}

void TorviSettingInterface::ChangeQuality(const engine::Ref<engine::Object>& sprite) {
    const std::optional<int> number = NumberInControlName(sprite->Name());
    if (!number || IsClosing()) return ChangeQualityBG();
    m_effect = static_cast<TorviEffect>(*number);
    ChangeQualityBG();
    ApplyQuality();
}

void TorviSettingInterface::OnSliderValueChange(const engine::Ref<engine::Slider>& slider) {
    // Both sliders share this handler, and the name tells them apart: whatever is not the music
    // slider counts as the sound slider. The values are read from the two members, not from the
    // argument.
    if (!IsMusicSliderName(slider->Owner().Name())) return StoreSoundVolume(m_soundSlider->Value());
    StoreMusicVolume(m_musicSlider->Value());
    AudioSystem::SetBGMSound(m_musicSlider->Value());
}

void TorviSettingInterface::OnClosed() {
    // Keeps a second click during the folding from storing and folding again. The values are
    // stored before the motion begins, because its end hides the window.
    if (IsClosing()) return;
    engine::LogInfo("关闭界面.");
    StoreSettings(m_language, static_cast<int>(m_effect), m_musicSlider->Value(), m_soundSlider->Value());
    MotionState(false);
}

}  // namespace torvi

/*
 * Applies the player's choices at once and stores them only when the panel goes away. Init copies
 * the settings in force into the fields and sliders, the change handlers update field, highlight
 * and running game together, and close writes the four values back. The normal way out is Dismiss,
 * which animates first and then stores, hides and calls back. OnDestroy covers a panel that is
 * destroyed before that has happened.
 */
#include "battle_view/panels/battle_setting_interface.h"

#include <algorithm>

#include "battle/field/battle_source.h"
#include "battle_view/panels/battle_ui_language.h"
#include "engine/render/quality.h"
#include "engine/scene/scene.h"
#include "engine/ui/anchor.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite.h"
#include "framework/audio_system.h"
#include "framework/game_client.h"
#include "framework/widgets/dynamic_ui.h"
#include "framework/windows/ui_system.h"
#include "story/windows/torvi_login_ui.h"

namespace torvi {
namespace {

// The highlight moves only for the chosen button, so callers run this over a whole row of buttons.
// If none of them is chosen, the captions all turn white and the highlight keeps its last target.
void MarkChoice(const engine::Button& button, bool chosen, const engine::Sprite& highlight) {
    button.Owner().Child(0)->Get<engine::Label>()->SetColor(chosen ? engine::kBlack : engine::kWhite);
    if (chosen) highlight.Get<engine::Anchor>()->SetTarget(&button.Owner());
}

}  // namespace

void BattleSettingInterface::Describe(engine::Schema<BattleSettingInterface>& schema) {
    using Self = BattleSettingInterface;
    // The three handlers named after a single language are not registered here; ChangeLanguage
    // reaches them through its switch.
    schema.Required("m_musicSlider", &Self::m_musicSlider)
        .Required("m_soundSlider", &Self::m_soundSlider)
        .Required("m_btns", &Self::m_btns)
        .Required("qualityBtns", &Self::qualityBtns)
        .Required("m_motionPanel", &Self::m_motionPanel)
        .Optional("m_settingPanel", &Self::m_settingPanel)
        .Optional("returnToMain", &Self::returnToMain)
        .Required("btnHighLight", &Self::btnHighLight)
        .Required("qualityBtnHighLight", &Self::qualityBtnHighLight)
        .Optional("lan", &Self::lan)
        .Operation("ChangeLanguage", &Self::ChangeLanguage)
        .Operation("ChangeGraphicQuality", &Self::ChangeGraphicQuality)
        .Operation("OnSliderValueChange", &Self::OnSliderValueChange)
        .Operation("returnToTheMain", &Self::returnToTheMain);
}

// Must run before close, which writes these same values back: until then m_language is None and
// graphicQuality is 0, whatever the player had chosen.
void BattleSettingInterface::Init() {
    m_language = ChosenLanguage();
    ChangeFontColor();
    lan->updateLanguage();
    m_musicSlider->SetValue(ShownMusicVolume());
    m_soundSlider->SetValue(ShownSoundVolume());
    graphicQuality = engine::QualityLevel();
    ChangeQualityFontColor();
    m_motionPanel->SetActive(true);
}

void BattleSettingInterface::close() {
    StoreSettings(m_language, graphicQuality, m_musicSlider->Value(), m_soundSlider->Value());
}

// In auto mode the battle can end, and be left, while the panel is still open.
void BattleSettingInterface::OnDestroy() {
    // Dismiss stores and then deactivates the object, so a panel that is still active here has not
    // been stored yet. That includes one whose closing animation was cut short.
    if (Owner().IsActiveSelf()) close();
}

void BattleSettingInterface::Animate(bool closing) {
    // Nothing else writes this flag. It stays true after a finished Dismiss, so the next opening
    // has to call Animate(false), or Dismiss would return at once.
    closing_ = closing;
    DynamicUIPlayer& player = *Get<DynamicUIPlayer>();
    player.resetDynamicUI();
    player.playDynamic(Owner(), closing);
}

void BattleSettingInterface::Dismiss(engine::Callback<> onClosed) {
    if (closing_) return;
    // Storing and hiding come before the callback because the callback may end the battle. If the
    // panel is destroyed as a result, OnDestroy finds it inactive and does not store a second
    // time.
    const auto finish = [this, onClosed] {
        close();
        Owner().SetActive(false);
        onClosed();
    };
    Get<DynamicUIPlayer>()->onFinished = {this, finish};
    Animate(true);
}

void BattleSettingInterface::returnToTheMain() {
    // GiveUp waits for the closing animation and the storing. On a hidden panel the call does
    // nothing, so the battle goes on.
    if (Owner().IsActiveSelf()) Dismiss([] { BattleSource::Current()->GiveUp(); });
}

void BattleSettingInterface::ChangeFontColor() {
    for (const engine::Ref<engine::Button>& button : m_btns) {
        // The parsed number is optional, and an empty optional never equals an int, so a button
        // without a number in its name is simply not chosen.
        MarkChoice(*button, NumberInControlName(button->Owner().Name()) == static_cast<int>(m_language), *btnHighLight);
    }
}

void BattleSettingInterface::ChangeQualityFontColor() {
    // The position in the list is the quality level: at graphicQuality 2, the third button gets
    // the black caption and the highlight.
    for (int level = 0; level < std::ssize(qualityBtns); ++level) {
        MarkChoice(*qualityBtns[level], level == graphicQuality, *qualityBtnHighLight);
    }
}

void BattleSettingInterface::ChangeLanguage(const engine::Ref<engine::Object>& sprite) {
    const std::optional<int> number = NumberInControlName(sprite->Name());
    // A name without a number leaves the language and the highlight as they were.
    if (!number) return;
    m_language = static_cast<TorviLanguage>(*number);
    ChangeFontColor();
    switch (m_language) {
        case TorviLanguage::Chinese: return OnChineseBtnClick();
        case TorviLanguage::English: return OnEnglishBtnClick();
        case TorviLanguage::Japanese: return OnJapaneseBtnClick();
        case TorviLanguage::None: break;
    }
}

void BattleSettingInterface::SwitchTo(TorviLanguage language, const char* logLine) {
    engine::LogInfo("{}", logLine);
    // The language has to be applied before the texts are rebuilt, since both the menu and the
    // captions look up their strings in the present one. The menu is refreshed only if its window
    // exists.
    ApplyLanguage(language);
    if (const auto menu = UISystem::Instance().FindWindow<TorviLoginUI>()) menu->ShowUI();
    lan->updateLanguage();
}

void BattleSettingInterface::ChangeGraphicQuality(const engine::Ref<engine::Button>& btn) {
    // The button is found by reference and its index becomes the level, so the first one gives 0.
    // A button outside the list changes nothing.
    const auto found = std::find(qualityBtns.begin(), qualityBtns.end(), btn);
    if (found == qualityBtns.end()) return;
    graphicQuality = static_cast<int>(found - qualityBtns.begin());
    ChangeQualityFontColor();
    GameClient::Instance()->SetQualityLevel(graphicQuality);
}

void BattleSettingInterface::OnSliderValueChange(const engine::Ref<engine::Slider>& slider) {
    // The name of the slider only picks the branch; the value comes from the panel's own slider
    // field. Music volume is also handed to the audio system here, while sound volume is just
    // stored.
    if (!IsMusicSliderName(slider->Owner().Name())) return StoreSoundVolume(m_soundSlider->Value());
    StoreMusicVolume(m_musicSlider->Value());
    AudioSystem::SetVolume(m_musicSlider->Value());
}

}  // namespace torvi

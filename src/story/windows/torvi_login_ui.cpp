/*
 * Runs the story menu: it sets up the buttons from the save, shows pending notices, and leads into
 * a continued or new story. Each handler first asks AcceptPress, which flashes the button and
 * turns presses down while leaving_ is set. Continue and new game set that flag and act behind a
 * black screen, whereas new game plus starts at once. The menu closes only after the next step has
 * reported success, so a failed start leaves it usable.
 */
#include "story/windows/torvi_login_ui.h"

#include <algorithm>

#include "data/game_settings.h"
#include "data/language/string_id_table.h"
#include "data/tables/character_tables.h"
#include "data/tables/table_sources.h"
#include "engine/audio/audio.h"
#include "engine/platform/preferences.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "framework/audio_system.h"
#include "framework/game_client.h"
#include "framework/transfer_view_effect.h"
#include "framework/windows/broken_file_box.h"
#include "framework/windows/ui_system.h"
#include "online/analytics/statistic_tools.h"
#include "story/story_flow.h"
#include "story/windows/select_chara_ui.h"

namespace torvi {
namespace {

// In the same order as m_btns, because ShowUI pairs the two by index. A button added to one needs
// its entry in the other.
constexpr std::array kButtonCaptions{"UI_继续", "UI_新游戏", "UI_新游戏+", "UI_时间竞速", "UI_分数模式", "UI_设置"};

// Each part is optional, so a button without a label, plate or lock is simply dimmed as far as it
// goes.
void ShowLocked(engine::Object& button) {
    constexpr engine::Color kFaded{1, 1, 1, 0.5f};
    if (const auto label = button.GetInChildren<engine::Label>()) label->SetColor(kFaded);
    if (const auto plate = button.Find("UnSelectBG")) plate->Get<engine::Widget>()->SetColor(kFaded);
    if (const auto lock = button.Find("Lock")) lock->SetActive(true);
}

}  // namespace

void TorviLoginUI::Describe(engine::Schema<TorviLoginUI>& schema) {
    using Self = TorviLoginUI;
    schema.Required("m_objContinueBtn", &Self::m_objContinueBtn)
        .Required("m_objNewGamesBtn", &Self::m_objNewGamesBtn)
        .Required("m_objAddGamesBtn", &Self::m_objAddGamesBtn)
        .Required("m_objTimeGameBtn", &Self::m_objTimeGameBtn)
        .Required("m_objScoreGamBtn", &Self::m_objScoreGamBtn)
        .Required("m_objSettingsBtn", &Self::m_objSettingsBtn)
        .Required("m_objLBDelta", &Self::m_objLBDelta)
        .Required("m_objRTDelta", &Self::m_objRTDelta)
        .Required("m_objLogo", &Self::m_objLogo)
        .Required("m_objBackground", &Self::m_objBackground)
        .Required("clip", &Self::clip)
        .Operation("OnContinueBtnClick", &Self::OnContinueBtnClick)
        .Operation("OnNewGameBtnClick", &Self::OnNewGameBtnClick)
        .Operation("onNewGameAddClick", &Self::onNewGameAddClick)
        .Operation("onTimeAttackBtnClick", &Self::onTimeAttackBtnClick)
        .Operation("onScoreAttackBtnClick", &Self::onScoreAttackBtnClick)
        .Operation("onSettingBtnClick", &Self::onSettingBtnClick);
}

void TorviLoginUI::OnFirstFrame() {
    Init();
    // The first use of the save may have changed the language.
    ShowUI();
    // Recorded after Init, once the buttons are set up and the music has been started.
    StatisticTools::Instance().SetMiningData("EnterMainMenu", "");
    ShowNotices();
}

void TorviLoginUI::Init() {
    // Must be filled before ShowUI, which finds its labels through this array.
    m_btns = {m_objContinueBtn, m_objNewGamesBtn, m_objAddGamesBtn,
              m_objTimeGameBtn, m_objScoreGamBtn, m_objSettingsBtn};
    ShowUI();
    // The corners begin at the low end of their pulse, 0.4.
    for (const auto& corner : {m_objLBDelta, m_objRTDelta}) corner->Get<engine::Widget>()->SetAlpha(minAlpha);

    const TorviUserData& save = TorviUserData::Instance();
    // The save is read only here, so a later change to it does not alter the buttons of an open
    // menu.
    m_objContinueBtn->SetActive(save.gameState == GameState::HaveContinue);
    const bool unlocked = save.gameLockState != GameLockState::Base;
    for (const auto& button : {m_objAddGamesBtn, m_objTimeGameBtn, m_objScoreGamBtn}) {
        // Locked buttons are disabled as well as faded. Nothing here enables or restores them
        // until the menu is opened anew.
        button->Get<engine::Button>()->SetEnabled(unlocked);
        if (!unlocked) ShowLocked(*button);
    }
    BtnsMove();
    AudioSystem::PlayBGM(clip);
}

void TorviLoginUI::ShowUI() {
    for (std::size_t i = 0; i < m_btns.size(); ++i) {
        // Before Init the array holds empty refs, so an early call skips the labels and only
        // applies the quality.
        const auto label = m_btns[i] ? m_btns[i]->GetInChildren<engine::Label>() : nullptr;
        if (label) label->SetText(UIString(kButtonCaptions[i]));
    }
    // Without a stored choice the quality in force is kept.
    if (engine::Prefs().Has(kQualityKey)) GameClient::Instance()->SetQualityLevel(engine::Prefs().GetInt(kQualityKey));
}

void TorviLoginUI::ShowNotices() {
    TorviUserData& save = TorviUserData::Instance();
    // Both notices can appear in one visit, the one about damage first.
    if (save.TakeDamageNotice()) UISystem::Instance().PopGeneralMessageBox("UI_SAVE_DAMAGED", "");
    if (!save.GetIsShowLockBox()) return;
    // Cleared before the box opens, so that the next menu does not announce the same unlock again.
    save.SetIsShowLockBox(false);
    UISystem::Instance().CreateMessageBox(kUnlockBox);
}

// Call it once per press: besides answering, it starts the flash.
bool TorviLoginUI::AcceptPress(const engine::Ref<engine::Object>& button) {
    if (!leaving_) BlingBtn(button);
    return !leaving_;
}

void TorviLoginUI::LeaveBehindFade(void (TorviLoginUI::*action)()) {
    // Set before the fade begins, so a second press during it cannot start another action.
    leaving_ = true;
    const auto whileBlack = [this, action] {
        // If the next window cannot be opened, the menu stays and must work again.
        leaving_ = false;
        (this->*action)();
    };
    TransferViewEffect::Instance().showBlackScreenExchange({this, whileBlack});
}

void TorviLoginUI::OnContinueBtnClick() {
    if (AcceptPress(m_objContinueBtn)) LeaveBehindFade(&TorviLoginUI::ContinueGame);
}

void TorviLoginUI::ContinueGame() {
    engine::LogInfo("OnContinueBtnClick");
    // When the story cannot be resumed, the menu stays open, and LeaveBehindFade has already made
    // its buttons work again.
    if (ResumeStory(Arrival::FromMenu)) HideUI();
}

void TorviLoginUI::OnNewGameBtnClick() {
    if (!AcceptPress(m_objNewGamesBtn)) return;
    LeaveBehindFade(&TorviLoginUI::startNewGame);
    StatisticTools::Instance().SetMiningData("NewGame", "");
}

// Calls StartStory directly, so a failure is reported over the menu without a black screen in
// between.
void TorviLoginUI::onNewGameAddClick() {
    if (!AcceptPress(m_objAddGamesBtn)) return;
    engine::LogInfo("onNewGameAddClick");
    StartStory(GameType::NewGameAdd);
}

void TorviLoginUI::StartStory(GameType type) {
    // Without a row for any of its characters, which a broken table leaves, the party choice would stand empty.
    const auto hasRow = [](int id) { return CharacterInfoMgr::GetInfoById(id) != nullptr; };
    // One character with a row is enough to go on. The check comes before the save is touched, so
    // a broken table costs the player no progress.
    if (std::ranges::none_of(SelectCharaUI::kCharacterIds, hasRow)) {
        PopBrokenFileBox("UI_NEW_GAME_FILE_BROKEN", "", fmt::format("{}.json", kLocalTablePaths[0]));
        return;
    }
    TorviUserData& save = TorviUserData::Instance();
    save.InitPlayerInfo(true, 1);
    save.UpdatePlayerInfo();
    // By now the save has been through InitPlayerInfo. If the talk does not open, the menu stays
    // and gameType is not set here.
    if (!OpenTalk(kOpeningTalk)) return;
    save.gameType = type;
    // The plain new game is recorded in its click handler, so only the other type is recorded
    // here.
    if (type == GameType::NewGameAdd) StatisticTools::Instance().SetMiningData("NewGame+", "");
    HideUI();
}

void TorviLoginUI::onTimeAttackBtnClick() {
    if (AcceptPress(m_objTimeGameBtn)) engine::LogInfo("onTimeAttackBtnClick");
}

void TorviLoginUI::onScoreAttackBtnClick() {
    if (AcceptPress(m_objScoreGamBtn)) engine::LogInfo("onScoreAttackBtnClick");
}

// Opens the settings without closing the menu or setting leaving_, so the buttons go on accepting
// presses.
void TorviLoginUI::onSettingBtnClick() {
    if (!AcceptPress(m_objSettingsBtn)) return;
    engine::LogInfo("onSettingBtnClick");
    UISystem::Instance().CreateWindow(kSettingsWindow);
}

}  // namespace torvi

/*
 * Opens and closes the panels that lie over the battle: settings, guide and result. Two kinds of
 * halt are in use: the settings panel sets isPause on the countdown bar, while the guide sets the
 * engine's time scale to 0 and later back to 1. The captions are refreshed before the guide or
 * result panel is activated.
 */
#include "battle_view/hud/battle_ui.h"
#include "battle_view/hud/count_down_progress_bar.h"
#include "battle_view/panels/battle_result.h"
#include "battle_view/panels/battle_setting_interface.h"
#include "battle_view/panels/battle_ui_language.h"
#include "battle_view/panels/guide_ui.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_input.h"
#include "story/torvi_user_data.h"

namespace torvi {

void BattleUI::RefreshCaptions() {
    Get<BattleUILanguage>()->updateLanguage();
}

void BattleUI::openSettingsUI() {
    if (battleSettings->Owner().IsActiveSelf()) return;
    battleSettings->Owner().SetActive(true);
    battleSettings->Init();
    battleSettings->Animate(false);
    countDownProgressBar->isPause = true;
}

void BattleUI::closeSettingsUI() {
    if (!battleSettings->Owner().IsActiveSelf()) return;
    // The countdown goes on from the callback handed to Dismiss, not from this call, so it stays
    // paused until the panel reports back.
    battleSettings->Dismiss({this, [this] { countDownProgressBar->isPause = false; }});
}

void BattleUI::DismissSettings() {
    // A second press would leave the battle's switch on while the panel closes.
    if (!battleSettings->IsClosing()) engine::UiInput::Click(settingsSwitch_);
}

void BattleUI::showGuideUI(int id) {
    RefreshCaptions();
    guideUI->setContent(id);
    guideUI->Owner().SetActive(true);
    engine::Time().SetScale(0);
}

void BattleUI::hideGuideUI() {
    guideUI->Owner().SetActive(false);
    guideUI->disposePic();
    engine::Time().SetScale(1);
}

void BattleUI::setGuideCallBack(int id, engine::Callback<> callBack) {
    // Has to stay ahead of the move below, after which callBack can no longer be tested.
    engine::LogInfo("dic[{}]:{}", id, callBack ? "OnCloseGuideUI" : "");
    // A second callback for the same id replaces the first.
    guideUI->dic[id] = std::move(callBack);
}

void BattleUI::showBattleFailUI() {
    RefreshCaptions();
    battleResult->Owner().SetActive(true);
    battleResult->showBattleFailUI();
}

void BattleUI::exitBattleFailUI(bool isReturnToBattle) {
    battleResult->exitBattleFailUI(isReturnToBattle);
}

void BattleUI::showBattleResultUI() {
    RefreshCaptions();
    battleResult->Owner().SetActive(true);
    SetHidden(true);
    TorviUserData::Instance().AddStageProgress();
    battleResult->showBattleResultUI();
}

void BattleUI::hideBattleResultUI() {
    battleResult->Owner().SetActive(false);
    SetHidden(false);
}

}  // namespace torvi

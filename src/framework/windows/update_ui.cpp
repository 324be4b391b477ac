/*
 * Exposes one operation, which reports the upgrade as finished to the game client and then has the
 * UI system destroy the window.
 */
#include "framework/windows/update_ui.h"

#include "engine/scene/scene.h"
#include "framework/game_client.h"
#include "framework/windows/ui_system.h"

namespace torvi {

void UpdateUI::Describe(engine::Schema<UpdateUI>& schema) {
    schema.Extends<UIWindow>().Operation("OnConfirm", &UpdateUI::OnConfirm);
}

void UpdateUI::OnConfirm() {
    GameClient::Instance()->OnUpgradeFinish();
    UISystem::Instance().DestroyWindow(this);
}

}  // namespace torvi

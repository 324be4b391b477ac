/*
 * Shows the player's coins in a bar that CurrencyMgr hangs under a window and slides by playing
 * one tween forward or in reverse. The bar reads the amount on its first frame and then only when
 * UpdateCurrency is called, so a change of coins needs that call.
 */
#include "screens/features/currency_ui.h"

#include "controllers/role/role_msg_controller.h"
#include "engine/animation/pose_tweens.h"
#include "engine/scene/scene.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"

namespace torvi {
namespace {

constexpr std::string_view kBarTemplate = "GUI/CurrencyUI/CurrencyUI";
constexpr const char* kBarName = "CurrencyUI";

}  // namespace

void CurrencyUI::Describe(engine::Schema<CurrencyUI>& schema) {
    schema.Required("coin", &CurrencyUI::coin).Required("par", &CurrencyUI::par);
}

void CurrencyUI::HideUI() {
    par->PlayReverse();
}

void CurrencyUI::ShowUI() {
    par->PlayForward();
}

void CurrencyUI::UpdateCurrency() {
    coin->SetText(std::to_string(RoleMsgController::Instance().currencyData.coin));
}

void CurrencyMgr::CreatCurrencyUI(engine::Object& parent) {
    if (parent.Find(kBarName)) return;
    const engine::Ref<engine::Object> bar = engine::Spawn(kBarTemplate, &parent);
    bar->SetLocalScale(engine::Vec3(1));
    // One depth above the window's own panel, so that the bar is drawn over it.
    bar->Get<engine::Panel>()->SetDepth(parent.Get<engine::Panel>()->Depth() + 1);
    // The check at the top finds a bar by this name, so without the renaming a second call could
    // add another.
    bar->SetName(kBarName);
}

void CurrencyMgr::HideCurrencyUI() {
    if (const auto bar = engine::FindComponent<CurrencyUI>()) bar->HideUI();
}

void CurrencyMgr::ShowCurrencyUI() {
    if (const auto bar = engine::FindComponent<CurrencyUI>()) bar->ShowUI();
}

}  // namespace torvi

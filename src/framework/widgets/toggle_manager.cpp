/*
 * Both operations read the state of Toggle::Current() afresh and set the tab's look from it,
 * keeping nothing in the component. They use the result of Current() at once, so they may run only
 * while a toggle is current.
 */
#include "framework/widgets/toggle_manager.h"

#include "engine/animation/pose_tweens.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/toggle.h"

namespace torvi {

void ToggleManager::Describe(engine::Schema<ToggleManager>& schema) {
    schema.Operation("IsActive", &ToggleManager::IsActive)
        .Operation("IsActivePhonePage", &ToggleManager::IsActivePhonePage);
}

void ToggleManager::IsActive() {
    const bool on = engine::Toggle::Current()->IsOn();
    Get<engine::TweenPosition>()->Play(on);
    Get<engine::TweenScale>()->Play(on);
    // The sprite and the button's normal sprite take the same name, so the two agree on the tab's
    // look.
    const std::string sprite = on ? "xuanzhong_yeqian" : "weixuanzhong_yeqian";
    Get<engine::Sprite>()->SetSpriteName(sprite);
    Get<engine::Button>()->SetNormalSprite(sprite);
    for (const auto& label : Owner().GetAllInChildren<engine::Label>()) {
        label->SetColor(on ? engine::kWhite : engine::kBlack);
    }
}

void ToggleManager::IsActivePhonePage() {
    constexpr engine::Color kGrey{0.627f, 0.627f, 0.627f, 1};
    const bool on = engine::Toggle::Current()->IsOn();
    Owner().Find("Selected")->SetActive(on);
    Owner().Find("Name")->Get<engine::Label>()->SetColor(on ? engine::kBlack : kGrey);
}

}  // namespace torvi

/*
 * Holds small independent UI components: rolling dots, a progress bar, a sprite loader, a
 * self-centring grid, tab looks that follow a toggle, and a label that makes room for its
 * neighbour. They share no state. Those that measure a layout store the original once and derive
 * each update from it, while the toggle handlers and the sprite loader act only when called.
 */
#include "framework/widgets/small_widgets.h"

#include "engine/animation/pose_tweens.h"
#include "engine/scene/scene.h"
#include "engine/ui/atlas.h"
#include "engine/ui/button.h"
#include "engine/ui/grid.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/sprite.h"
#include "engine/ui/toggle.h"

namespace torvi {

void RollingDots::Describe(engine::Schema<RollingDots>& schema) {
    schema.Optional("m_fInterval", &RollingDots::m_fInterval)
        .Operation("StartRoll", &RollingDots::StartRoll)
        .Operation("StopRoll", &RollingDots::StopRoll);
}

void RollingDots::OnFirstFrame() {
    dots_ = GetInChildren<engine::Grid>()->Owner().Children();
    StopRoll();
    lastStep_ = engine::Time().Real();
}

void RollingDots::StartRoll() {
    // The next dot is again the first. lastStep_ is left alone, so that dot can appear on the very
    // next frame if the interval has already passed.
    index_ = 0;
    rolling_ = true;
}

void RollingDots::StopRoll() {
    rolling_ = false;
    HideDots();
}

void RollingDots::HideDots() {
    index_ = 0;
    for (const engine::Ref<engine::Object>& dot : dots_) dot->SetActive(false);
}

void RollingDots::OnFrame() {
    if (!rolling_ || dots_.empty() || engine::Time().Real() - lastStep_ < m_fInterval) return;
    // Set to the present time rather than moved on by one interval, so a long frame lights one dot
    // and does not catch up on missed steps.
    lastStep_ = engine::Time().Real();
    index_ < dots_.size() ? dots_[index_++]->SetActive(true) : HideDots();
}

void SlicedProgressBar::Describe(engine::Schema<SlicedProgressBar>& schema) {
    schema.Optional("value", &SlicedProgressBar::value).Required("foreground", &SlicedProgressBar::foreground);
}

void SlicedProgressBar::OnFirstFrame() {
    // A window's own panel does not clip, and is not the bar's to hide.
    if (const auto panel = foreground->GetInParents<engine::Panel>(); panel && panel->Clips()) clip_ = panel;
    fullScale_ = foreground->Owner().LocalScale();
}

void SlicedProgressBar::OnFrame() {
    constexpr float kClipHeight = 1024;
    // The clamped value is written back, so a caller who sets 1.5 reads 1 afterwards.
    value = engine::Clamp01(value);
    (clip_ ? clip_->Owner() : foreground->Owner()).SetActive(value > 0);
    if (value == 0) return;

    // With a clipping panel only the panel was switched on above, so the foreground needs its own
    // call.
    foreground->Owner().SetActive(true);
    const float length = fullScale_.x * value;
    if (clip_) {
        clip_->SetClipRange({length / 2, 0, length, kClipHeight});
    } else {
        foreground->Owner().SetLocalScale({length, fullScale_.y, fullScale_.z});
    }
}

void SpriteLoader::SpriteLoad(const engine::Ref<engine::Sprite>& target, std::string targetName,
                              std::string_view atlasPath) const {
    if (!target) return;
    const std::shared_ptr<engine::Atlas> atlas = engine::Load<engine::Atlas>(atlasPath);
    // The atlas is replaced only when it differs, and before the name is set, so the name is given
    // to a sprite that already has the right atlas.
    if (target->GetAtlas() != atlas) target->SetAtlas(atlas);
    target->SetSpriteName(std::move(targetName));
}

void GridAutoCenter::Describe(engine::Schema<GridAutoCenter>& schema) {
    schema.Optional("m_ePivot", &GridAutoCenter::m_ePivot)
        .Operation("RefreshPosition", &GridAutoCenter::RefreshPosition);
}

void GridAutoCenter::Init() {
    // The start position is taken once; after the first refresh the object stands elsewhere, and
    // reading it again would make the grid drift.
    if (grid_) return;
    grid_ = Get<engine::Grid>();
    start_ = Owner().LocalPosition();
}

void GridAutoCenter::RefreshPosition() {
    Init();
    const float span = grid_->cell.x * static_cast<float>(Owner().ChildCount() - 1);
    const float shift = m_ePivot == GridPivot::Center ? span / 2 : m_ePivot == GridPivot::Right ? span : 0;
    Owner().SetLocalPosition(start_ - engine::kRight * shift);
    grid_->Reposition();
}

void ToggleManager::Describe(engine::Schema<ToggleManager>& schema) {
    schema.Operation("IsActive", &ToggleManager::IsActive)
        .Operation("IsActivePhonePage", &ToggleManager::IsActivePhonePage);
}

// Applies a state rather than returning one. The state comes from the current toggle, which is not
// checked, so there must be one when this runs.
void ToggleManager::IsActive() {
    const bool on = engine::Toggle::Current()->IsOn();
    Get<engine::TweenPosition>()->Play(on);
    Get<engine::TweenScale>()->Play(on);
    const std::string sprite = on ? "xuanzhong_yeqian" : "weixuanzhong_yeqian";
    Get<engine::Sprite>()->SetSpriteName(sprite);
    // The button gets the same name, so its normal look agrees with the sprite.
    Get<engine::Button>()->SetNormalSprite(sprite);
    for (const auto& label : Owner().GetAllInChildren<engine::Label>()) {
        label->SetColor(on ? engine::kWhite : engine::kBlack);
    }
}

void ToggleManager::IsActivePhonePage() {
    constexpr engine::Color kGrey{0.627f, 0.627f, 0.627f, 1};
    const bool on = engine::Toggle::Current()->IsOn();
    // The object needs children named "Selected" and "Name", the latter with a label.
    Owner().Find("Selected")->SetActive(on);
    Owner().Find("Name")->Get<engine::Label>()->SetColor(on ? engine::kBlack : kGrey);
}

void UILabelAutoWidth::Describe(engine::Schema<UILabelAutoWidth>& schema) {
    schema.Required("m_pobjLeft", &UILabelAutoWidth::m_pobjLeft);
}

void UILabelAutoWidth::OnFirstFrame() {
    // Without a label the component removes itself, as OnFrame uses label_ unchecked.
    if (!(label_ = Get<engine::Label>())) return RemoveNow();
    fullWidth_ = label_->LineWidth();
}

void UILabelAutoWidth::OnFrame() {
    const float taken = engine::WidgetBounds(*m_pobjLeft, *m_pobjLeft).Size().x * m_pobjLeft->LocalScale().x;
    // Taken from the stored full width, so the label widens again when the neighbour shrinks: 300
    // less 80 gives 220, and less 50 gives 250.
    label_->SetLineWidth(fullWidth_ - taken);
}

}  // namespace torvi

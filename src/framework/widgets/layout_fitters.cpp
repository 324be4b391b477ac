/*
 * Fits a grid and a label to their surroundings, each measuring from a value it stored once, so
 * that repeated updates do not add up.
 */
#include "framework/widgets/layout_fitters.h"

#include "engine/scene/scene.h"
#include "engine/ui/grid.h"
#include "engine/ui/label.h"
#include "engine/ui/widget.h"

namespace torvi {

void GridAutoCenter::Describe(engine::Schema<GridAutoCenter>& schema) {
    schema.Optional("m_ePivot", &GridAutoCenter::m_ePivot)
        .Operation("RefreshPosition", &GridAutoCenter::RefreshPosition);
}

void GridAutoCenter::Init() {
    if (grid_) return;
    grid_ = Get<engine::Grid>();
    start_ = Owner().LocalPosition();
}

void GridAutoCenter::RefreshPosition() {
    Init();
    const float span = grid_->cell.x * static_cast<float>(Owner().ChildCount() - 1);
    // Five cells 100 wide span 400 between the first and last cell, so the grid moves left by 200
    // for Center, 400 for Right and 0 for Left.
    const float shift = m_ePivot == GridPivot::Center ? span / 2 : m_ePivot == GridPivot::Right ? span : 0;
    Owner().SetLocalPosition(start_ - engine::kRight * shift);
    grid_->Reposition();
}

void UILabelAutoWidth::Describe(engine::Schema<UILabelAutoWidth>& schema) {
    schema.Required("m_pobjLeft", &UILabelAutoWidth::m_pobjLeft);
}

void UILabelAutoWidth::OnFirstFrame() {
    if (!(label_ = Get<engine::Label>())) return RemoveNow();
    fullWidth_ = label_->LineWidth();
}

void UILabelAutoWidth::OnFrame() {
    // The bounds are taken relative to the neighbour itself, so its own scale is multiplied in: 40
    // at scale 2 takes 80.
    const float taken = engine::WidgetBounds(*m_pobjLeft, *m_pobjLeft).Size().x * m_pobjLeft->LocalScale().x;
    label_->SetLineWidth(fullWidth_ - taken);
}

}  // namespace torvi

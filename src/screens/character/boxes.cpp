/*
 * Binds the widgets of the confirmation box and the result box, and fills the result box's panels.
 * Strengthening shows two sets of stats, an uncap shows the stage before and after, and a
 * dismantling lists its yield. The first two work from their arguments alone, while the yield is
 * read from the open character window. Titles, buttons and the choice of panel are not handled
 * here.
 */
#include "screens/character/boxes.h"

#include "controllers/role/role_msg_controller.h"
#include "engine/assets/resources.h"
#include "engine/scene/scene.h"
#include "engine/ui/atlas.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "screens/character/material_rows.h"
#include "screens/character/role_info_ui.h"

namespace torvi {
namespace {

constexpr int kIconChild = 1, kFirstStarChild = 2;

void ShowIcon(const engine::Object& head, std::string_view atlas, std::string sprite) {
    // The head must have this child with a sprite on it, as neither is checked before use.
    engine::Sprite& icon = *head.Child(kIconChild)->Get<engine::Sprite>();
    HandleResultMsgBox::ChangeAtlas(icon, atlas);
    // The name is set whether or not the atlas could be loaded.
    icon.SetSpriteName(std::move(sprite));
}

}  // namespace

void HandleMsgBox::Describe(engine::Schema<HandleMsgBox>& schema) {
    schema.Required("titleLabel", &HandleMsgBox::titleLabel)
        .Required("noticeLabel", &HandleMsgBox::noticeLabel)
        .Required("contentLabel", &HandleMsgBox::contentLabel)
        .Required("cancelBtn", &HandleMsgBox::cancelBtn)
        .Required("sureBtn", &HandleMsgBox::sureBtn)
        .Required("retBtn", &HandleMsgBox::retBtn);
}

void HandleResultMsgBox::Describe(engine::Schema<HandleResultMsgBox>& schema) {
    schema.Required("titleLabel", &HandleResultMsgBox::titleLabel)
        .Required("sureBtn", &HandleResultMsgBox::sureBtn)
        .Required("strengthPanel", &HandleResultMsgBox::strengthPanel)
        .Required("attack", &HandleResultMsgBox::attack)
        .Required("hp", &HandleResultMsgBox::hp)
        .Required("def", &HandleResultMsgBox::def)
        .Required("crit", &HandleResultMsgBox::crit)
        .Required("r_attack", &HandleResultMsgBox::r_attack)
        .Required("r_hp", &HandleResultMsgBox::r_hp)
        .Required("r_def", &HandleResultMsgBox::r_def)
        .Required("r_crit", &HandleResultMsgBox::r_crit)
        .Required("breakPanel", &HandleResultMsgBox::breakPanel)
        .Required("headOld", &HandleResultMsgBox::headOld)
        .Required("headNew", &HandleResultMsgBox::headNew)
        .Required("levelOld", &HandleResultMsgBox::levelOld)
        .Required("levelNew", &HandleResultMsgBox::levelNew)
        .Required("breakDownPanel", &HandleResultMsgBox::breakDownPanel)
        .Required("breakDownGrid", &HandleResultMsgBox::breakDownGrid);
}

void HandleResultMsgBox::ChangeAtlas(engine::Sprite& ui, std::string_view atlaspath) {
    if (auto atlas = engine::Load<engine::Atlas>(atlaspath)) ui.SetAtlas(std::move(atlas));
}

void HandleResultMsgBox::StrengthResultShow(const StatValues& before, const StatValues& after) {
    // The labels are matched by position, in the order attack, def, hp, crit. The class declares
    // hp before def, so copying the order of declaration would swap those two figures.
    StatLabels{{attack, def, hp, crit}}.Show(before);
    StatLabels{{r_attack, r_def, r_hp, r_crit}}.Show(after);
}

// `uncapNew` is the stage just reached, and the old side is worked out as one less. With
// `uncapNew` 2, `headOld` and `levelOld` are given stage 1, `headNew` and `levelNew` stage 2. A
// type that matches none of the branches still gets its level caps.
void HandleResultMsgBox::BreakResultShow(int type, int id, int uncapNew, int rank) {
    if (type == RoleMsgController::kCharacter) {
        ShowIcon(*headOld, "UIAtlas/enemyHead/EnemyHead", "touxiang");
    } else if (type == RoleMsgController::kOrder || type == RoleMsgController::kCard) {
        const char* atlas = type == RoleMsgController::kOrder ? "UIAtlas/equip/equip" : "UIAtlas/card/card";
        // Orders and cards show the same icon on both heads, since only the stars differ between
        // the stages.
        for (const auto& head : {headOld, headNew}) ShowIcon(*head, atlas, std::to_string(id));
        // Outside this range the stars stay as they were, though the level caps below are still
        // updated.
        if (uncapNew >= 1 && uncapNew <= Growable::kLastStage) {
            ShowStars(*headOld, uncapNew - 1, kFirstStarChild);
            ShowStars(*headNew, uncapNew, kFirstStarChild);
        }
    }
    // Stage 0 has no stage before it, so `levelOld` is then left alone rather than asked for stage
    // -1.
    if (uncapNew >= 1) ShowLevelCap(*levelOld, rank, uncapNew - 1);
    ShowLevelCap(*levelNew, rank, uncapNew);
}

void HandleResultMsgBox::BreakResultItemList(int BreakDownTargetType) {
    const auto window = RoleInfoUI::Opened();
    if (!window) return;
    if (BreakDownTargetType == RoleMsgController::kOrder) {
        // The item comes from the window, not from an argument, so the window must still hold it
        // when this runs. Other target types leave the grid untouched.
        BreakDownItem::ListYield(*breakDownGrid, Growable::Of(window->BreakDownEqinfo));
    } else if (BreakDownTargetType == RoleMsgController::kCard) {
        BreakDownItem::ListYield(*breakDownGrid, Growable::Of(window->BreakDownCardInfo));
    }
}

}  // namespace torvi

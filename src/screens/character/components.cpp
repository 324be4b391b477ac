/*
 * Registers the character window, its message boxes and the concrete row types with the engine's
 * registry; shared bases such as `GoodsCell`, `OrderRow` and `SlotRow` are not registered
 * themselves.
 */
#include "app/components.h"

#include "engine/scene/registry.h"
#include "screens/character/boxes.h"
#include "screens/character/goods_rows.h"
#include "screens/character/material_rows.h"
#include "screens/character/role_info_ui.h"

namespace torvi {

void RegisterCharacterScreens(engine::Registry& registry) {
    registry.Add<RoleInfoUI, HandleMsgBox, HandleResultMsgBox, MatrialMessageBox>();
    registry.Add<EquipItem, OnEqEquipItem, EquipOnStore, CardItem, OnEqCardItem, CardOnStore>();
    registry.Add<StrengthMatrialItem, BreakItem, BreakDownItem, PieceBrakeItem>();
}

}  // namespace torvi

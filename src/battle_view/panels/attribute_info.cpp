/*
 * Keeps whether a row's button may be used and shows one of its two faces to match. The flag is
 * also what BattleResult tests before it accepts a click.
 */
#include "battle_view/panels/attribute_info.h"

#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"

namespace torvi {

void AttributeInfo::Describe(engine::Schema<AttributeInfo>& schema) {
    schema.Required("level", &AttributeInfo::level).Required("addBtn", &AttributeInfo::addBtn);
}

void AttributeInfo::setAddBtnEnabled(bool enabled) {
    isAddBtnEnabled = enabled;
    updateAddBtnStatus();
}

void AttributeInfo::updateAddBtnStatus() {
    // Both children must exist, as neither lookup is tested.
    addBtn->Owner().Find("enable")->SetActive(isAddBtnEnabled);
    addBtn->Owner().Find("disable")->SetActive(!isAddBtnEnabled);
}

}  // namespace torvi

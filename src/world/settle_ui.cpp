/*
 * Fills the window shown after a quest battle and closes it when the player returns. The caller
 * hands over the coins through the setter first, then calls ShowContent, which reads team 0 from
 * RoleMsgController and spawns a SettleRoleItem for each member it can resolve. Ret starts the way
 * back, and the window closes in the callback.
 */
#include "world/settle_ui.h"

#include <fmt/format.h>

#include "battle/field/battle_ground.h"
#include "controllers/role/role_msg_controller.h"
#include "data/language/string_id_table.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/scene_graph.h"
#include "engine/scene/schema.h"
#include "engine/scene/template.h"
#include "engine/ui/grid.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "framework/scene_system.h"
#include "framework/windows/ui_system.h"
#include "world/map_ui.h"
#include "world/quest_battle.h"
#include "world/site_map_ui.h"

namespace torvi {
namespace {

constexpr float kRoleScale = 1.3f;

}  // namespace

void SettleUI::Describe(engine::Schema<SettleUI>& schema) {
    schema.Extends<UIWindow>()
        .Required("rewardGrid", &SettleUI::rewardGrid)
        .Required("roleGrid", &SettleUI::roleGrid)
        .Required("coinLabel", &SettleUI::coinLabel)
        .Operation("Ret", &SettleUI::Ret);
}

// Keeps the ids unique and in the order of their first arrival: 3, 5, 3 leaves 3, 5.
void SettleUI::SetRoleId(int id) {
    if (std::find(roleIdList.begin(), roleIdList.end(), id) == roleIdList.end()) roleIdList.push_back(id);
}

// Reads _coin once, so SetCoin has to come first. Rows are added without clearing the grid, so
// call it once per window.
void SettleUI::ShowContent() {
    if (const auto grid = rewardGrid->Get<engine::Grid>()) grid->SetEnabled(true);
    const RoleMsgController& player = RoleMsgController::Instance();
    if (const auto* team = player.battleTeamInfo.Find(0)) {
        for (const TeamUnitInfo& unit : *team) {
            const auto id = engine::TryParseInt(unit.charaId);
            // Stored ids are text. With "12", "" and "x" stored and character 12 owned, only one
            // row appears.
            if (unit.charaId.empty() || !id || !player.characterDic.Contains(*id)) continue;
            const auto item = engine::Spawn(SettleRoleItem::kTemplate, roleGrid);
            item->SetLocalScale(engine::Vec3(kRoleScale));
            const auto role = item->Get<SettleRoleItem>();
            // The id must be set before ShowRoleItem, which looks the character up by it.
            role->SetData(*id);
            engine::LogInfo("角色Id为{}", *id);
            role->ShowRoleItem();
        }
    }
    if (const auto grid = roleGrid->Get<engine::Grid>()) grid->SetEnabled(true);
    // With no coins the label keeps the text it already has.
    if (_coin > 0) coinLabel->SetText(std::to_string(_coin));
}

void SettleUI::Ret() {
    // The callback looks the window up again instead of capturing this, so it does nothing if the
    // window is already gone.
    ReturnFromQuestBattle([] {
        if (const auto window = UISystem::Instance().FindWindow<SettleUI>()) window->HideUI();
    });
}

void SettleUI::HideUI() {
    if (const auto window = UISystem::Instance().FindWindow<SettleUI>()) UISystem::Instance().DestroyWindow(window);
}

void SettleRoleItem::Describe(engine::Schema<SettleRoleItem>& schema) {
    schema.Required("roleTex", &SettleRoleItem::roleTex)
        .Required("_name", &SettleRoleItem::_name)
        .Required("_level", &SettleRoleItem::_level);
}

void SettleRoleItem::ShowRoleItem() {
    const auto character = RoleMsgController::Instance().characterDic.ValueOr(_roleId);
    // An id without an owned character leaves the row's labels and picture untouched.
    if (!character) return;
    _name->SetText(UIStringOrText(character->name));
    _level->SetText(fmt::format("LV.{}", character->level));
    roleTex->LoadTexture(fmt::format("Imgs/Chara/Middle/CharaMiddle_{}", _roleId));
}

}  // namespace torvi

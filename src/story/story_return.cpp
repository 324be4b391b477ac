/*
 * Leaves the battle by disposing of it and then loading the GameTitleNetWork scene.
 */
#include "battle/field/battle_ground.h"
#include "framework/scene_system.h"
#include "story/torvi_user_data.h"

namespace torvi {

void TorviUserData::Ret() {
    BattleGround::DisposeBattle();
    SceneSystem::Instance()->LoadScene("GameTitleNetWork", engine::SceneMode::Single);
}

}  // namespace torvi

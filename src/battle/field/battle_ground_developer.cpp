// The battlefield's aids for developers: its markers, the test scene and the keys.

#include "battle/field/battle_ground.h"
#include "battle/units/character.h"
#include "battle_view/hud/battle_ui.h"
#include "engine/assets/project.h"
#include "engine/input/input.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scenes.h"

namespace torvi {
namespace {

using engine::Key;
using engine::Ref;

// A member's Index picks its key in both arrays: slot 0 attacks with J and casts with U, slot 1
// has K and I, slot 2 has L and O.
constexpr std::array<Key, BattleGround::kTeamSize> kAttackKeys{Key::J, Key::K, Key::L};
constexpr std::array<Key, BattleGround::kTeamSize> kSkillKeys{Key::U, Key::I, Key::O};

bool Pressed(Key key) {
    return engine::Shared<engine::Input>().WentDown(key);
}

// Markers without a mesh renderer are passed over; the objects themselves stay active, so their
// positions can still be read.
void ShowMarkers(std::span<const Ref<engine::Object>> markers, bool visible) {
    for (const Ref<engine::Object>& marker : markers) {
        if (const auto mesh = marker->Get<engine::MeshRenderer>()) mesh->SetEnabled(visible);
    }
}

}  // namespace

void BattleGround::setEditorModeObjsVisible(bool visible) {
    ShowMarkers(leftPositions, visible);
    ShowMarkers(rightPositions, visible);
    ShowMarkers(rolePoints, visible);
    for (const Team* team : {&playerTeam, &enemyTeam}) {
        for (const Ref<Character>& unit : Present(*team)) unit->showCollider(visible);
    }
    isEditorModeOpen = visible;
}

// Loading only starts here. load_switch tells updateController to watch async_operation and open
// the battle once it is done.
void BattleGround::StartScene(const std::string& sceneName) {
    async_operation = engine::Shared<engine::Scenes>().Load(sceneName, engine::SceneMode::Additive);
    load_switch = true;
}

void BattleGround::StartScene(int sceneNumber) {
    StartScene(engine::Shared<engine::Project>().scenes.at(sceneNumber));
}

// Polled for input. R works whether or not orders are taken; the keys further down need
// TakesManualOrders.
void BattleGround::updateController() {
    if (load_switch && async_operation->Progress() >= 1) {
        spotLight->SetEnabled(false);
        // Cleared so that this block runs once per load. Progress stays at 1 afterwards, and
        // without this the next update would open the battle again.
        load_switch = false;
        if (const Ref<engine::Object> camera = engine::FindObject("Main Camera")) camera->SetActive(false);
        OpenBattle();
    }
    if (Pressed(Key::R)) resetBattle();
    if (!TakesManualOrders()) return;

    for (const Ref<Character>& member : Present(playerTeam)) {
        if (Pressed(kAttackKeys[member->Index])) member->BeginAttack(false);
        if (Pressed(kSkillKeys[member->Index])) member->BeginSkillCast(false);
        // Toggled member by member, so if one is paused and two are running, Space leaves one
        // running and two paused.
        if (Pressed(Key::Space)) member->isPause ? member->resume() : member->pause();
        if (Pressed(Key::P) && !member->IsDead()) {
            member->data()->CurrentSP = member->data()->MAXSP();
            member->updateSPLine();
        }
    }
    if (Pressed(Key::Tab)) OnClickChangeTarget();
    if (Pressed(Key::T)) RestartHudIntro();
    // Plays the HUD's effect for entering the result by setting its flag and clearing its time,
    // with no battle having to end.
    if (Pressed(Key::Y)) {
        battleUI->isPlayingEnterBattleResultDynamicEffect = true;
        battleUI->dynamitEffectTime = {};
    }
    if (Pressed(Key::F)) battleUI->showBattleFailUI();
    if (Pressed(Key::Z)) battleUI->exitBattleFailUI(false);
    if (Pressed(Key::S)) battleUI->showBattleResultUI();
    if (Pressed(Key::X)) battleUI->hideBattleResultUI();
}

}  // namespace torvi

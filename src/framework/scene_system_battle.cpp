/*
 * Adds the battle's way of loading: characters and general effects are preloaded first, and then
 * the scene is loaded as usual. The preload reports its progress stage by stage into the same
 * loading bar, and the end of its last stage starts Load. When the scene is ready, RevealBattle
 * fades over to it and starts the battle.
 */
#include "battle/field/battle_ground.h"
#include "battle/field/battle_source.h"
#include "engine/scene/scene.h"
#include "framework/resources/resource_manager.h"
#include "framework/scene_system.h"
#include "framework/transfer_view_effect.h"

namespace torvi {
namespace {

constexpr std::string_view kGeneralEffects[] = {"FX_Smoke_HitFly",   "FX_Speedline",      "FX_Smoke_GOAhead",
                                                "FX_Smoke_BackAway", "FX_HitPointA_Base", "FX_HitPointA_Bash",
                                                "FX_HitPointB_Base", "FX_HitPointB_Bash", "FX_HitPointC_Base",
                                                "FX_HitPointC_Bash", "FX_Smoke_TOground", "FX_Velocity Line_Jump"};

}  // namespace

void SceneSystem::LoadBattleScene(std::string name, engine::SceneMode mode, engine::Callback<> callBack1,
                                  engine::Callback<> callBack2) {
    const auto begin = [this, name, mode, callBack2] {
        ShowLoadingScreen(name, callBack2);
        Preload(mode);
    };
    Request(name, std::move(callBack1), {this, begin});
}

void SceneSystem::Preload(engine::SceneMode mode) {
    ResourceManager& resources = ResourceManager::Instance();
    resources.preLoadAllCharacters();
    resources.preLoadAllGeneralEffects(kGeneralEffects);
    // Set before the preload starts, so that no report is missed.
    resources.updateProgress = {this, [this, mode](float share) { OnPreloadProgress(mode, share); }};
    resources.startPreLoading();
}

void SceneSystem::OnPreloadProgress(engine::SceneMode mode, float share) {
    // In the second stage, with 10 percent done, a share of 0.5 gives 15 * 0.5, rounded down to 7,
    // and the bar shows 17.
    const int part = engine::FloorToInt(percentParts.at(idx) * share);
    SetLoadingPercentage(progress + part);
    // A stage ends only on a share of exactly 1; its part is then added for good.
    if (share != 1) return;
    progress += part;
    // After the third stage idx is 3 and progress is 50. The fourth share is not read: Load fills
    // whatever remains, here 50 to 100.
    if (++idx + 1 == percentParts.size()) Run(Load(mode, &SceneSystem::RevealBattle));
}

void SceneSystem::RevealBattle() {
    const auto whileBlack = [this] {
        BattleGround::hideBackgroundSceneCamera();
        Owner().SetActive(false);
    };
    TransferViewEffect::Instance().showBlackScreenExchange({this, whileBlack}, [] {
        // A battle whose root could not be built goes back at once.
        const auto battle = engine::FindComponent<BattleGround>();
        battle ? battle->startBattle() : AbandonBattle();
    });
}

}  // namespace torvi

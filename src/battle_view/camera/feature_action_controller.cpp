/*
 * Plays a battle command's cinematic by pairing two kept things: the entity made from the template
 * that `TimelineRes` names, and the timeline that `AnimId` names. `play` looks up both, loading
 * what it does not yet hold, gives the timeline to the entity and leaves it to the entity to
 * report the end. Entries can outlive what they held, so the lookups test the value as well as the
 * key. `dispose` empties both maps.
 */
#include "battle_view/camera/feature_action_controller.h"

#include "battle/rules/battle_command.h"
#include "battle_view/camera/time_line_entity.h"
#include "engine/cinema/camera_brain.h"
#include "engine/scene/scene.h"
#include "framework/helpers/singleton.h"

namespace torvi {
namespace {

using engine::Object;
using engine::Ref;

constexpr char kFolder[] = "Timelines/";

}  // namespace

Ref<FeatureActionController> FeatureActionController::Instance() {
    return SceneSingleton<FeatureActionController>("FeatureActionController", nullptr, /*kept=*/false);
}

void FeatureActionController::play(const std::shared_ptr<BattleCommand>& bc, const Ref<Object>& virtualCamera,
                                   const Ref<Object>& main, const engine::Callback<>& initFunc,
                                   const featureCameraPlayFinished& finishedFunc) {
    // "0" means no cinematic, just as an empty name does.
    if (!bc || bc->TimelineRes.empty() || bc->TimelineRes == "0") return finishedFunc();
    const Ref<TimeLineEntity> entity = EntityFor(bc->TimelineRes);
    if (!entity) return finishedFunc();

    // Runs before the timeline is looked up, so a command whose `AnimId` has no timeline still
    // gets both callbacks, `initFunc` and then `finishedFunc`.
    initFunc();
    const std::shared_ptr<engine::Timeline> asset = AssetFor(bc->AnimId);
    if (!asset) {
        engine::LogWarning("缺少对应timeline资源：{}", bc->AnimId);
        return finishedFunc();
    }
    entity->initialized(asset);
    entity->play(virtualCamera, main, finishedFunc);
}

Ref<TimeLineEntity> FeatureActionController::EntityFor(const std::string& timeLineRes) {
    if (const auto kept = timelineDic.find(timeLineRes); kept != timelineDic.end() && kept->second) return kept->second;
    const Ref<Object> prefab = engine::LoadTemplate(kFolder + timeLineRes);
    // Checked on the template, before anything is instantiated, so a template without the
    // component leaves no stray object and no entry.
    if (!prefab || !prefab->Get<TimeLineEntity>()) return nullptr;
    return timelineDic[timeLineRes] = engine::Instantiate(prefab, &Owner())->Get<TimeLineEntity>();
}

std::shared_ptr<engine::Timeline> FeatureActionController::AssetFor(const std::string& animId) {
    if (const auto kept = playableAssetDic.find(animId); kept != playableAssetDic.end() && kept->second) {
        return kept->second;
    }
    const auto loaded = engine::Load<engine::Timeline>(kFolder + animId);
    // A failed load is not remembered; the next `play` tries again.
    if (!loaded) return nullptr;
    // A copy, since playing it writes the fighter's place into its tracks.
    return playableAssetDic[animId] = std::make_shared<engine::Timeline>(*loaded);
}

void FeatureActionController::removeEntity(const std::string& timeLineRes) {
    const auto kept = timelineDic.find(timeLineRes);
    if (kept != timelineDic.end() && kept->second) kept->second->Owner().DestroyNow();
}

void FeatureActionController::removePlayableAsset(const std::string& playableAssetName) {
    // Gives up only this map's share. A player that still holds the timeline keeps it alive.
    if (const auto kept = playableAssetDic.find(playableAssetName); kept != playableAssetDic.end())
        kept->second.reset();
}

void FeatureActionController::dispose() {
    // Safe to walk the map here only because `removeEntity` leaves the entry in place; erasing it
    // there would invalidate this loop's iterator. The same holds for the assets below.
    for (const auto& [name, entity] : timelineDic) removeEntity(name);
    timelineDic.clear();
    for (const auto& [name, asset] : playableAssetDic) removePlayableAsset(name);
    playableAssetDic.clear();
    engine::CameraBrain::SetSoloCamera(nullptr);
}

}  // namespace torvi

/*
 * Tests loading a battle's templates ahead of time: the progress reports, the loading screen built
 * on them, and the caches that answer later lookups. A planned battle decides what is loaded,
 * startPreLoading runs three phases, and each phase closes with a report of 1. The caches belong
 * to a shared manager and keep misses as well as hits, so files have to be written before the
 * first lookup of their name.
 */
#include "data/tables/battle_tables.h"
#include "engine/ui/label.h"
#include "framework/resources/resource_manager.h"
#include "framework/scene_system.h"
#include "support/battle_driver.h"

namespace torvi {
namespace {

using Preload = support::BattleDriver;

TEST_F(Preload, ThreePhasesEachEndWithOneFullReportAndSurviveMissingAndBrokenTemplates) {
    WriteContent("Effects/Generaleffects/Broken.object.json", "{");
    // The table now names a model that does not exist, while the file above is cut off after its
    // first brace. Neither may keep a phase from reaching 1.
    MonsterMgr::GetInfoById(102)->monsterResource = "Nobody";
    PlanBattle({.party = {1010, 1009}, .enemyList = "1_1:101_1|101_1;2_0:102_1"});
    ResourceManager& resources = ResourceManager::Instance();
    std::vector<float> reports;
    resources.updateProgress = [&reports](float share) { reports.push_back(share); };

    resources.preLoadAllCharacters();
    resources.preLoadAllGeneralEffects(std::array<std::string_view, 2>{"Broken", "Kaia"});
    resources.startPreLoading();
    WaitUntil("the third phase is over", [&] { return std::ranges::count(reports, 1.0f) == 3; });
    // The extra second leaves room for a late report; the last one must still be 1.
    StepSeconds(1);

    EXPECT_TRUE(TakeError("Broken.object.json"));
    EXPECT_THAT(std::span(reports).first(5), ::testing::ElementsAre(0.2f, 0.4f, 0.6f, 0.8f, 1));
    EXPECT_EQ(reports.back(), 1);
    EXPECT_TRUE(resources.isAllResourceLoaded);
    EXPECT_TRUE(resources.hasModelPrefab("Wisp") && !resources.hasModelPrefab("Nobody"));
    EXPECT_TRUE(resources.hasBattleEffectPrefab("Bram_Skill") && !resources.hasBattleEffectPrefab("Suvi_Skill"));
    EXPECT_TRUE(resources.hasEffectPrefab("fx_Kaia_Attack1") && resources.hasGeneralEffectPrefab("FX_HitPointA_Base"));
}

TEST_F(Preload, TheBarRisesThroughEveryStageAndTheBattleOpensOnlyWhenThePictureIsBack) {
    PlanBattle();
    const engine::Ref<SceneSystem> scenes = SceneSystem::Instance();
    const engine::Ref<engine::Object> camera = SpawnJson(R"({"name": "Main Camera", "Camera": {}})");
    // The camera has to outlive the scene change, so that its state can be checked afterwards.
    camera->KeepAcrossScenes();
    // It starts as true, so the test also fails if the first callback is never run.
    bool preloadedWhileBlack = true;
    scenes->LoadBattleScene(
        "Harbour", engine::SceneMode::Single,
        [&] { preloadedWhileBlack = ResourceManager::Instance().hasModelPrefab("Kaia"); },
        [this] { battle = BattleGround::CreateBattle(); });

    std::vector<int> shown;
    WaitUntil("the loading screen is gone", [&] {
        // An inactive screen ends the wait only after some percentage was seen, because the screen
        // may not be up yet in the first frames.
        if (!scenes->Owner().IsActive()) return !shown.empty();
        shown.push_back(std::stoi(scenes->Owner().Find("txt_loadPercent")->Get<engine::Label>()->Text()));
        return false;
    });
    EXPECT_FALSE(preloadedWhileBlack);
    // Repeated values are fine here, since the same percentage may stand for several frames; only
    // a step back fails.
    EXPECT_TRUE(std::ranges::is_sorted(shown));
    EXPECT_THAT(shown, ::testing::IsSupersetOf({0, 10, 25, 50, 75, 100}));
    EXPECT_FALSE(camera->IsActive());
    EXPECT_TRUE(Battle().GameFinished);
    WaitForOrders();
}

TEST_F(Preload, EmptyPhasesReportAtOnce) {
    std::vector<float> reports;
    ResourceManager::Instance().updateProgress = [&reports](float share) { reports.push_back(share); };
    ResourceManager::Instance().startPreLoading();
    // No battle is planned and no frame is stepped, so all three reports must come from within the
    // call.
    EXPECT_THAT(reports, ::testing::ElementsAre(1, 1, 1));
}

TEST_F(Preload, AMissIsRememberedUntilTheCachesAreCleared) {
    ResourceManager& resources = ResourceManager::Instance();
    EXPECT_TRUE(resources.getEffectPrefab("empty"));
    EXPECT_FALSE(resources.getEffectPrefab("unfoldered"));
    EXPECT_FALSE(resources.getModelPrefab("Late"));

    WriteContent("Models/Prefabs/Late.object.json", "{}");
    // The file exists by now, but the earlier miss is still cached; only clearDictionary makes the
    // manager look again.
    EXPECT_FALSE(resources.getModelPrefab("Late"));
    resources.clearDictionary();
    EXPECT_TRUE(resources.getModelPrefab("Late"));
    // The template is an empty object, so it loads as a model but cannot serve as a character.
    EXPECT_FALSE(resources.createCharacter("Late"));
}

}  // namespace
}  // namespace torvi

/*
 * Checks small visual components on objects built from JSON: a fader that swaps shaders, an action
 * that plays a copy of an effect, a rig that renders through its own camera, and actions made from
 * a name. Each test spawns its objects, calls the component directly, steps the clock and reads
 * materials, children or transforms. The numbers in the JSON are what the expected values come
 * from.
 */
#include "battle_view/visuals/alpha_controller.h"
#include "battle_view/visuals/character_action.h"
#include "battle_view/visuals/inverted_effect.h"
#include "battle_view/visuals/ranged_action.h"
#include "engine/animation/animation_clip.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "framework/framework_fixture.h"

namespace torvi {
namespace {

using engine::Object;
using engine::Ref;
using engine::Shader;
using engine::Vec3;
using Visuals = FrameworkTest;

TEST_F(Visuals, AFadeTurnsRoundAtOnceAndPutsTheShadersBack) {
    const Ref<Object> model = SpawnJson(R"({"AlphaController": {}, "MeshRenderer": {"material": {"color": "#ff0000"}},
        "children": [{"name": "Capsule", "MeshRenderer": {}}]})");
    const Ref<AlphaController> fader = model->Get<AlphaController>();
    const engine::Material& skin = model->Get<engine::Renderer>()->GetMaterial();
    std::string calls;
    fader->transparentFinished = [&] { calls += "gone "; };
    // The two callbacks write into one string, so the last check sees how often each ran and in
    // which order.
    fader->opaqueFinished = [&] { calls += "back "; };

    fader->beOpaque();
    fader->beTransparent();
    StepSeconds(0.2);
    EXPECT_NEAR(skin.MainColor().a, 0.5f, 0.1f);
    EXPECT_EQ(skin.GetShader().name, Shader::kToonAlpha);
    // The child named Capsule keeps its opaque shader while the model around it fades.
    EXPECT_TRUE(model->Find("Capsule")->Get<engine::Renderer>()->UsesShader(Shader::kToon));
    fader->beOpaque();
    Step();
    // Turning round starts from nearly clear, not from the 0.5 just reached, and climbs from
    // there.
    EXPECT_LT(skin.MainColor().a, 0.05f);
    StepSeconds(0.5);
    EXPECT_EQ(skin.MainColor(), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(skin.GetShader().name, Shader::kToon);

    for (int time = 0; time < 2; ++time) {
        fader->beTransparent();
        StepSeconds(0.5);
    }
    // Only a finished fade calls back. Asking an opaque model to be opaque, cutting a fade short
    // and asking a clear model to be transparent add nothing.
    EXPECT_EQ(calls, "back gone ");
}

TEST_F(Visuals, ARangedActionDestroysOnlyItsOwnCopy) {
    const Ref<Object> root = SpawnJson(R"({"children": [{"name": "my effect"},
        {"name": "Action", "RangedAction": {"effectPrefabs": ["../my effect"], "playTime": 1}}]})");
    const Ref<RangedAction> action = root->GetInChildren<RangedAction>();
    action->playEffect();
    action->playEffect();
    // Two children and one copy: the second call leaves no second copy behind.
    EXPECT_EQ(root->ChildCount(), 3);
    EXPECT_EQ(action->onePhaseEffect->LocalPosition(), Vec3(1));
    StepSeconds(1.1);
    // The copy goes after its playTime of 1 s, while the object it was copied from stays.
    EXPECT_EQ(root->ChildCount(), 2);
    EXPECT_TRUE(root->Find("my effect"));
}

TEST_F(Visuals, TheRenderRigSizesItselfAndRunsItsCameraForOneFrame) {
    const Ref<InvertedEffect> rig = SpawnJson(R"({"InvertedEffect": {"m_Size": 2}, "ToonLightDir": {}, "children": [
        {"active": false, "Camera": {}}, {"MeshRenderer": {"mesh": "Quad"}}]})")
                                        ->Get<InvertedEffect>();
    rig->setRender();
    EXPECT_TRUE(rig->m_Cam->IsRunning());
    // The camera's object starts inactive and setRender switches it on; by the second step its one
    // frame is over.
    Step(2);
    EXPECT_FALSE(rig->m_Cam->IsRunning());
    EXPECT_EQ(rig->m_Cam->orthographicSize, 2);
    EXPECT_EQ(rig->m_QuadObj->LocalScale(), Vec3(1280, 1280, 2));
    EXPECT_EQ(engine::ShaderGlobals().GetVector(engine::kToonLightDirection), engine::Vec4(0, 0, -1, 0));
}

TEST_F(Visuals, ActionsAreMadeByNameAndLetAnEffectsPartsLoose) {
    // An unknown name is not an error: Contains denies it and Create gives an empty pointer.
    EXPECT_FALSE(CharacterAction::Contains("Dance") || CharacterAction::Create("Dance"));
    EXPECT_TRUE(dynamic_cast<Action_AllAttack*>(CharacterAction::Create("AllAttack").get()));
    const std::unique_ptr<CharacterAction> shake = CharacterAction::Create("ShakeCamera");
    shake->Init("ShakeCamera", {.intParameter = 3}, nullptr, nullptr);
    EXPECT_EQ(dynamic_cast<Action_ShakeCamera&>(*shake).level, 3);

    WriteContent("Puff.object.json", R"({"scale": 3, "children": [{"name": "Part", "position": [0, 0, 1]}]})");
    CharacterAction::CreateEffect("Puff", SpawnJson(R"({"position": [4, 0, 0], "rotation": [0, 90, 0]})"));
    EXPECT_FALSE(engine::FindObject("Puff"));
    // A turn of 90 degrees about y sends the part's offset (0, 0, 1) to (1, 0, 0), and 4 + 1 = 5.
    // The effect's own scale of 3 does not count, or x would be 7.
    EXPECT_TRUE(engine::NearlyEqual(engine::FindObject("Part")->Position(), {5, 0, 0}));
}

}  // namespace
}  // namespace torvi

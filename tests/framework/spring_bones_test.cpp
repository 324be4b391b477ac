#include "framework/spring_bones/physical_bone.h"
#include "framework/spring_bones/physical_bone_collider.h"
#include "framework/spring_bones/physical_bone_wind_zone.h"
#include "support/game_driver.h"

namespace torvi {
namespace {

/// A limp strand of two bones, each one unit long, held out along x.
class SpringBones : public support::GameDriver {
protected:
    void SetUp() override {
        GameDriver::SetUp();
        rig_ = SpawnJson(R"({"PhysicalBoneManager": {"boneRoots": ["Root"]}, "children": [
            {"name": "Root", "PhysicalBone": {"stiffness": 0}, "children": [
                {"name": "Middle", "position": [1, 0], "children": [{"name": "Tip", "position": [1, 0]}]}]}]})");
        chain_ = rig_->GetInChildren<PhysicalBone>();
        chain_->Initialize();
    }

    engine::Vec3 SettledTip() {
        StepSeconds(12);
        return rig_->Find("Root/Middle/Tip")->Position();
    }

    engine::Ref<engine::Object> rig_;
    engine::Ref<PhysicalBone> chain_;
};

TEST_F(SpringBones, ALimpStrandHangsDownAndAStiffOneHoldsItself) {
    EXPECT_EQ(chain_->boneCount(), 2);
    EXPECT_EQ(chain_->maxDeep, 2);
    EXPECT_LT(glm::distance(SettledTip(), {0, -2, 0}), 0.05f);
    chain_->stiffness = 1000;
    EXPECT_LT(glm::distance(SettledTip(), {2, 0, 0}), 0.1f);
}

TEST_F(SpringBones, ABoneCanBeFrozenOrLimited) {
    EXPECT_FALSE(chain_->setBoneAttribute("Tip", std::make_shared<BoneAttribute>()));
    EXPECT_TRUE(chain_->setBoneAttribute("Root", std::make_shared<BoneAttribute>(BoneAttribute{.freezed = true})));
    chain_->getBoneAttribute("Middle")->rotationLimit = true;
    chain_->getBoneAttribute("Middle")->maxRotationAngle = 30;
    EXPECT_LT(glm::distance(SettledTip(), {1.866f, -0.5f, 0}), 0.02f);
}

TEST_F(SpringBones, CollidersHoldItUpAndWindBlowsItAside) {
    const auto table =
        SpawnJson(R"({"position": [1.5, -1], "BoxCollider": {"size": [4, 1, 4]}, "PhysicalBoneCollider": {}})");
    rig_->Get<PhysicalBoneManager>()->addGlobalCollider(table->Get<PhysicalBoneCollider>());
    EXPECT_NEAR(SettledTip().y, -0.4f, 0.05f);

    table->DestroyNow();
    const auto wind =
        SpawnJson(R"({"WindZone": {"windMain": 2}, "PhysicalBoneWindZone": {}})")->Get<PhysicalBoneWindZone>();
    EXPECT_GT(SettledTip().z, 0.3f);
    EXPECT_GE(wind->windForce, 1.6f);
}

TEST_F(SpringBones, ABoneKnowsWhatItRestsOn) {
    const auto table =
        SpawnJson(R"({"position": [1.5, -1], "BoxCollider": {"size": [4, 1, 4]}, "PhysicalBoneCollider": {}})");
    const auto surface = table->Get<PhysicalBoneCollider>();
    rig_->Get<PhysicalBoneManager>()->addGlobalCollider(surface);
    SettledTip();
    const PhysicalBoneBase& tip = chain_->softBones[1];
    EXPECT_EQ(tip.contactCollider, surface);
    EXPECT_EQ(tip.contactColliderCount, 1);

    table->DestroyNow();
    StepSeconds(1);
    EXPECT_FALSE(tip.contactCollider);
    EXPECT_EQ(tip.contactColliderCount, 0);
}

TEST_F(SpringBones, AColliderWithoutAShapeIsABallThatGrowsWithItsObject) {
    // Unscaled, the ball would stay clear of the settled tip, 0.9 below it.
    const auto ball =
        SpawnJson(R"({"position": [0, -2.9], "scale": [2, 2, 2], "PhysicalBoneCollider": {"radius": 0.5}})");
    rig_->Get<PhysicalBoneManager>()->addGlobalCollider(ball->Get<PhysicalBoneCollider>());
    EXPECT_GT(glm::distance(SettledTip(), ball->Position()), 1.08f);
}

TEST_F(SpringBones, AStiffStrandSmoothedForSpeedKeepsUpWithItsMovingRoot) {
    chain_->stiffness = 1000;
    chain_->highStiffnessTweenFix = true;
    SettledTip();
    for (int frame = 0; frame < 120; ++frame) {
        rig_->SetPosition(rig_->Position() + engine::Vec3(0, 0, 0.05f));
        Step();
    }
    const engine::Vec3 held = rig_->Find("Root")->Position() + engine::Vec3(2, 0, 0);
    EXPECT_LT(glm::distance(rig_->Find("Root/Middle/Tip")->Position(), held), 0.2f);
}

TEST_F(SpringBones, AtTwiceTheStepRateEveryFrameShowsTheStrandFurtherOn) {
    // Every other frame has no step of its own, and shows the bones between the last two; the first two frames show
    // the strand between its first two poses, which are one.
    Step(2, 1.0 / 120);
    const auto tip = rig_->Find("Root/Middle/Tip");
    engine::Vec3 last = tip->Position();
    for (int frame = 0; frame < 8; ++frame) {
        Step(1, 1.0 / 120);
        EXPECT_NE(tip->Position(), last) << frame;
        last = tip->Position();
    }
}

TEST_F(SpringBones, ARateOfZeroMovesNothing) {
    rig_->Get<PhysicalBoneManager>()->solveRate = 0;
    EXPECT_EQ(SettledTip(), engine::Vec3(2, 0, 0));
}

}  // namespace
}  // namespace torvi

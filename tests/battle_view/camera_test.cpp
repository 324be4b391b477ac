/*
 * Runs the battle cameras, the camera shake and the timeline cinematics inside a driven game. One
 * fixture spawns the camera rig, writes two timelines of 0.31 and 1 second, and places a turned
 * fighter away from the origin. The tests step the game and read back the solo camera, the
 * recorded offsets or the order of callbacks, which the fixture gathers as words in one string.
 */
#include "battle/rules/battle_command.h"
#include "battle_view/camera/battle_camera_controller.h"
#include "battle_view/camera/camera_shake_effect.h"
#include "battle_view/camera/feature_action_controller.h"
#include "battle_view/camera/time_line_entity.h"
#include "engine/cinema/camera_brain.h"
#include "engine/cinema/target_group.h"
#include "support/game_driver.h"

namespace torvi {
namespace {

using engine::CameraBrain;
using engine::Object;
using engine::Ref;
using ShakeType = CameraShakeEffect::ShakeType;

class BattleCamera : public support::GameDriver {
protected:
    void SetUp() override {
        GameDriver::SetUp();
        rig = SpawnJson(R"({"include": "GUI/BattleGround/CameraRig", "BattleCameraController": {"targets": "Group",
            "virtualCameras": ["BattleCamera", "CinematicCamera", "DollyCamera"], "dollyVC": "DollyCamera"}})")
                  ->Get<BattleCameraController>();
        WriteContent("Timelines/Set.object.json",
                     R"({"TimelinePlayer": {}, "TimeLineEntity": {"playableDirector": "."}})");
        for (const auto& [name, seconds] : {std::pair("Short", 0.31), {"Long", 1.0}}) {
            // The offset of 9, 2, 9 and 30 degrees lies far from the fighter, so a cinematic that
            // is not carried to the fighter shows at once.
            WriteContent(fmt::format("Timelines/{}.timeline.json", name), fmt::format(R"({{"tracks": [
                {{"name": "TransitionSchedulingTrack", "kind": "Animation", "offset": {{"position": [9, 2, 9], "eulerAngles": [0, 30, 0]}},
                  "clips": [{{"duration": {}, "clip": {{"tracks": [{{"position": [[0, [0, 0, 1]]]}}]}}}}]}}]}})",
                                                                                      seconds));
        }
        fighter = SpawnJson(R"({"position": [5, 1, -3], "rotation": [0, 90, 0]})");
    }

    // Both callbacks append to `calls`, and `then` runs after "end " is written, so whatever
    // `then` starts is recorded behind it.
    void Play(const char* timelineRes, const char* animId, engine::Callback<> then = nullptr) {
        const auto command = std::make_shared<BattleCommand>();
        command->TimelineRes = timelineRes;
        command->AnimId = animId;
        FeatureActionController::Instance()->play(
            command, &rig->getVirtualCamera(3)->Owner(), fighter, [this] { calls += "init "; },
            [this, then] {
                calls += "end ";
                then();
            });
    }

    Ref<BattleCameraController> rig;
    Ref<Object> fighter;
    std::string calls;
};

TEST_F(BattleCamera, TheGroupHoldsEachExistingPointOnceAndOneCameraIsSolo) {
    const Ref<Object> other = Object::Create();
    // Null is dropped and the second mention of the fighter adds nothing, so four entries leave 2
    // points.
    rig->addTargetsToGroup({fighter, nullptr, other, fighter});
    EXPECT_EQ(rig->getPointsCount(), 2);
    rig->removeTargetToGroup(fighter);
    ASSERT_EQ(rig->targets->members.size(), 1u);
    EXPECT_EQ(rig->targets->members[0].target, other);
    rig->clearAllTargets();
    EXPECT_TRUE(rig->targets->members.empty());

    // Camera numbers count from 1, so 3 is the last of the three.
    rig->switchVirtualCamera(3);
    rig->switchVirtualCamera(1);
    rig->setDollyVCPosition(1);
    Step();
    EXPECT_FALSE(rig->getVirtualCamera(2)->IsRunning() || rig->getVirtualCamera(3)->IsRunning());
    EXPECT_GT(rig->Owner().Find("BattleFieldShot")->Position().x, 5);
    // With three cameras, 7 names none: the lookup gives null and no exception or crash may
    // follow.
    rig->switchVirtualCamera(7);
    EXPECT_EQ(CameraBrain::SoloCamera(), rig->dollyVC);
    EXPECT_FALSE(rig->dollyVC->IsRunning() || rig->getVirtualCamera(7));
}

TEST_F(BattleCamera, AShakeIsFullForHalfItsTimeAndThenFades) {
    const Ref<CameraShakeEffect> shaker = fighter->Add<CameraShakeEffect>();
    std::vector<float> offsets;
    // The value to be shaken is a constant 10, and the recorder takes it off again, so `offsets`
    // holds the bare displacement of each frame.
    const auto shake = [&](float duration, ShakeType type) {
        offsets.clear();
        shaker->Shake(
            2, 0, duration, [] { return 10.0f; }, [&](float value) { offsets.push_back(value - 10); }, type,
            [this] { calls += "end "; });
    };
    Step(1, 0.125);
    shake(1, ShakeType::Periodic);
    Step(9, 0.125);
    // Eight steps of 0.125 s fill the second. Up to 0.5 s the share is 1; after that it is the
    // time left over half the duration, as at 0.625 s: 0.375 / 0.5 = 0.75.
    const float shares[] = {1, 1, 1, 1, 0.75f, 0.5f, 0.25f, 0};
    ASSERT_EQ(offsets.size(), std::size(shares));
    EXPECT_GT(std::abs(offsets[0]), 0.01f);
    for (std::size_t i = 0; i < offsets.size(); ++i) EXPECT_NEAR(offsets[i], offsets[0] * shares[i], 1e-4f);

    // A shake without duration moves nothing but still reports its end; the other "end " is that
    // of the shake before.
    shake(0, ShakeType::Random);
    EXPECT_TRUE(offsets.empty());
    EXPECT_EQ(calls, "end end ");

    shaker->ShakePositionY(0.5f, 5, 1, ShakeType::Random);
    EXPECT_EQ(fighter->Position().x, 5);
    EXPECT_NE(fighter->Position().y, 1);
    EXPECT_NEAR(fighter->Position().y, 1, 0.5f);
}

TEST_F(BattleCamera, AMissingCinematicNeverHoldsTheBattleUp) {
    for (const auto& [timelineRes, expected] :
         {std::pair("0", "end "), {"", "end "}, {"None", "end "}, {"Set", "init end "}}) {
        // No frame is stepped, so the end has to be reported within the call itself. Only "Set"
        // names an existing object, which is why it alone gets as far as "init ".
        Play(timelineRes, "Missing");
        EXPECT_EQ(std::exchange(calls, ""), expected) << timelineRes;
    }
    EXPECT_TRUE(Logged("缺少对应timeline资源：Missing"));
}

TEST_F(BattleCamera, ACinematicIsCarriedToItsFighterAndItsEndCanStartTheNext) {
    rig->switchVirtualCamera(3);
    // The second cinematic starts from inside the end of the first, while the controller is still
    // finishing that one.
    Play("Set", "Short", [this] { Play("Set", "Long"); });
    Step();
    const Ref<Object> eye = rig->Owner().Find("BattleFieldShot");
    // The clip's one unit along z, turned by the fighter's 90 degrees, points along x: 5 + 1 = 6.
    // The height is the track's own 2, and the yaw is 90 without the track's 30.
    EXPECT_LT(glm::distance(eye->Position(), engine::Vec3(6, 2, -3)), 0.001f);
    EXPECT_NEAR(eye->Euler().y, 90, 0.01f);
    EXPECT_EQ(engine::Load<engine::Timeline>("Timelines/Short")->tracks[0].offset->position.x, 9) << "it plays a copy";

    // Short ends near 0.31 s and Long would end near 1.31 s, so at 1.2 s only the second "init "
    // has been added.
    StepSeconds(1.2);
    EXPECT_EQ(calls, "init end init ");
    StepSeconds(1);
    EXPECT_EQ(calls, "init end init end ");

    const Ref<FeatureActionController> controller = FeatureActionController::Instance();
    // Both cinematics used "Set", and they share one child.
    EXPECT_EQ(controller->Owner().ChildCount(), 1);
    controller->dispose();
    EXPECT_EQ(controller->Owner().ChildCount(), 0);
    EXPECT_TRUE(controller->timelineDic.empty() && controller->playableAssetDic.empty());
    EXPECT_FALSE(CameraBrain::SoloCamera());
}

}  // namespace
}  // namespace torvi

/*
 * Checks the virtual cameras and the path follower on a small scene spawned from JSON. A brain on
 * the real camera takes position and field of view from the leading virtual camera, so the tests
 * move targets or change the leader, step, and read the real camera. The follower test uses a path
 * of its own instead. Where movement is eased, the tests wait a few seconds before comparing.
 */
#include "engine/cinema/camera_brain.h"
#include "engine/cinema/path_follower.h"
#include "engine/cinema/spline_path.h"
#include "engine/cinema/target_group.h"
#include "engine/render/camera.h"
#include "support/driver.h"

namespace engine {
namespace {

class CameraRig : public support::Driver {
protected:
    // Follow leads with priority 2 over Dolly's 1. The step at the end lets the brain place the
    // eye before a test looks at it.
    void SetUp() override {
        Driver::SetUp();
        rig = SpawnJson(R"({"children": [
            {"name": "Eye", "Camera": {}, "CameraBrain": {}, "children": [{"name": "Second", "Camera": {}}]},
            {"name": "A", "position": [-1, 0, 0]}, {"name": "B", "position": [1, 0, 0]},
            {"name": "Group", "TargetGroup": {"members": [{"target": "../A"}, {"target": "../B"}]}},
            {"name": "Follow", "VirtualCamera": {"priority": 2, "fieldOfView": 30}, "FollowTransposer":
                {"follow": "../Group", "followOffset": [0, 0, -10], "frame": [0.1, 0.3, 0.8, 0.6], "damping": 0.2}},
            {"name": "Rail", "SplinePath": {"points": [[0, 4, 0], [3, 4, 0], [10, 4, 0]]}},
            {"name": "Dolly", "CameraDolly": {"path": "../Rail", "pathPosition": 0.5},
             "VirtualCamera": {"priority": 1, "fieldOfView": 50, "blendSeconds": 1, "lookAt": "../A"}}]})");
        eye = rig->Find("Eye")->Get<Camera>();
        Step();
    }

    Ref<Object> rig;
    Ref<Camera> eye;
};

TEST_F(CameraRig, BacksAwayJustFarEnoughToKeepAGroupInItsFrame) {
    EXPECT_TRUE(NearlyEqual(eye->Owner().Position(), {0, 0, -10}));

    rig->Find("B")->SetPosition({21, 0, 0});
    Step();
    EXPECT_LT(eye->Owner().Position().x, 1) << "it eases over";
    StepSeconds(3);
    // The frame spans 0.1 to 0.9 across. The members stand at -1 and 21, and the points at the
    // edges lie one unit further out, so a member counts with a radius of 1.
    EXPECT_NEAR(eye->WorldToViewport({-2, 0, 0}).x, 0.1f, 0.002f);
    EXPECT_NEAR(eye->WorldToViewport({22, 0, 0}).x, 0.9f, 0.002f);

    rig->Find("B")->SetPosition({1, 8, 0});
    StepSeconds(3);
    // The frame spans 0.3 to 0.9 upwards, which leaves 0.2 below the middle and 0.4 above it, so
    // the lower edge decides the distance.
    EXPECT_NEAR(eye->WorldToViewport({0, -1, 0}).y, 0.3f, 0.002f) << "the frame is tighter below";

    // A destroyed member drops out of the group, whose middle moves to A.
    rig->Find("B")->DestroyNow();
    StepSeconds(3);
    EXPECT_NEAR(eye->Owner().Position().x, -1, 0.01f);
    rig->Find("Follow")->Get<FollowTransposer>()->followOffset.y = 0.5f;
    Step();
    EXPECT_NEAR(eye->Owner().Position().y, 0.5f, 0.01f) << "a shake is not smoothed away";
}

TEST_F(CameraRig, TheSoloCameraOutranksPriorityAndIsBlendedTo) {
    const Ref<CameraBrain> brain = eye->Get<CameraBrain>();
    const Ref<VirtualCamera> dolly = rig->Find("Dolly")->Get<VirtualCamera>();
    EXPECT_EQ(brain->ActiveCamera()->priority, 2);

    CameraBrain::SetSoloCamera(dolly);
    StepSeconds(0.5);
    // Half of the one-second blend from 30 to 50 gives 40.
    EXPECT_NEAR(eye->fieldOfView, 40, 1);
    StepSeconds(0.6);
    // Path position 0.5 is half the rail's length, x = 5, and not its middle point at x = 3.
    EXPECT_NEAR(eye->Owner().Position().x, 5, 0.01f);
    EXPECT_NEAR(eye->WorldToViewport({-1, 0, 0}).x, 0.5f, 0.001f);
    EXPECT_EQ(rig->Find("Eye/Second")->Get<Camera>()->fieldOfView, 50);

    // Follow sets no blendSeconds, so one step is enough to return to it.
    dolly->Owner().SetActive(false);
    Step();
    EXPECT_EQ(eye->fieldOfView, 30) << "a cut back to the leader";
}

TEST_F(CameraRig, AFollowerKeepsAnEvenPaceOverUnevenPointsAndStopsAtTheEnd) {
    const Ref<PathFollower> follower = Object::Create()->Add<PathFollower>();
    follower->path =
        SpawnJson(R"({"position": [0, 0, 1], "SplinePath": {"points": [[0, 0, 0], [2, 0, 0], [10, 0, 0]]}})")
            ->Get<SplinePath>();
    follower->speed = 4;
    follower->Prepare();
    follower->Play();
    // Two steps of 0.25 s at speed 4 cover 2 units, across the point at x = 2 as elsewhere.
    for (const float x : {2, 4, 6, 8}) {
        Step(2, 0.25);
        EXPECT_NEAR(follower->Owner().Position().x, x, 0.01f);
    }
    // The last 2 units need just 0.5 s, so the follower has to stop at the end instead of running
    // past it. Its z of 1 comes from the path object's own position.
    StepSeconds(1);
    EXPECT_FALSE(follower->IsPlaying());
    EXPECT_TRUE(NearlyEqual(follower->Owner().Position(), {10, 0, 1}));
    EXPECT_NEAR(follower->Owner().Forward().x, 1, 0.001f);
}

}  // namespace
}  // namespace engine

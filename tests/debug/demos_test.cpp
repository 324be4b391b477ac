/*
 * Runs the debug scenes with simulated keys, pointer moves and time, then measures where things
 * end up and takes screenshots. Most tests load a scene, find its objects by name and compare
 * positions within a tolerance, since movement depends on the length of a frame. The path and
 * curve helpers are also checked against exact points.
 */
#include "debug/draw_grid.h"
#include "debug/draw_line.h"
#include "debug/dynamical_setup.h"
#include "debug/movement_demos.h"
#include "debug/pointer_demos.h"
#include "engine/animation/animator.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "support/game_driver.h"

namespace torvi {
namespace {

using engine::FindObject;
using engine::Key;
using engine::Vec3;
using ::testing::ElementsAre;

// The tolerance is a straight-line distance, not a limit for each axis.
MATCHER_P2(IsNear, expected, tolerance, "") {
    *result_listener << "which is " << arg.x << ", " << arg.y << ", " << arg.z;
    return glm::distance(arg, expected) <= tolerance;
}

class Demos : public support::GameDriver {
protected:
    // Set in the constructor, so that it already holds when the fixture's set-up begins.
    Demos() { environment.inEditor = true; }

    void Hold(std::initializer_list<Key> keys, double seconds) {
        // The first pass presses the keys together and lets time run; the second releases them and
        // steps once, so that the release is handled before anything is measured.
        for (const bool down : {true, false}) {
            for (const Key key : keys) engine::Shared<engine::Input>().Post(engine::Input::KeyEvent{key, down});
            down ? StepSeconds(seconds) : Step();
        }
    }

    static engine::Vec2 OnScreen(Vec3 point) { return engine::Camera::Main()->WorldToScreen(point); }
};

TEST_F(Demos, TheBodyWalksActsTurnsItsWindAndLeaves) {
    StartGame("MovementDemo");
    const auto body = FindObject("Body");
    const auto animator = body->Get<engine::Animator>();
    Hold({Key::S, Key::D}, 0.5);
    EXPECT_NEAR(body->Euler().y, 135, 1);
    // Half a second covers 2.5, so the speed is 5 a second. Adding up both directions at full
    // speed would give about 3.5.
    EXPECT_NEAR(glm::length(body->Position()), 2.5f, 0.1f) << "a diagonal is no faster";
    EXPECT_THAT(FindObject("Wind")->Position(), IsNear(body->Position() + Vec3(0, 1.2f, 0), 0.05f));
    Hold({Key::Q}, 0.5);
    EXPECT_NEAR(FindObject("Wind")->Euler().y, 120, 0.1f);

    PressKey(Key::Digit2);
    StepSeconds(1);
    EXPECT_TRUE(animator->CurrentState().IsName("Cheer"));
    // The number that chose the action must be back at 0 while the state is still Cheer.
    EXPECT_EQ(animator->GetInteger("Action"), 0);
    Screenshot("debug/movement");
    Tap("Buttons/Title");
    TapWhenReady("LogoUI/Start");
    TapWhenReady("Menu/NewGame");
    EXPECT_FALSE(ShowsText("To the title"));
}

TEST_F(Demos, TheFourWayWalkerTurnsAndWalksWithoutAnAnimator) {
    StartGame("MovementDemo");
    const auto walker = SpawnJson(R"({"name": "Walker", "Test": {}})");
    Hold({Key::D}, 0.5);
    EXPECT_NEAR(walker->Euler().y, 90, 0.1f);
    EXPECT_THAT(walker->Position(), IsNear(Vec3(1, 0, 0), 0.05f)) << "2 a second";
}

TEST_F(Demos, TheCameraSettlesBehindTheWalkerAndTheWatcherFollowsIt) {
    StartGame("CameraDemo");
    EXPECT_EQ(engine::Time().TargetFrameRate(), 10);
    const auto walker = FindObject("Walker");
    Hold({Key::Up, Key::Left}, 1);
    // In one second the walker moves 2 along each axis, so a diagonal is faster here, unlike in
    // the movement scene. With both keys held the state is LEFT.
    EXPECT_THAT(walker->Position(), IsNear(Vec3(-2, 0, 2), 0.1f));
    EXPECT_EQ(walker->Get<torvi::Test>()->State, torvi::Test::LEFT);
    StepSeconds(8);
    EXPECT_THAT(engine::Camera::Main()->Owner().Position(), IsNear(walker->Position() + Vec3(0, 2, -5), 0.01f));
    Screenshot("debug/camera");

    // It only ever turns to the right, so that is where it can follow without going round.
    const auto watcher = FindObject("Watcher");
    watcher->SetLocalRotation(engine::kNoRotation);
    // The walker is put 4 ahead and 5 above, but the watcher must turn only about the upright
    // axis: its left side ends up pointing level and straight ahead, a quarter turn to the right.
    walker->SetPosition(watcher->Position() + Vec3(0, 5, 4));
    Step();
    EXPECT_THAT(-watcher->Right(), IsNear(engine::kForward, 0.001f));
}

TEST_F(Demos, TheRopeFollowsADragAndTheBodyIsThrown) {
    StartGame("RopeDemo");
    const auto handle = FindObject("Handle");
    const Vec3 start = handle->Position();
    Drag(OnScreen(start), OnScreen(start + Vec3(1.5f, 0, 0)), 20);
    EXPECT_THAT(handle->Position(), IsNear(start + Vec3(1.5f, 0, 0), 0.02f));
    Screenshot("debug/rope");

    const auto bear = engine::FindComponent<BearControl>();
    PressAt(OnScreen(bear->Owner().Position() + Vec3(0, 0.8f, 0)));
    // The pointer goes from x 2.15 to 1.2 in even steps of 0.05, and the release at 1.15 continues
    // that pace.
    for (int i = 1; i <= 20; ++i) MoveTo(OnScreen({2.2f - 0.05f * static_cast<float>(i), 2, 0}));
    EXPECT_TRUE(bear->cached);
    // It is let go in mid-swing.
    engine::Shared<engine::Input>().Post(
        engine::Input::PointerEvent{engine::Input::PointerEvent::Kind::Up, OnScreen({1.15f, 2, 0})});
    StepSeconds(2);
    EXPECT_LT(bear->Owner().Position().x, 0.5f);
    EXPECT_NEAR(bear->Owner().Position().y, 0, 0.05f);
    EXPECT_EQ(bear->v, Vec3(0));
}

TEST_F(Demos, TheHairRigWaitsForItsObjectsAndFreezesOneBone) {
    // These components are created without the scene objects that the demos provide. A tap must
    // then pass quietly, and the manager stays unset.
    const auto waiting =
        SpawnJson(R"({"DynamicalSetup": {}, "BearControl": {}, "RopeController": {}, "BodyController": {},
        "Test": {}, "test": {}, "Demo02Camera": {}})");
    TapAt({10, 10});
    EXPECT_FALSE(waiting->Get<DynamicalSetup>()->manager);

    StartGame("HairDemo");
    StepSeconds(3);
    EXPECT_EQ(FindObject("Hair/hairPlait_L")->LocalRotation(), engine::kNoRotation);
    EXPECT_GT(FindObject("Hair/hairPlait_R/Bead/Bead/Bead/Bead")->Position().x, 0.6f);
    Screenshot("debug/hair");
}

TEST_F(Demos, SmoothPathsPassThroughTheirPointsAndAreDrawnForOneFrame) {
    const std::vector<Vec3> path{{0, 0, 0}, {1, 1, 0}, {2, 0, 0}};
    const std::vector<Vec3> samples = DrawGrid::DrawPathHelper(path);
    // Each point adds 20 samples, so three points give 60. Sample i lies at (i + 1) / 60 of the
    // path, which puts sample 29 on the middle point and sample 59 on the last.
    ASSERT_EQ(samples.size(), 60u);
    // A quarter of the way is the middle of the first section. The curve bulges to 0.625 there,
    // where a straight line would be at 0.5.
    EXPECT_THAT(samples[14], IsNear(Vec3(0.5f, 0.625f, 0), 1e-5f));
    EXPECT_THAT(samples[29], IsNear(path[1], 1e-5f));
    EXPECT_THAT(samples[59], IsNear(path[2], 1e-5f));
    const std::vector<Vec3> loop{{-2, 1, 0}, {-1, 2, 0}, {0, 1, 0}, {-1, 0, 0}, {-2, 1, 0}};
    EXPECT_THAT(DrawGrid::DrawPathHelper(loop)[24], IsNear(loop[1], 1e-5f));
    // The loop ends where it starts, so the samples just after the start and just before the end
    // must mirror each other.
    EXPECT_NEAR(DrawGrid::DrawPathHelper(loop)[0].x, DrawGrid::DrawPathHelper(loop)[98].x, 1e-5f);
    for (const int tooFew : {0, 1}) EXPECT_TRUE(DrawGrid::DrawPathHelper(std::span(path).first(tooFew)).empty());

    StartGame("DrawingDemo");
    const engine::Vec2 onLoop = OnScreen(loop[0]);
    const auto isRed = [&](const engine::Image& image) {
        // Screen heights count from the bottom and image rows from the top, hence the subtraction.
        return image.At(engine::RoundToInt(onLoop.x), image.height - engine::RoundToInt(onLoop.y)).r > 0.6f;
    };
    DrawGrid::DrawPath(loop, {1, 0, 0, 1});
    DrawGrid::DrawRect({1, 0.5f, 2, 1}, engine::kWhite);
    Step();
    EXPECT_TRUE(isRed(Screenshot("debug/drawing")));
    // The path isn't drawn again before this step, so its red must be gone from the next frame.
    engine::FindComponent<DrawGrid>()->DrawRectByMesh(path, engine::kWhite);
    Step();
    EXPECT_FALSE(isRed(GetEngine().Capture()));
}

TEST_F(Demos, AWalkingPathShortensFromItsNearEndAndCurvesOnlyGrow) {
    StartGame("DrawingDemo");
    const auto line = engine::FindComponent<DrawLine>();
    const Vec3 a(0, 0, 0), b(0.1f, 0, 0), c(0.1f, 0, 0.01f);
    line->ShowLine({a, b, c});
    // The renderer holds the points from the far end to the near one, the reverse of the order
    // given.
    EXPECT_THAT(line->Get<engine::LineRenderer>()->positions, ElementsAre(c, b, a));
    // Point b is 0.1 from a and goes with it, while c, about 0.1005 away, stays in the renderer.
    line->CoverLine(a);
    EXPECT_THAT(line->Get<engine::LineRenderer>()->positions, ElementsAre(c));
    EXPECT_TRUE(line->pathPoints.empty());

    const std::vector<Vec3> controls{{0, 0, 0}, {0, 64, 0}, {64, 64, 0}, {64, 0, 0}};
    // After the first control point come the curve at 0, 0.25, 0.5 and 0.75, so the start appears
    // twice and the end, (64, 0, 0), not at all.
    EXPECT_THAT(line->CreateCurve(controls),
                ElementsAre(Vec3(0), Vec3(0), Vec3(10, 36, 0), Vec3(32, 48, 0), Vec3(54, 36, 0)));
    // A second call adds five more points to the first five instead of starting over.
    EXPECT_EQ(line->CreateCurve(controls).size(), 10u);
}

}  // namespace
}  // namespace torvi

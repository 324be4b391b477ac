/*
 * Loads a whole scene, lets it run for 1.1 seconds and judges it by the colours in a screenshot; a
 * second suite draws single models and counts the calls. OnScreen and InWorld read the stored
 * picture, not the live screen, so a test that changes the scene must capture anew before it
 * looks.
 */
#include "engine/assets/model.h"
#include "engine/scene/scenes.h"
#include "engine/ui/scroll_view.h"
#include "stage.h"
#include "support/allocation_counter.h"

namespace engine {
namespace {

using support::kBlue, support::kGreen, support::kRed, support::LooksLike;

class Showcase : public support::Driver {
protected:
    void SetUp() override {
        Driver::SetUp();
        Shared<Scenes>().LoadNow("Showcase");
        StepSeconds(1.1);
        picture = Screenshot("engine_showcase");
    }

    Color OnScreen(Vec2 point) const {
        // Screen points count y from the bottom and image rows count from the top, hence the flip.
        return picture.At(FloorToInt(point.x), picture.height - 1 - FloorToInt(point.y));
    }
    Color InWorld(Vec3 point) const { return OnScreen(Camera::Main()->WorldToScreen(point)); }

    /// How many pixels of the top fifth of the screen, between two shares of its width, are exactly that colour.
    int CountInHeading(float from, float to, Color color) const {
        int count = 0;
        for (int y = 0; y < picture.height / 5; ++y) {
            // The match is exact, so blended pixels at a letter's edge are not counted.
            for (int x = FloorToInt(from * picture.width); x < to * picture.width; ++x)
                count += picture.At(x, y) == color;
        }
        return count;
    }

    Image picture;
};

TEST_F(Showcase, TheFigureStandsBetweenWallAndGlassWithItsArmRaised) {
    EXPECT_THAT(InWorld({-3, 0.7f, 2}), LooksLike(kGreen));
    const Color body = InWorld({-1.5f, 0.6f, -0.25f});
    EXPECT_GT(body.r, 0.9f);
    EXPECT_LT(body.g, 0.03f);
    // The glass halves what lies behind it: the body comes through at half its measured red, the
    // green wall at 0.5.
    EXPECT_THAT(InWorld({-1.3f, 0.2f, -1}), LooksLike(Color{body.r / 2, 0, 0}));
    EXPECT_THAT(InWorld({-2.2f, 0.2f, -1}), LooksLike(Color{0, 0.5f, 0}));

    const Vec3 hand = FindObject("hand")->Position();
    EXPECT_NEAR(hand.y, 1.2f, 0.01f);
    EXPECT_THAT(InWorld(hand), LooksLike(Color{1, 1, 0}));
    EXPECT_THAT(InWorld(FindObject("Fountain")->Position() + kUp * 0.1f), LooksLike(Color{1, 0, 1}));
}

TEST_F(Showcase, TextInThreeScriptsTakesItsColourCodes) {
    constexpr int kSomeStrokes = 300;
    EXPECT_GT(CountInHeading(0, 0.4f, kRed), kSomeStrokes);
    EXPECT_GT(CountInHeading(0.35f, 0.65f, kGreen), kSomeStrokes);
    EXPECT_GT(CountInHeading(0.6f, 1, kWhite), kSomeStrokes);
    // A colour code that leaked out of the first text into the next ones would show up here.
    EXPECT_EQ(CountInHeading(0.4f, 1, kRed), 0);
    EXPECT_THAT(TextFaults(), testing::IsEmpty());
}

TEST_F(Showcase, TheListShowsOnlyTheRowsInsideItsClip) {
    EXPECT_THAT(OnScreen(ScreenPositionOf("Row0")), LooksLike(kRed));
    // Row4 starts outside the clip, so this blue is not its own colour; that is the cyan seen
    // after scrolling.
    EXPECT_THAT(OnScreen(ScreenPositionOf("Row4")), LooksLike(kBlue));

    FindComponent<ScrollView>()->MoveRelative({0, 80, 0});
    Step();
    picture = GetEngine().Capture();
    const Vec2 first = ScreenPositionOf("Row0");
    // Row0's centre has moved up out of the clip, while the point 28 lower is still on the row and
    // inside it.
    EXPECT_THAT(OnScreen(first), LooksLike(kBlue));
    EXPECT_THAT(OnScreen(first - Vec2(0, 28)), LooksLike(kRed)) << "the row is cut, not hidden";
    EXPECT_THAT(OnScreen(ScreenPositionOf("Row4") + Vec2(0, 28)), LooksLike(Color{0, 1, 1}));
}

TEST_F(Showcase, OnceWarmAFrameAllocatesNothing) {
    const auto play = [this] {
        for (int frame = 0; frame < 5; ++frame) {
            Step();
            GetEngine().Draw();
        }
    };
    // The first round lets caches and buffers grow to their size; after it, five more frames must
    // leave the count unchanged.
    play();
    const std::size_t before = support::AllocationCount();
    play();
    EXPECT_EQ(support::AllocationCount(), before);
}

using GameModels = support::Driver;

TEST_F(GameModels, EachIsDrawnInAHandfulOfCallsHoweverManyNodesItHas) {
    constexpr int kMostCalls = 8;
    Resize(160, 90);
    SpawnJson(R"({"position": [0, 1, -8], "Camera": {}})");
    for (const std::string& path : Shared<Resources>().List(Model::kExtensions[0])) {
        const Ref<Object> model = SpawnJson(Json::Object({{"model", path}}).Dump());
        GetEngine().Draw();
        EXPECT_LE(Shared<RenderSystem>().Stats().drawCalls, kMostCalls) << path;
        // Destroyed before the next pass, so that each draw counts the calls of one model alone.
        model->DestroyNow();
    }
}

}  // namespace
}  // namespace engine

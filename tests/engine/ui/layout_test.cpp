/*
 * Checks where anchors, grids, scroll lists and sprite animations put things, and that templates
 * with mistakes fail to load. Cases open a template, step frames so that layout runs, and compare
 * local positions and sizes in UI units from the centre. The window is 540 pixels high and 1080
 * units, so one pixel is two units. Nothing here draws, which the last case relies on.
 */
#include "engine/ui/anchor.h"
#include "engine/ui/button.h"
#include "engine/ui/grid.h"
#include "engine/ui/paint/widget_mesh.h"
#include "engine/ui/panel.h"
#include "engine/ui/scroll_bar.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/sprite.h"
#include "engine/ui/sprite_animation.h"
#include "support/allocation_counter.h"
#include "ui_fixture.h"

namespace engine {
namespace {

class LayoutTest : public UiFixture {
protected:
    Vec2 PlaceOf(std::string_view name) { return FindUi(name)->LocalPosition(); }

    /// A list that shows four of its rows.
    Ref<ScrollView> OpenList(int rows) {
        // The view is 400 high with rows every 100, so a list of n rows can scroll by (n - 4) *
        // 100: 600 for the ten rows used below, and not at all for four or fewer.
        Open(R"({"Panel": {}, "include": "GUI/Widgets/ScrollList", "with": {"size": [600, 400], "cell": [0, 100]}})");
        for (int i = 0; i < rows; ++i) {
            SpawnJson(R"({"include": "GUI/Widgets/Row", "with": {"size": [500, 90]}})", FindUi("Grid"))
                ->SetName(fmt::format("Row{}", i));
        }
        Step(2);
        return Find<ScrollView>("View");
    }
};

/// Makes something in the middle of a frame, after the first-frame hooks.
class Opener : public Component {
public:
    Callback<> open;

private:
    // The hook can run again in later frames, and CallOnce keeps the template from being opened a
    // second time.
    void OnLateFrame() override { open.CallOnce(); }
};

TEST_F(LayoutTest, EverythingIsInPlaceInTheFrameThatMakesIt) {
    // Opening from a late hook leaves the new objects only the rest of this frame to be laid out.
    // The badge also stands before the bar it is anchored to, so the order in the tree cannot be
    // the order of layout.
    Object::Create()->Add<Opener>()->open = [this] {
        Open(R"({"children": [
            {"name": "Badge", "Anchor": {"target": "../Bar", "side": "TopRight", "offset": [-10, 0]}},
            {"name": "Bar", "Widget": {"size": [0, 100], "pivot": "Bottom"},
             "Stretch": {"axes": "Horizontal", "margin": 60}, "Anchor": {"side": "Bottom"}},
            {"Grid": {"cell": [0, 50]}, "children": [{}, {"name": "Second"}]}]})");
    };
    Step();
    // The margin of 60 on both sides leaves 1800 of 1920. The bar stands on the bottom edge at
    // -540 and is 100 high, so its top right corner is (900, -440), and the badge's offset of -10
    // gives 890.
    EXPECT_EQ(Find<Widget>("Bar")->Size(), Vec2(1800, 100));
    EXPECT_EQ(PlaceOf("Badge"), Vec2(890, -440));
    EXPECT_EQ(PlaceOf("Second"), Vec2(0, -50));
}

TEST_F(LayoutTest, AnchorsFollowTheViewportAndCanBeSwitchedOff) {
    const Ref<Object> corner = Open(R"({"name": "Corner", "Anchor": {"side": "TopLeft"}})");
    Resize(1260, 540);
    EXPECT_EQ(corner->LocalPosition(), Vec3(-1260, 540, 0));
    camera->viewport = {0.25f, 0, 0.5f, 1};
    Step();
    EXPECT_EQ(corner->LocalPosition(), Vec3(-630, 540, 0));

    corner->Get<Anchor>()->SetEnabled(false);
    Resize(960, 540);
    // A live anchor would have moved to -480, half of the 960 units that the view now has.
    EXPECT_EQ(corner->LocalPosition().x, -630);
}

TEST_F(LayoutTest, AGridLaysOutOnceForEachRequest) {
    const Ref<Grid> grid =
        Open(R"({"Grid": {"cell": [100, 50], "direction": "Horizontal", "perLine": 2, "pivot": "Top"},
        "children": [{"name": "A"}, {"active": false}, {"name": "B"}, {"name": "C"}]})")
            ->Get<Grid>();
    Step();
    // The inactive child takes no cell, so A and B share the first line at -50 and 50, and C
    // starts the next at the first column.
    EXPECT_EQ(PlaceOf("B"), Vec2(50, 0));
    EXPECT_EQ(PlaceOf("C"), Vec2(-50, -50));

    FindUi("A")->DestroyNow();
    Step();
    // Removing a child does not lay the grid out by itself. Enabling it is the request: it closes
    // the gap once and then switches itself off again.
    EXPECT_EQ(PlaceOf("B"), Vec2(50, 0));
    grid->SetEnabled(true);
    Step();
    EXPECT_EQ(PlaceOf("B"), Vec2(-50, 0));
    EXPECT_FALSE(grid->IsEnabled());
}

TEST_F(LayoutTest, DraggingARowScrollsItsListWithinBounds) {
    const Ref<ScrollView> view = OpenList(10);
    int clicks = 0;
    Find<Button>("Row3")->onClick.Add([&clicks] { ++clicks; });
    EXPECT_FALSE(CanTap("Row9"));

    Drag(ScreenPositionOf("Row3"), At(0, 500));
    StepSeconds(2);
    EXPECT_EQ(clicks, 0);
    // The drag and its momentum may carry the list beyond its end, so it gets two seconds to
    // settle at 600. The panel's clip offset moves by the same amount the other way, which keeps
    // the window on the screen in place.
    EXPECT_NEAR(PlaceOf("View").y, 600, 0.01f);
    EXPECT_NEAR(view->GetPanel()->ClipOffset().y, -600, 0.01f);
    EXPECT_NEAR(Find<ScrollBar>("Bar")->Value(), 1, 0.001f);
    EXPECT_TRUE(CanTap("Row9"));

    view->ResetPosition();
    EXPECT_NEAR(PlaceOf("View").y, 0, 0.01f);
    // The wheel acts on what lies under the pointer, so the pointer has to be over the list first.
    MoveTo(At(0, 0));
    Shared<Input>().Post(Input::WheelEvent{-2});
    StepSeconds(1);
    EXPECT_NEAR(PlaceOf("View").y, 220, 0.01f);
    // The tap lands in the middle of the bar. The list shows 220 to 620 of its 1000 units, so a
    // thumb with that span covers the middle at 500, and the press must not make the list jump.
    Tap("Bar");
    EXPECT_NEAR(PlaceOf("View").y, 220, 0.01f) << "the press was on the thumb";
    Drag(At(294, 0), At(294, -400));
    EXPECT_NEAR(PlaceOf("View").y, 600, 0.01f);
}

TEST_F(LayoutTest, AListThatShrinksComesBackIntoView) {
    OpenList(10)->SetScrollFraction(1);
    EXPECT_TRUE(Find<Widget>("Thumb")->IsVisible());
    // The two rows that are left keep their places at the top, but the list still stands 600
    // further down. They fit in the view, so it has to return to the start and hide the thumb.
    for (int i = 2; i < 10; ++i) FindUi(fmt::format("Row{}", i))->DestroyNow();
    Step();
    EXPECT_TRUE(CanTap("Row0"));
    EXPECT_FALSE(Find<Widget>("Thumb")->IsVisible());
}

TEST_F(LayoutTest, ConstrainOffsetIsTheShortestWayIntoTheClip) {
    const Ref<Panel> panel = Open(R"({"Panel": {"clip": 200}})")->Get<Panel>();
    // The clip reaches 100 each way. The box sticks out by 30 on the right and by 50 below, and
    // each axis is put right by itself.
    EXPECT_EQ(panel->ConstrainOffset({{80, -150, 0}, {130, -120, 0}}), Vec3(-30, 50, 0));
    // A box larger than the clip cannot fit, so it only moves until no gap is left: across it
    // covers the clip already, and below it needs 40 to reach -100.
    EXPECT_EQ(panel->ConstrainOffset({{-500, -60, 0}, {500, 400, 0}}), Vec3(0, -40, 0));
}

TEST_F(LayoutTest, ASpriteAnimationStopsOnItsLastFrame) {
    const Ref<Object> grade =
        Open(R"({"Sprite": {}, "SpriteAnimation": {"prefix": "grade_", "framesPerSecond": 10, "loop": false}})");
    // At 10 frames a second, 0.25 seconds is two and a half frames, which shows number 2. After
    // 0.55 seconds the count would be 5, beyond the last picture, so it stays at 4.
    StepSeconds(0.25);
    EXPECT_EQ(grade->Get<Sprite>()->SpriteName(), "grade_2");
    StepSeconds(0.3);
    EXPECT_EQ(grade->Get<Sprite>()->SpriteName(), "grade_4");
    EXPECT_FALSE(grade->Get<SpriteAnimation>()->IsPlaying());
}

TEST_F(LayoutTest, MistakesInATemplateAreLoadErrors) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"Sprite": {"sprite": "dailog"}})", "no sprite \"dailog\""},
        {R"({"Sprite": {}, "Button": {"pressedSprite": "down"}})", "no sprite \"down\""},
        {R"({"Sprite": {}, "Label": {}})", "only one widget"},
        {R"({"ScrollView": {}})", "Panel"},
    };
    for (const auto& [json, message] : cases) {
        // The init-capture copies json because a structured binding cannot be captured by name
        // before C++20.
        const auto open = [this, json = json] { Open(json); };
        EXPECT_THAT(open, testing::ThrowsMessage<ContentError>(testing::HasSubstr(message)));
    }
}

TEST_F(LayoutTest, AnIdleHeadlessFrameAllocatesNothingAndNothingIsEverTessellated) {
    Spawn("Ui/Gallery", &camera->Owner());
    // The first frames may allocate while the gallery sets itself up, so the count starts only
    // after them.
    Step(3);
    const std::size_t before = support::AllocationCount();
    Step(10);
    EXPECT_EQ(support::AllocationCount(), before);
    EXPECT_EQ(Shared<UiStatistics>().tessellations, 0);
}

}  // namespace
}  // namespace engine

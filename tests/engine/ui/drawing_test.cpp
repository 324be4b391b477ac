/*
 * Renders small JSON templates through the engine and checks single pixels of the captured
 * picture, along with the counters in UiStatistics. A typical case opens a template, calls Draw()
 * to store a capture, then asks Seen() for the colour at a point in UI units from the centre.
 * Seen() reads only the last capture, so a change to the scene shows after another Draw() and not
 * before. The cases about bars beside a narrowed view index the image in pixels instead.
 */
#include "engine/core/text.h"
#include "engine/ui/label.h"
#include "engine/ui/paint/widget_mesh.h"
#include "engine/ui/panel.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text/glyph_atlas.h"
#include "support/allocation_counter.h"
#include "support/colors.h"
#include "ui_fixture.h"

namespace engine {
namespace {

using support::kBlue, support::kGreen, support::kRed, support::LooksLike;

class UiDrawingTest : public UiFixture {
protected:
    void Draw() { image_ = GetEngine().Capture(); }
    // Image rows run the opposite way to screen positions, so the row comes from the point
    // mirrored about the centre. Without the negated y, a check above the middle would read the
    // same distance below it.
    Color Seen(float x, float y) const { return image_.At(FloorToInt(At(x, y).x), FloorToInt(At(x, -y).y)); }

private:
    Image image_;
};

TEST_F(UiDrawingTest, TheGalleryIsDrawnInFewBatches) {
    Resize(1600, 900);
    Spawn("Ui/Gallery", &camera->Owner());
    Step();
    Screenshot("ui_gallery");
    EXPECT_THAT(TextFaults(), testing::IsEmpty());
    // The floor on widgets gives the batch limit its meaning: a gallery that drew next to nothing
    // would meet the limit without any batching.
    EXPECT_GT(Shared<UiStatistics>().widgetsDrawn, 50);
    EXPECT_LE(Shared<UiStatistics>().batches, 12);
}

TEST_F(UiDrawingTest, BatchingKeepsTheOrderAndAlphaAndClipsCarryDown) {
    Open(R"({"children": [
        {"Sprite": {"sprite": "white", "size": 400, "color": "#ff0000"}},
        {"Label": {"text": "[00ff00]█", "fontSize": 200, "color": "#0000ff"}},
        {"Sprite": {"sprite": "white", "size": 40, "color": "#0000ff"}},
        {"position": [600, 0], "Panel": {"clip": [100, 400], "alpha": 0.5}, "children": [
            {"Panel": {"clip": [400, 100]}, "Widget": {"color": "#00000080"}, "children": [
                {"Sprite": {"sprite": "white", "size": 400}}]}]}]})");
    Draw();
    // The two white sprites may not be merged across the label between them. The blue square
    // reaches 20 units from the centre, the glyph shows beyond it at 60, and the red square shows
    // at its own corner. The [00ff00] code also has to win over the label's blue.
    EXPECT_THAT(Seen(0, 0), LooksLike(kBlue));
    EXPECT_THAT(Seen(60, 0), LooksLike(kGreen));
    EXPECT_THAT(Seen(196, 196), LooksLike(kRed));
    // The panel's alpha of 0.5 times the inner widget's 0x80, about 0.5, leaves a quarter of the
    // white sprite over black. The widget's black does not carry down with its alpha, or the
    // sprite would be black here.
    EXPECT_THAT(Seen(600, 0), LooksLike(Color{0.25f, 0.25f, 0.25f}));
    // The nested clips intersect: 100 wide from the outer panel and 100 high from the inner one.
    // Only x 550 to 650 and y -50 to 50 is drawn, so this point and the next each lie 10 units
    // outside.
    EXPECT_THAT(Seen(660, 0), LooksLike(kBlack));
    EXPECT_THAT(Seen(600, 60), LooksLike(kBlack));
}

TEST_F(UiDrawingTest, ALaterBoxOfOneTemplateCoversAllOfTheEarlierOne) {
    // Drawing must agree with touch: the second box's low blocker lies over the first box's raised button.
    constexpr std::string_view kBox = R"({"Panel": {"depth": 20}, "children": [
        {"name": "Ok", "Sprite": {"sprite": "white", "size": 100, "depth": 50, "color": "#ff0000"}},
        {"name": "Blocker", "Sprite": {"sprite": "white", "size": 400, "depth": -10, "color": "#000000"}}]})";
    const Ref<Object> first = Open(kBox);
    const Ref<Object> second = Open(kBox);
    second->SetLocalPosition({150, 0, 0});
    // Moving the second box to the front of its siblings shows that the panel opened later wins a
    // tie in depth, whatever the order in the tree.
    second->SetSiblingIndex(0);
    second->Find("Blocker")->Get<Widget>()->SetColor(kBlue);
    Open(R"({"Panel": {"depth": 19}, "Sprite": {"sprite": "white", "size": 1000, "depth": 99, "color": "#00ff00"}})");

    Draw();
    // The second blocker spans x -50 to 350 and hides the first button at -50 to 50, while the
    // second button at 100 to 200 stays on top. At -300 neither box reaches, so the panel of depth
    // 19 shows; its sprite's depth of 99 counts only inside that panel.
    EXPECT_THAT(Seen(0, 0), LooksLike(kBlue));
    EXPECT_THAT(Seen(150, 0), LooksLike(kRed));
    EXPECT_THAT(Seen(-300, 0), LooksLike(kGreen));
    // One step of panel depth lifts the whole first box, so even its black blocker now covers the
    // second box at x 100.
    first->Get<Panel>()->SetDepth(21);
    Draw();
    EXPECT_THAT(Seen(0, 0), LooksLike(kRed));
    EXPECT_THAT(Seen(100, 0), LooksLike(kBlack));
}

TEST_F(UiDrawingTest, AShadeThatBleedsCoversTheBarsBesideALetterboxedView) {
    // The view takes pixels 240 to 720 of the 960 across, which leaves a bar of 240 pixels on
    // either side.
    camera->viewport = {0.25f, 0, 0.5f, 1};
    Open(R"({"children": [
        {"name": "Shade", "Sprite": {"sprite": "white", "color": "#ff0000", "bleed": true}, "Stretch": {}, "TouchArea": {}},
        {"name": "Band", "Sprite": {"sprite": "white", "size": [3000, 100], "color": "#0000ff"}, "TouchArea": {}}]})");
    Step();
    // A bleeding sprite is stretched to the whole window, not to the view: 1920 units across where
    // the view has 960.
    EXPECT_EQ(Find<Widget>("Shade")->Size(), Vec2(1920, 1080));
    const Image picture = GetEngine().Capture();
    EXPECT_THAT(picture.At(2, 2), LooksLike(kRed));
    EXPECT_THAT(picture.At(957, 270), LooksLike(kRed));
    EXPECT_THAT(picture.At(480, 270), LooksLike(kBlue));
    // What does not bleed stays within the view, for drawing and touch alike.
    EXPECT_THAT(picture.At(100, 270), LooksLike(kRed));
    EXPECT_EQ(Shared<UiInput>().HitAt({100, 270})->Name(), "Shade");
    EXPECT_EQ(Shared<UiInput>().HitAt({480, 270})->Name(), "Band");
}

TEST_F(UiDrawingTest, ABleedingShadeCoversANearWorldInTheBars) {
    // The bars hold the depth of the world that another camera drew there, which a bleeding shade must not be
    // tested against.
    SpawnJson(R"({"position": [0, 0, -3], "Camera": {"depth": -1, "near": 0.1}, "children": [
        {"position": [0, 0, 0.12], "scale": 2, "MeshRenderer": {"mesh": "Quad", "material": {"color": "#00ff00"}}}]})");
    // Only the UI camera is narrowed. The other one still fills the window with its green quad, so
    // green at x 100 would mean that the shade had lost to the world there.
    camera->viewport = {0.25f, 0, 0.5f, 1};
    Open(R"({"Sprite": {"sprite": "white", "color": "#ff0000", "bleed": true}, "Stretch": {}})");
    Step();
    const Image picture = GetEngine().Capture();
    EXPECT_THAT(picture.At(100, 270), LooksLike(kRed));
    EXPECT_THAT(picture.At(480, 270), LooksLike(kRed));
}

TEST_F(UiDrawingTest, FillsGrowFromTheirOwnEdge) {
    // The sprite spans -100 to 100, so 0.25 to the right ends at x -50, between the two points.
    // Radial fills start at the top: 0.125 clockwise is 45 degrees, with (60, 80) at about 37 and
    // (80, 60) at about 53. Anticlockwise 0.6 is 216 degrees, with (10, -80) at about 187 and (80,
    // -80) at 225.
    const struct {
        const char* fill;
        float amount;
        Vec2 filled, empty;
    } cases[] = {
        {"Right", 0.25f, {-60, 0}, {-40, 0}},          {"Down", 0.25f, {0, 60}, {0, 40}},
        {"Clockwise", 0.125f, {60, 80}, {80, 60}},     {"Clockwise", 0.75f, {-80, -10}, {-80, 10}},
        {"Anticlockwise", 0.6f, {10, -80}, {80, -80}},
    };
    for (const auto& [fill, amount, filled, empty] : cases) {
        // A sprite left from the case before would show white at a point that must now be empty.
        camera->Owner().DestroyChildren();
        Open(fmt::format(R"({{"Sprite": {{"sprite": "white", "size": 200, "fill": "{}", "fillAmount": {}}}}})", fill,
                         amount));
        Draw();
        EXPECT_THAT(Seen(filled.x, filled.y), LooksLike(kWhite)) << fill << amount;
        EXPECT_THAT(Seen(empty.x, empty.y), LooksLike(kBlack)) << fill << amount;
    }
}

TEST_F(UiDrawingTest, ALabelInTheWorldNeedsNoPanel) {
    // Clearing depth alone keeps the colour that another camera has already drawn; a full clear by
    // this camera could wipe the label out.
    camera->clear = Camera::Clear::Depth;
    SpawnJson(R"({"position": [0, 0, -3], "Camera": {"cullingMask": ["Role"]}})");
    SpawnJson(R"({"layer": "Role", "scale": 0.005, "Label": {"text": "█", "fontSize": 100, "color": "#00ff00"}})");
    Draw();
    EXPECT_THAT(Seen(0, 0), LooksLike(kGreen));
}

TEST_F(UiDrawingTest, OnlyWhatIsNewOnScreenCostsWork) {
    Open(R"({"include": "GUI/Widgets/ScrollList", "with": {"size": [600, 400], "cell": [0, 100]}})");
    const Ref<Object> row = SpawnJson(R"({"include": "GUI/Widgets/Button", "with": {"text": "Row"}})", FindUi("Grid"));
    for (int i = 0; i < 300; ++i) Instantiate(row, row->Parent());
    Step(2);
    Draw();
    // A reference, so it follows the counters as they grow, whereas the copy below holds the
    // values to compare with.
    const UiStatistics& work = Shared<UiStatistics>();
    EXPECT_LT(work.tessellations, 16);

    const UiStatistics before = work;
    // Setting the same text, fading it and scrolling by 3 of a row's 100 units must all reuse the
    // geometry and layouts that exist.
    row->GetInChildren<Label>()->SetText("Row");
    row->GetInChildren<Label>()->SetAlpha(0.5f);
    Find<ScrollView>("View")->MoveRelative({0, 3, 0});
    Step();
    Draw();
    EXPECT_EQ(work.tessellations, before.tessellations);
    EXPECT_EQ(work.textLayouts, before.textLayouts);

    const std::size_t allocations = support::AllocationCount();
    Step();
    // The engine draws directly here, because the fixture's Draw() would also capture an image,
    // and that is not part of an idle frame.
    GetEngine().Draw();
    EXPECT_EQ(support::AllocationCount(), allocations);
}

TEST_F(UiDrawingTest, TextSurvivesTheGlyphAtlasFillingUp) {
    Open(R"({"position": [0, 400], "Label": {"text": "█", "fontSize": 100, "color": "#00ff00"}})");
    Draw();
    // Sixty different characters at size 400 each need a glyph of their own, which is more than
    // the atlas can hold beside what it has.
    std::string many;
    for (char32_t character = U'丁'; character < U'丁' + 60; ++character) AppendUtf8(many, character);
    Open(R"({"Label": {"fontSize": 400}})")->Get<Label>()->SetText(many);
    Draw();
    // A raised generation proves that the atlas really was refilled. The first label was not
    // touched since, so it shows green only if its glyph was placed again.
    EXPECT_GT(Shared<GlyphAtlas>().Generation(), 0);
    EXPECT_THAT(Seen(0, 400), LooksLike(kGreen));
}

}  // namespace
}  // namespace engine

/*
 * Checks LookFaults(), which walks the tree it is given and describes what a player would see as
 * broken. Each case opens a window, causes one fault at a time, matches the text of the report and
 * then undoes the fault. The undoing matters, because ElementsAre also fails on a fault left from
 * an earlier step. Frames are stepped after opening templates or changing the viewport, so that
 * layout is settled before the check.
 */
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "ui_fixture.h"

namespace engine {
namespace {

using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Takes the place of a real table of string ids: LookFaults() calls it to tell a raw id from a
// caption, and this one knows a single id.
bool IsId(std::string_view text) {
    return text == "UI_OK";
}

class LookFaultsTest : public UiFixture {};

TEST_F(LookFaultsTest, NameWhatAPlayerWouldSeeAsBroken) {
    const Ref<Object> window = Open(R"({"Panel": {}, "children": [
        {"name": "Ok", "Widget": {"size": [200, 80]}, "Button": {}, "children": [{"Label": {"text": "Fine"}}]},
        {"name": "Pictured", "position": [0, 200], "Picture": {"size": [100, 100]}},
        {"name": "Far", "position": [3000, 0], "Widget": {"size": [100, 100]}, "Button": {}}
    ]})");
    Step();
    // The screen ends 960 units from the centre, so a button at 3000 cannot be reached. The
    // picture without a texture is no fault at this point, for none was asked for.
    EXPECT_THAT(LookFaults(window, IsId), ElementsAre(HasSubstr("Far: the control is off the screen")));
    // An inactive object is not shown, so it counts for nothing.
    FindUi("Far")->SetActive(false);
    EXPECT_THAT(LookFaults(window, IsId), IsEmpty());

    const Ref<Label> caption = FindUi("Ok")->GetInChildren<Label>();
    caption->SetText("A caption far too long for its button");
    EXPECT_THAT(LookFaults(window, IsId), ElementsAre(HasSubstr("leaves its box")));
    caption->SetText("UI_OK");
    EXPECT_THAT(LookFaults(window, IsId), ElementsAre(HasSubstr("shows the string id \"UI_OK\"")));
    caption->SetText("Fine");
    // The button spans -570 to -490 and the screen ends at -540. Part of the button can still be
    // pressed, so the report is about the cut caption and not about a control off the screen.
    FindUi("Ok")->SetLocalPosition(Vec3(0, -530, 0));
    EXPECT_THAT(LookFaults(window, IsId), ElementsAre(HasSubstr("\"Fine\" leaves the screen")));
    FindUi("Ok")->SetLocalPosition(Vec3(0));

    EXPECT_FALSE(FindUi("Pictured")->Get<Picture>()->LoadTexture("Imgs/nowhere"));
    // The failed load logs an error as well, and this takes it, apart from the fault that the
    // picture keeps until its texture is set again.
    TakeError("nowhere");
    EXPECT_THAT(LookFaults(window, IsId), ElementsAre(HasSubstr("there is no picture \"Imgs/nowhere\"")));
    FindUi("Pictured")->Get<Picture>()->SetTexture(nullptr);

    // A box over the button: it is covered while it can be pressed, and is only drawn dimmed once it cannot.
    const Ref<Object> cover = Open(R"({ "Panel": {"depth": 10}, "Widget": {"size": [400, 200]}, "TouchArea": {}})");
    Step();
    // The fault belongs to the button that is covered and names the object that gets the touch
    // instead. The cover itself has none, as the next check shows.
    EXPECT_THAT(LookFaults(window, IsId), ElementsAre(HasSubstr("Ok: a touch goes to " + cover->Path())));
    EXPECT_THAT(LookFaults(cover, IsId), IsEmpty());
    // A button that cannot be pressed is allowed to lose its touches, so the same cover is no
    // longer a fault.
    FindUi("Ok")->Get<Button>()->SetInteractable(false);
    EXPECT_THAT(LookFaults(window, IsId), IsEmpty());

    // A tab's toggle is off with its button, whose touch area is switched off too.
    const Ref<Object> tab = Open(R"({"Panel": {"depth": 20}, "position": [600, 0], "children": [
        {"include": "GUI/Widgets/Backdrop"},
        {"name": "Tab", "include": "GUI/Widgets/Tab", "with": {"text": "Tab"}}]})");
    Step();
    EXPECT_THAT(LookFaults(tab, IsId), IsEmpty());
    const Ref<Button> button = FindUi("Tab")->Get<Button>();
    // Only the touch area goes off here, while the button still claims to work. Touches fall
    // through to the backdrop, and the tab is reported twice, since it is both a button and a
    // toggle.
    button->Area()->SetEnabled(false);
    EXPECT_THAT(LookFaults(tab, IsId), testing::AllOf(testing::SizeIs(2), Each(HasSubstr("Tab: a touch goes to"))));
    // With the button itself off, its toggle must fall silent too, or a tab switched off on
    // purpose would always be reported.
    button->SetInteractable(false);
    EXPECT_THAT(LookFaults(tab, IsId), IsEmpty());
}

TEST_F(LookFaultsTest, AShadeOverALetterboxedViewMustReachIntoTheBars) {
    const Ref<Object> window = Open(R"({"Panel": {}, "children": [
        {"name": "Shade", "Sprite": {"sprite": "white"}, "Stretch": {}}]})");
    // The view keeps the middle three quarters of the height, with a bar of an eighth above and
    // below. The shade is stretched to the view alone, so the bars stay uncovered.
    camera->viewport = {0, 0.125f, 1, 0.75f};
    Step();
    EXPECT_THAT(LookFaults(window, IsId), ElementsAre(HasSubstr("Shade: covers the screen but not the bars")));
    // With the view filling the window there are no bars, so the same shade passes although it
    // does not bleed.
    camera->viewport = {0, 0, 1, 1};
    Step();
    EXPECT_THAT(LookFaults(window, IsId), IsEmpty());
    camera->viewport = {0.05f, 0, 0.9f, 1};
    FindUi("Shade")->DestroyNow();
    Open(R"({"Sprite": {"sprite": "white", "bleed": true}, "Stretch": {}})");
    Step();
    EXPECT_THAT(LookFaults(window, IsId), IsEmpty());
}

}  // namespace
}  // namespace engine

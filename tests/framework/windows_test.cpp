/*
 * Runs the window system inside a stepped game and checks it as a player would meet it: by taps,
 * keys, visible text and pixels. The fixture registers a page component and writes the page files
 * before a test runs, so tests open windows by path. Pages note their hooks in one shared journal,
 * which the tests empty and compare in order, so a changed order of hooks fails as surely as a
 * missing one. Much of the interface changes over frames, so tests step or wait between an action
 * and its check.
 */
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/ui/click_message.h"
#include "engine/ui/picture.h"
#include "engine/ui/sprite.h"
#include "framework/framework_fixture.h"
#include "framework/scene_system.h"
#include "framework/transfer_view_effect.h"
#include "framework/widgets/progress_marks.h"
#include "framework/windows/pop_tips.h"
#include "framework/windows/ui_loading.h"
#include "framework/windows/ui_notice.h"
#include "framework/windows/world_manager.h"
#include "support/colors.h"

namespace torvi {
namespace {

using ::testing::ElementsAre;

// One list shared by all pages through engine::Shared, so that the order of hooks across different
// windows can be compared.
struct Journal {
    std::vector<std::string> entries;
};

/// A window whose buttons open things, and which notes its hooks.
struct Page : UIWindow {
    // These names are what a button's "click" refers to in the JSON. Open also receives the
    // button's "value", such as "Pages/B", as its path, while Back goes straight to the window's
    // own OnEscape.
    static void Describe(engine::Schema<Page>& schema) {
        schema.Operation("Open", &Page::Open).Operation("Ask", &Page::Ask).Operation("Back", &Page::OnEscape);
    }

    void Open(std::string path) { UISystem::Instance().CreateWindow(path); }
    // The note is made under the asking page's name whatever the result is, so "B answered" tells
    // whose box was closed, not which button closed it.
    void Ask() {
        UISystem::Instance().PopGeneralMessageBox("http_io", "", {this, [this](int) { Note("answered"); }});
    }
    // Only an object named "Slow" starts loading. The name comes from the file, so a test gets a
    // slow window just by writing Pages/Slow, and must then call FinishLoading itself.
    void OnLoad(LoadOperation& operation) override { operation.startLoading = Owner().Name() == "Slow"; }
    void OnCreated() override { Note("created"); }
    void OnHide() override { Note("hidden"); }
    void OnReshow() override { Note("reshown"); }
    void OnUnload() override { Note("unloaded"); }
    // The sum is a temporary string that += extends before it is stored: "A", a space and
    // "created" give "A created".
    void Note(std::string_view what) { engine::Shared<Journal>().entries.push_back(Owner().Name() + ' ' += what); }
};

class Windows : public FrameworkTest {
protected:
    // The base fixture prepares first. Page must be registered here, since the files below name it
    // as a component.
    void Prepare(engine::Registry& registry) override {
        FrameworkTest::Prepare(registry);
        registry.Add<Page>();
        // The buttons stand in a row at y -400, with x at -700, 0 and 700, and tests reach them by
        // paths such as "A/Next".
        WriteContent("Pages/A.object.json", R"({"Panel": {"depth": "$depth.window"}, "Page": {}, "children": [
            {"include": "GUI/Widgets/Backdrop", "with": {"texture": "Imgs/Title/backdrop"}},
            {"name": "Next", "position": [-700, -400], "include": "GUI/Widgets/Button",
             "with": {"text": "Next", "click": {"call": "Open", "value": "Pages/B"}}},
            {"name": "Ask", "position": [0, -400], "include": "GUI/Widgets/Button", "with": {"text": "Ask", "click": "Ask"}},
            {"name": "Back", "position": [700, -400], "include": "GUI/Widgets/Button", "with": {"text": "Back", "click": "Back"}}]})");
        // B has the same buttons and hooks as A and differs in name alone, which is what tells the
        // two apart in the journal and in tap paths.
        WriteContent("Pages/B.object.json", R"({"include": "Pages/A"})");
        WriteContent("Pages/Screen.object.json", R"({"Panel": {"depth": "$depth.window"}, "Page": {}, "children": [
            {"include": "GUI/Widgets/Screen", "with": {"title": "Heading"}}]})");
    }

    // Leaves the journal empty, so a later call returns just what happened since this one.
    static std::vector<std::string> Take() { return std::exchange(engine::Shared<Journal>().entries, {}); }
    // An empty event mask on the world's camera means that touches do not reach the world, as
    // while a message box or dialogue is open.
    static bool WorldTakesTouches() { return WorldManager::Instance()->WorldCamera->eventMask != engine::LayerMask(); }
};

TEST_F(Windows, APlayerOpensStacksAndClosesWindowsAndBoxes) {
    const auto a = Ui().CreateWindow("Pages/A");
    Step();
    Tap("A/Next");
    Step();
    // The lower window is hidden before the new one reports that it was created.
    EXPECT_THAT(Take(), ElementsAre("A created", "A hidden", "B created"));
    EXPECT_FALSE(CanTap("A/Ask"));

    Tap("B/Ask");
    StepSeconds(0.5);
    Screenshot("framework/message_box");
    // Both must be false: an open box blocks the window under it and the world as well.
    EXPECT_FALSE(CanTap("B/Back") || WorldTakesTouches());
    // Fetched before the second box opens, as TopMessageBox would return that one afterwards.
    const auto lower = Ui().TopMessageBox();
    Ui().PopGeneralMessageBox("", "A second box");
    StepSeconds(0.5);
    EXPECT_FALSE(CanTap(lower->Owner().Find("Frame/Ok")));
    // The boxes are closed from the top down, since a lower one cannot be tapped until the upper
    // one is gone.
    Tap(Ui().TopMessageBox()->Owner().Find("Frame/Ok"));
    Tap(lower->Owner().Find("Frame/Ok"));
    EXPECT_TRUE(WorldTakesTouches());

    Tap("B/Back");
    Tap("A/Back");
    // Back does not close the last window: A is shown again instead, no "A unloaded" appears, and
    // A is still the top layer.
    EXPECT_THAT(Take(), ElementsAre("B answered", "B unloaded", "A reshown", "A reshown"));
    EXPECT_TRUE(Ui().TopLayer() == a);
}

TEST_F(Windows, ReopeningOnlyMovesAWindowAndANewRootClosesTheRest) {
    const auto a = Ui().CreateWindow("Pages/A");
    const auto b = Ui().CreateWindow("Pages/B");
    Take();
    // Windows are matched by the last part of the path, with either slash as separator and a
    // trailing one ignored. This comes down to "A", so the open window is returned and nothing is
    // loaded from "Elsewhere".
    EXPECT_TRUE(Ui().CreateWindow("Elsewhere\\A/") == a);
    // Moving A to the top leaves B at the bottom, which makes B the root.
    EXPECT_TRUE(Ui().FindWindow<Page>() == b && b->isRootWindow());
    // A file that does not exist and a path with no name in it both give null.
    EXPECT_FALSE(Ui().CreateWindow("Pages/Missing") || Ui().CreateWindow("//"));
    Ui().DestroyWindow(nullptr);
    Ui().CreateRootWindow("Pages/A");
    // The move itself notes nothing. The new root then closes the old windows from the top: A
    // goes, which uncovers B for a moment, then B goes, and a fresh A is created.
    EXPECT_THAT(Take(), ElementsAre("A unloaded", "B reshown", "B unloaded", "A created"));

    // Destroys the window's object directly, not through the UI system, which must still notice
    // that no window is left and make the next one the root.
    Ui().TopWindow()->Owner().DestroyNow();
    EXPECT_TRUE(Ui().CreateWindow("Pages/B")->isRootWindow());
}

TEST_F(Windows, ASlowWindowWaitsBehindTheLoadingBoxUntilItFinishesOnTop) {
    WriteContent("Pages/Slow.object.json", R"({"include": "Pages/A"})");
    Ui().CreateWindow("Pages/A");
    const auto slow = Ui().CreateWindow("Pages/Slow");
    EXPECT_TRUE(Ui().inLoading());
    // Moves A above the loading window, so the finish that follows comes while Slow is not on top
    // and has no effect.
    Ui().CreateWindow("Pages/A");
    slow->FinishLoading();
    EXPECT_FALSE(slow->loaded());

    Ui().CreateWindow("Pages/Slow");
    slow->FinishLoading();
    // Finishing twice must not create twice: the journal holds "Slow created" once.
    slow->FinishLoading();
    EXPECT_FALSE(Ui().inLoading());
    EXPECT_THAT(Take(), ElementsAre("A created", "A hidden", "Slow created"));
}

TEST_F(Windows, DialoguesCloseInTheirOrderAndKeepTheWorldFromTouches) {
    WriteContent("Talk.object.json", R"({"UIDialogue": {}})");
    const auto first = Ui().CreateDialogue("Talk"), second = Ui().CreateDialogue("Talk");
    // Dialogues close oldest first, unlike message boxes. This early request is dropped, not kept
    // for later: the second dialogue outlives the first and needs a request of its own.
    Ui().DestroyDialogue(second);
    Ui().DestroyDialogue(first);
    EXPECT_TRUE(second && !first && !WorldTakesTouches());
    Ui().DestroyDialogue(second);
    EXPECT_TRUE(!second && WorldTakesTouches());
}

TEST_F(Windows, ALoadingBoxWithABarCountsOnlyWhenItHasATotal) {
    // The component's fields name the children they refer to by path, as "Counters/Now" does.
    WriteContent("Progress.object.json", R"({"LoadingProgress": {"tex": "Spinner", "m_pobjInfo": "Info",
        "m_pobjProgress": "Bar", "m_pobjNumCurrent": "Counters/Now", "m_pobjNumTotal": "Counters/All"}, "children": [
        {"name": "Spinner", "Picture": {}},
        {"name": "Info", "Label": {}, "StringIDLabel": {}},
        {"name": "Bar", "SlicedProgressBar": {"foreground": "Fill"}, "children": [{"name": "Fill", "Sprite": {}}]},
        {"name": "Counters", "children": [{"name": "Now", "Label": {}}, {"name": "All", "Label": {}}]}]})");
    const auto box = Ui().CreateLoadingBox("Progress").As<LoadingProgress>();
    box->Init("http_io", 10);
    // The counter drops the fraction and shows 3, while the bar keeps it: 3.9 / 10 = 0.39.
    box->SetValue(3.9f);
    EXPECT_EQ(box->m_pobjNumCurrent->Text() + '/' + box->m_pobjNumTotal->Text(), "3/10");
    EXPECT_FLOAT_EQ(box->m_pobjProgress->value, 0.39f);

    box->Init("");
    // With no total given, the value is already the bar's fraction and is passed on undivided.
    box->SetValue(0.5f);
    EXPECT_EQ(box->m_pobjProgress->value, 0.5f);
    EXPECT_FALSE(box->Owner().Find("Info")->IsActive() || box->m_pobjNumTotal->Owner().IsActive());
}

TEST_F(Windows, ABoxUnderAnotherStaysOpenButStillAnswersOnce) {
    std::vector<int> results;
    Ui().PopGeneralMessageBox("", "lower", [&results](int result) { results.push_back(result); });
    const auto lower = Ui().TopMessageBox();
    Ui().PopGeneralMessageBox("", "upper");
    // The answer is delivered at once, but a box that is not on top cannot be destroyed, so it
    // stays and an error is logged. The later Cancel finds it answered and calls nothing.
    lower->Return(7);
    lower->Cancel();
    EXPECT_TRUE(lower);
    EXPECT_THAT(results, ElementsAre(7));
    EXPECT_TRUE(TakeError("Try to destroy a non-top MessageBox"));
}

TEST_F(Windows, TheInterfaceIsLetterboxedOutsideItsShapes) {
    Ui().CreateWindow("Pages/A");
    // Shapes from 16:9 to 19:9 fill the screen. At 960x720 the view is 960 * 9 / 16 = 540 pixels
    // high, 0.75 of the height, with 90 pixels (0.125) above and below. At 1680x720 it is 720 * 19
    // / 9 = 1520 wide, with 80 pixels (0.047619) on either side.
    const std::tuple<int, int, engine::Rect> cases[] = {{960, 720, {0, 0.125f, 1, 0.75f}},
                                                        {1280, 720, {0, 0, 1, 1}},
                                                        {1520, 720, {0, 0, 1, 1}},
                                                        {1680, 720, {0.047619f, 0, 0.904762f, 1}}};
    for (const auto& [width, height, expected] : cases) {
        Resize(width, height);
        const engine::Rect viewport = Ui().uiCamera->GetCamera()->viewport;
        EXPECT_LT(glm::distance(viewport.Min(), expected.Min()) + glm::distance(viewport.Size(), expected.Size()),
                  1e-5f);
        // The backdrop reaches into the bars, which would otherwise show whatever lies behind the interface.
        const engine::Image picture = Screenshot(fmt::format("framework/letterbox_{}", width));
        EXPECT_NE(picture.At(1, 1), engine::kBlack);
        EXPECT_TRUE(CanTap("A/Back"));
    }
}

TEST_F(Windows, AScreensHeadingShadesTheBarAboveALetterboxedView) {
    Resize(960, 720);
    Ui().CreateWindow("Pages/Screen");
    // A white backdrop, so that whatever the heading leaves out shows.
    const engine::Image white{.width = 4, .height = 4, .pixels = std::vector<std::uint8_t>(64, 255)};
    for (const auto& picture : engine::FindComponents<engine::Picture>()) {
        if (picture->Owner().Parent()->Name() == "Backdrop")
            picture->SetTexture(std::make_shared<engine::Texture>(white));
    }
    Step();
    const engine::Image picture = Screenshot("framework/screen_letterboxed");
    // The view begins 90 pixels down; the bar above it is as dark as the top of the heading.
    for (const int y : {2, 60}) EXPECT_THAT(picture.At(480, y), support::LooksLike(picture.At(480, 92))) << y;
}

TEST_F(Windows, ToastsComeSpacedOutAndSurviveLosingOne) {
    Ui().CreateWindow("Pages/A");
    for (const char* text : {"First", "Second", "Third"}) PopTips::ShowPopTips(text);
    // Searches anew at each call, because toasts come and go between frames.
    const auto toasts = [] { return engine::FindComponents<Poptip>(); };
    // The second toast comes in the 20th frame, not before, however quickly the toasts were asked
    // for.
    Step(19);
    EXPECT_EQ(toasts().size(), 1u);
    Step();
    ASSERT_EQ(toasts().size(), 2u);
    EXPECT_GE(toasts()[0]->Owner().LocalPosition().y - toasts()[1]->Owner().LocalPosition().y, PopTips::GAP - 0.01f);
    Step(12);
    Screenshot("framework/toasts");
    // Removes a toast behind the queue's back; the third must still come and all must still go.
    toasts()[1]->Owner().DestroyNow();
    WaitUntil(
        "the third toast", [this] { return ShowsText("Third"); }, 20);
    WaitUntil(
        "the toasts to go", [&] { return toasts().empty(); }, 240);
}

TEST_F(Windows, NoticesTakeTurnsAndTheLoadingBoxShieldsTheWindow) {
    Ui().CreateWindow("Pages/A");
    const auto first = Ui().CreateNotice();
    first->Init("The Great Lantern burns again.");
    // A notice keeps its first text, as the check after seven seconds shows.
    first->Init("ignored");
    const auto second = Ui().CreateNotice();
    second->Init("", {});
    EXPECT_TRUE(Ui().CreateLoadingBox());
    // While one loading box is open, asking for another gives null.
    EXPECT_FALSE(Ui().CreateLoadingBox());
    StepSeconds(7);
    Screenshot("framework/notice_and_loading");
    EXPECT_TRUE(ShowsText("The Great Lantern burns again."));
    // The second notice stays inactive until the first is done, and the loading box blocks the
    // window's buttons meanwhile.
    EXPECT_FALSE(second->Owner().IsActive() || CanTap("A/Ask"));
    Ui().DestroyLoadingBox();
    EXPECT_TRUE(CanTap("A/Ask"));
    WaitUntil("the second notice", [&] { return second->Owner().IsActive(); });
    EXPECT_FALSE(first);
}

TEST_F(Windows, ASceneChangesBehindTheFadeAndASecondRequestIsIgnored) {
    Resize(640, 360);
    Ui().CreateWindow("Pages/A");
    const auto scenery = engine::Object::Create("OldScenery");
    const auto switcher = SceneSystem::Instance();
    int calls = 0;
    // The sum records both how often the callback runs and when: 1 means once, with the old
    // scene's object still alive. A run after its removal would add 100.
    switcher->LoadScene("Main", engine::SceneMode::Single, [&] { calls += scenery ? 1 : 100; });
    switcher->LoadScene("GameTitleNetWork", engine::SceneMode::Single, [] { FAIL(); });
    WaitUntil("a black screen",
              [] { return engine::FindObject("mask_texture")->Get<engine::Picture>()->Alpha() == 1; });
    // Opposite corners are checked, so the mask must cover the whole screen.
    const engine::Image black = GetEngine().Capture();
    EXPECT_TRUE(black.At(0, 0) == engine::kBlack && black.At(639, 359) == engine::kBlack);

    Resize(1280, 720);
    WaitUntil("the bar", [this] { return ShowsText("37%"); });
    Screenshot("framework/loading_screen");
    // Waits for the loading screen and the fade both to end, as the window is to be tappable only
    // then.
    WaitUntil("the picture",
              [&] { return !switcher->Owner().IsActive() && !TransferViewEffect::Instance().isPlaying(); });
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(scenery);
    EXPECT_EQ(engine::Shared<engine::Scenes>().CurrentName(), "Main");
    EXPECT_TRUE(CanTap("A/Ask"));
}

TEST_F(Windows, AMissingOrBrokenSceneLeavesThePlayerWhereTheyWere) {
    Ui().CreateWindow("Pages/A");
    WriteContent("Scenes/Main.scene.json", "{");
    // Main follows Nowhere in the same game, so this also shows that a failed load does not block
    // the next one.
    for (const char* name : {"Nowhere", "Main"}) {
        SceneSystem::Instance()->LoadScene(name, engine::SceneMode::Single, [] { FAIL(); });
        WaitUntil("the load to end", [] { return !SceneSystem::Instance()->isLoading(); });
        EXPECT_TRUE(TakeError(name));
        EXPECT_TRUE(CanTap("A/Ask"));
    }
}

// The default is the topmost button that can be clicked and, inside a scroll view, that mostly shows. A layer that has
// only buttons that cannot be clicked still looks again in every frame, since switching one on changes nothing else.
TEST_F(Windows, TheDefaultSelectionIsTheTopmostButtonThatShowsAndClicks) {
    // The view's clip reaches from -100 to 100 in height. Clipped spans 110 to 190 and is wholly
    // outside it, Shown spans -40 to 40, and Off is the highest of all but disabled.
    WriteContent("Picks.object.json", R"({"Panel": {}, "UIMessageBox": {}, "children": [
        {"name": "View", "Panel": {"clip": [400, 200]}, "ScrollView": {}, "children": [
            {"name": "Rows", "children": [
                {"name": "Clipped", "position": [0, 150], "Widget": {"size": 80}, "ClickMessage": {}},
                {"name": "Shown", "Widget": {"size": 80}, "ClickMessage": {}}]}]},
        {"name": "Left", "position": [-300, -200], "Widget": {"size": 80}, "ClickMessage": {}},
        {"name": "Right", "position": [300, -200], "Widget": {"size": 80}, "ClickMessage": {}},
        {"name": "Off", "position": [0, 300], "Widget": {"size": 80}, "ClickMessage": {"enabled": false}}]})");
    const auto box = Ui().CreateMessageBox("Picks");
    // Steps first, since the selection is brought up to date in a frame and not when a button
    // changes.
    const auto selectedName = [&] {
        Step();
        return box->selected() ? box->selected()->Name() : "none";
    };
    EXPECT_EQ(selectedName(), "Shown");
    box->Owner().Find("View")->DestroyNow();
    // Left and Right are equally high, and the leftmost wins.
    EXPECT_EQ(selectedName(), "Left");
    box->Owner().Find("Left")->DestroyNow();
    box->Owner().Find("Right")->DestroyNow();
    EXPECT_EQ(selectedName(), "none");
    EXPECT_EQ(selectedName(), "none");
    box->Owner().Find("Off")->Get<engine::ClickMessage>()->SetEnabled(true);
    EXPECT_EQ(selectedName(), "Off");
    box->Owner().Find("Off")->DestroyNow();
    EXPECT_EQ(selectedName(), "none");
    SpawnJson(R"({"name": "Late", "Widget": {"size": 80}, "ClickMessage": {}})", &box->Owner());
    EXPECT_EQ(selectedName(), "Late(Clone)");
}

TEST_F(Windows, AControllerMovesAlongABoxsButtonsAndPressesOne) {
    engine::Shared<engine::Environment>().inEditor = true;
    // First, Near and Far are level, and First is chosen as the leftmost although it is listed
    // last. Below is nearer to First than Near is, about 200 against 300, but lies almost straight
    // down, so Right must pass it over.
    WriteContent("Choice.object.json", R"({"Panel": {}, "UIMessageBox": {}, "children": [
        {"name": "Far", "position": [600, 0], "Widget": {"size": 80}, "ClickMessage": {"functionName": "Confirm", "target": ".."}},
        {"name": "Near", "position": [300, 0], "Widget": {"size": 80}, "ClickMessage": {}},
        {"name": "Below", "position": [10, -200], "Widget": {"size": 80}, "ClickMessage": {}},
        {"name": "First", "Widget": {"size": 80}, "ClickMessage": {}}]})");
    const auto box = Ui().CreateMessageBox("Choice");
    int result = -1;
    box->SetCallback([&result](int value) { result = value; });
    // Posts a single event, so a key stays down across later calls until one posts its release.
    const auto hold = [this](engine::Key key, bool down, int frames) {
        engine::Shared<engine::Input>().Post(engine::Input::KeyEvent{key, down});
        for (int i = 0; i < frames; ++i) {
            Step();
            Ui().UpdateJoystickInput();
        }
    };
    Step();
    EXPECT_EQ(box->selected()->Name(), "First");
    hold(engine::Key::Right, true, 25);
    EXPECT_EQ(box->selected()->Name(), "Near");
    // Right is still held from before, so this continues the same press: a held key moves the
    // selection again after a pause.
    hold(engine::Key::Right, true, 10);
    EXPECT_EQ(box->selected()->Name(), "Far");

    hold(engine::Key::Digit2, true, 1);
    hold(engine::Key::L, true, 1);
    hold(engine::Key::Digit2, false, 1);
    // The log must report B as pressed and must not report LB as released, and the box must still
    // be open.
    EXPECT_TRUE(box && Logged("按键 B 被按下") && !Logged("按键 LB 被弹起"));
    // Presses the selected button, Far, whose message goes to its parent, the box, and confirms
    // it.
    hold(engine::Key::K, true, 1);
    EXPECT_EQ(result, UIMessageBox::kConfirmed);
}

}  // namespace
}  // namespace torvi

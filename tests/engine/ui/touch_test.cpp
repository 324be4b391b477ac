/*
 * Checks which object gets a touch and what the controls make of it. Cases open a template, send
 * pointer or key input through the fixture, and read back either the object hit or what an Ear has
 * heard. An Ear on the touched object records pointer events, and one higher up records messages
 * that a control sends by name. Since it keeps its list until Take() is called, each expectation
 * covers only what happened since the Take() before.
 */
#include "engine/ui/button.h"
#include "engine/ui/drag_drop_item.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text_input.h"
#include "engine/ui/toggle.h"
#include "ui_fixture.h"

namespace engine {
namespace {

using testing::ElementsAre;

class Ear : public Component, public PointerListener {
public:
    // Registers Hear by name, so that a template can ask for it with "click": "Hear" or "change":
    // "Hear".
    static void Describe(Schema<Ear>& schema) { schema.Operation("Hear", &Ear::Hear); }
    // Stores the name of the sender among the pointer events, so one list shows the order of both
    // kinds.
    void Hear(Ref<Object> sender) { heard.push_back(sender->Name()); }

    void OnPointerHover(bool over) override { heard.push_back(over ? "enter" : "leave"); }
    void OnPointerPress(bool pressed, const Touch&) override { heard.push_back(pressed ? "press" : "release"); }
    void OnPointerClick() override { heard.push_back("click"); }
    void OnPointerDoubleClick() override { heard.push_back("double"); }
    void OnPointerDragStart(const Touch&) override { heard.push_back("start"); }
    void OnPointerDrag(const Touch&) override { heard.push_back("drag"); }
    void OnPointerDragEnd(const Touch&) override { heard.push_back("end"); }

    // Hands over the list and leaves an empty one behind.
    std::vector<std::string> Take() { return std::exchange(heard, {}); }

    std::vector<std::string> heard;
};

class TouchTest : public UiFixture {
protected:
    // Templates name the Ear component, so its type has to be registered before one of them is
    // loaded.
    void Prepare(Registry& registry) override { registry.Add<Ear>(); }
};

TEST_F(TouchTest, ASecondBoxOfOneTemplateShieldsAllOfTheFirst) {
    constexpr std::string_view kBox = R"({"Panel": {"depth": 20}, "children": [
        {"name": "Ok", "position": [0, -200], "Widget": {"size": 100, "depth": 50}, "TouchArea": {}},
        {"name": "List", "Panel": {"depth": 5, "clip": 200}, "children": [{"name": "Row", "TouchArea": {"size": 100}}]},
        {"name": "Blocker", "Widget": {"depth": -10}, "TouchArea": {"size": 10000}}]})";
    const Ref<Object> first = Open(kBox);
    const Ref<Object> second = Open(kBox);
    // The shift moves the second box's controls away from the first's, while its blocker of 10000
    // units still covers both. The later box wins the tie in panel depth even as the first
    // sibling.
    second->SetLocalPosition({400, 0, 0});
    second->SetSiblingIndex(0);
    Open(
        R"({"Panel": {}, "children": [{"name": "LaterWindow", "Widget": {"size": 5000, "depth": 99}, "TouchArea": {}}]})");

    // The first button's depth of 50 does not lift it over the other box's blocker at -10, nor
    // does the nested panel help its row. The window opened last has a widget of depth 99, but its
    // panel lies lower, so it shields nothing.
    for (const char* control : {"Ok", "List/Row"}) {
        EXPECT_FALSE(CanTap(first->Find(control))) << control;
        EXPECT_TRUE(CanTap(second->Find(control))) << control;
    }
    // Tap() refuses a control that a player could not reach, so a test cannot press through a
    // cover by mistake.
    EXPECT_THROW(Tap(first->Find("Ok")), Error);
    first->Get<Panel>()->SetDepth(21);
    EXPECT_TRUE(CanTap(first->Find("Ok")));
}

TEST_F(TouchTest, InsideAPanelDepthComesBeforeTreeOrder) {
    Open(R"({"Panel": {}, "children": [
        {"name": "Raised", "Widget": {"depth": 1}, "children": [{"name": "Child", "Widget": {"size": 20}, "TouchArea": {}}]},
        {"name": "Nested", "Panel": {}, "children": [{"name": "Inner", "Widget": {"size": 400, "depth": 9}, "TouchArea": {}}]},
        {"name": "PopUp", "Widget": {"size": 100}, "TouchArea": {}}]})");
    // The child has no depth of its own and wins by that of its parent, against a pop-up that
    // comes later in the tree.
    EXPECT_EQ(NameAt(0, 0), "Child");
    // Inner's depth of 9 counts only inside its own panel. Outside, that panel and the pop-up are
    // level, and the one later in the tree wins.
    EXPECT_EQ(NameAt(30, 0), "PopUp");
    EXPECT_EQ(NameAt(100, 0), "Inner");
    Find<Panel>("Nested")->SetDepth(1);
    // The nested panel now equals Raised in depth and comes after it, so all it holds goes on top.
    EXPECT_EQ(NameAt(0, 0), "Inner");
}

TEST_F(TouchTest, WhatCannotBeSeenTakesNoTouches) {
    const Ref<Object> page = Open(R"({"Widget": {}, "children": [
        {"Panel": {"clip": [200, 2000]}, "children": [{"name": "Wide", "TouchArea": {"size": 2000}}]}]})");
    // The clip of 200 reaches 100 each way, which puts 90 inside and 110 outside, although the
    // touch area itself reaches 1000.
    EXPECT_EQ(NameAt(90, 500), "Wide");
    EXPECT_EQ(NameAt(110, 0), "");

    camera->viewport = {0, 0.125f, 1, 0.75f};
    // The point was hit before the view was narrowed and lies in the upper bar now.
    EXPECT_EQ(NameAt(0, 500), "");
    EXPECT_EQ(NameAt(0, 0), "Wide");

    page->Get<Widget>()->SetAlpha(0);
    EXPECT_EQ(NameAt(0, 0), "");
    // The alpha is restored first, so that the next miss can only come from the scale. A height of
    // zero leaves no area to hit.
    page->Get<Widget>()->SetAlpha(1);
    page->SetLocalScale({1, 0, 1});
    EXPECT_EQ(NameAt(0, 0), "");
}

TEST_F(TouchTest, DeliversGesturesInOrderAndADragNeverClicks) {
    const Ref<Ear> ear = Open(R"({"TouchArea": {"size": 200}, "Ear": {}})")->Get<Ear>();
    TapAt(At(0, 0));
    EXPECT_THAT(ear->Take(), ElementsAre("enter", "press", "release", "click"));
    // A move of 6 units is too short for a drag and still counts as a tap, the second in quick
    // succession, hence the double click. There is no "enter", since the pointer never left.
    Drag(At(0, 0), At(6, 0), 1);
    EXPECT_THAT(ear->Take(), ElementsAre("press", "release", "click", "double"));
    // Two moves of 80 units: the first starts the drag, the second passes the edge at 100 and
    // gives "leave". The drag goes on outside the area, and its end comes before the release.
    Drag(At(0, 0), At(160, 0), 2);
    EXPECT_THAT(ear->Take(), ElementsAre("press", "start", "drag", "leave", "drag", "end", "release"));

    PressAt(At(0, 0));
    // The press began on the ear, so the ear still gets the release, but a window now lies under
    // the pointer and no click may follow.
    Open(R"({"Panel": {}, "TouchArea": {"size": 5000}})");
    Release();
    EXPECT_THAT(ear->Take(), ElementsAre("enter", "press", "release"));
}

TEST_F(TouchTest, AButtonHasTwoWaysToBeOffAndMayDestroyItself) {
    const Ref<Object> box = Open(R"({"Ear": {}, "children": [
        {"name": "Ok", "include": "GUI/Widgets/Button", "with": {"click": "Hear"}, "ClickMessage": {"functionName": "None"}}]})");
    const Ref<Button> button = Find<Button>("Ok");
    const Ref<Sprite> sprite = Find<Sprite>("Ok");
    PressAt(At(0, 0));
    EXPECT_EQ(sprite->SpriteName(), "button_primary_pressed");
    // The new sprite is set while the button is held down, so it must not be lost when the release
    // brings the normal look back.
    button->SetNormalSprite("button_danger");
    Release();
    EXPECT_EQ(sprite->SpriteName(), "button_danger");
    EXPECT_THAT(box->Get<Ear>()->Take(), ElementsAre("Ok"));

    button->SetInteractable(false);
    Tap("Ok");
    // Both ways of being off stop the click, but only the first shows it: a button that is not
    // interactable is tinted, and a disabled one keeps its looks. The empty list below covers both
    // taps.
    EXPECT_EQ(sprite->emphasis.tint, button->DisabledColor());
    button->SetInteractable(true);
    button->SetEnabled(false);
    Tap("Ok");
    EXPECT_EQ(sprite->emphasis.tint, kWhite);
    EXPECT_THAT(box->Get<Ear>()->Take(), ElementsAre());

    button->SetEnabled(true);
    // The handler destroys the button, and itself with it, while the click is still being
    // delivered. The Ref then tests as false.
    button->onClick.Add([box] { box->DestroyNow(); });
    Tap("Ok");
    EXPECT_FALSE(box);
}

TEST_F(TouchTest, ToggleGroupsKeepToTheirWindowAndStartSilently) {
    constexpr std::string_view kTabs = R"({"Panel": {}, "Ear": {}, "children": [
        {"name": "A", "include": "GUI/Widgets/Tab", "with": {"on": true, "change": "Hear"}},
        {"name": "B", "position": [300, 0], "include": "GUI/Widgets/Tab", "with": {"shows": ["../Page"], "change": "Hear"}},
        {"name": "Page"}]})";
    const Ref<Object> behind = Open(kTabs);
    const Ref<Object> window = Open(kTabs);
    const Ref<Toggle> a = window->Find("A")->Get<Toggle>();
    const Ref<Toggle> b = window->Find("B")->Get<Toggle>();
    Ref<Toggle> sender;
    // Toggle::Current() is read inside the callback, where it names the toggle whose change is
    // being reported.
    b->onChange.Add([&sender] { sender = Toggle::Current(); });
    EXPECT_FALSE(window->Find("Page")->IsActive());

    Tap(b);
    Tap(b);
    // The first tap turns A off and B on, in that order. The second does nothing, because tapping
    // the toggle that is on must not leave the group with none. Opening the windows sent nothing
    // either.
    EXPECT_THAT(window->Get<Ear>()->Take(), ElementsAre("A", "B"));
    EXPECT_EQ(sender, b);
    EXPECT_TRUE(b->IsOn() && window->Find("Page")->IsActive() && b->ActiveSprite()->IsVisible());
    // Both windows hold the same template, so a group that was matched by name alone would have
    // switched this one too.
    EXPECT_TRUE(behind->Find("A")->Get<Toggle>()->IsOn());

    // Still keeps the group to one toggle and updates its looks, but tells no listener.
    a->SetStartingState(true);
    EXPECT_FALSE(b->IsOn() || b->ActiveSprite()->IsVisible());
    EXPECT_THAT(window->Get<Ear>()->Take(), ElementsAre());
}

TEST_F(TouchTest, ASliderReportsOnlyWhatThePlayerDoes) {
    const Ref<Slider> slider = Open(R"({"include": "GUI/Widgets/Slider", "with": {"size": [400, 24]}})")->Get<Slider>();
    int changes = 0;
    slider->onChange.Add([&changes] { ++changes; });
    slider->SetValue(0.5f);
    Step(2);
    EXPECT_EQ(changes, 0);

    TapAt(At(100, 0));
    // The slider spans -200 to 200, so x 100 is (100 + 200) / 400 = 0.75.
    EXPECT_NEAR(slider->Value(), 0.75f, 0.001f);
    Drag(At(100, 0), At(-900, 300), 1);
    EXPECT_EQ(Find<Sprite>("Fill")->FillAmount(), 0);
    // One change for the tap and one for the drag: pressing at 0.75 again alters nothing, and the
    // move far beyond the left end is held at 0 even though the pointer has left the slider.
    EXPECT_EQ(changes, 2);
}

TEST_F(TouchTest, AnInputTakesTextOnlyWhileItHasTheFocus) {
    const Ref<TextInput> input =
        Open(R"({"include": "GUI/Widgets/InputField", "with": {"size": [180, 72], "text": "Say", "maxLength": 6}})")
            ->Get<TextInput>();
    std::string submitted;
    input->onSubmit.Add([&] { submitted = input->Value(); });
    Type("lost");
    EXPECT_THAT(VisibleTexts(), ElementsAre("Say"));

    Tap(input);
    Type("一二三四五六七");
    PressKey(Key::Backspace);
    // The seventh character exceeds the limit of 6, and Backspace then removes the sixth. The box
    // is too narrow for the five that remain, so it shows the end of the text, while the value
    // submitted below is whole.
    EXPECT_THAT(VisibleTexts(), ElementsAre("二三四五"));
    PressKey(Key::Return);
    EXPECT_EQ(submitted, "一二三四五");

    Tap(input);
    // A tap beside the field takes the focus away without Return.
    TapAt(At(0, 400));
    EXPECT_FALSE(Shared<UiInput>().FocusedInput());
}

TEST_F(TouchTest, ADraggedItemStaysUnderThePointerWhenItChangesItsParent) {
    Open(
        R"({"position": [100, 0], "scale": 2, "children": [{"name": "Item", "Widget": {"size": 50}, "DragDropItem": {}}]})");
    PressAt(At(100, 0));
    // The old parent is moved by 100 and scaled by 2, so a grip kept in its local space would put
    // the item in the wrong place under the new one.
    FindUi("Item")->SetParent(&camera->Owner());
    MoveTo(At(-200, 100));
    Release();
    EXPECT_LT(glm::distance(ScreenPositionOf("Item"), At(-200, 100)), 0.1f);
}

}  // namespace
}  // namespace engine

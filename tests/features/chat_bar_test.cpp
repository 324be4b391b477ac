/*
 * Drives the chat bar in a bare interface of its own, with a camera and a bottom anchor, and no
 * login. Setup hands the bar a callback that appends to a list and then slides it into view, so
 * each test starts with the bar shown and reads that list to learn what was sent. Sliding and the
 * wait between messages pass only as the tests step time.
 */
#include "engine/animation/pose_tweens.h"
#include "engine/platform/touch_keyboard.h"
#include "engine/ui/button.h"
#include "engine/ui/text_input.h"
#include "features/feature_fixture.h"
#include "framework/timers/countdown_labels.h"
#include "screens/features/chat/ui_bottom_chat_input.h"

namespace torvi {
namespace {

using testing::ElementsAre;

class ChatBarTest : public FeatureTest {
protected:
    void SetUp() override {
        FeatureTest::SetUp();
        const auto root = SpawnJson(R"({"layer": "UI", "UiRoot": {}, "children": [{"UiCamera": {}, "children": [
            {"Anchor": {"side": "Bottom"}, "children": [{"include": "GUI/Widgets/ChatBar"}]}]}]})");
        bar = root->GetInChildren<UIBottomChatInput>();
        bar->Init([this](const std::string& text) { sent.push_back(text); });
        Toggle(1);
    }

    // Steps time after the toggle: a full second lets the slide finish, a shorter one leaves it on
    // its way.
    void Toggle(double seconds) {
        bar->Toggle();
        StepSeconds(seconds);
    }

    void Say(std::string text) {
        Tap(bar->inputText);
        Type(std::move(text));
        PressKey(engine::Key::Return);
    }

    engine::Ref<UIBottomChatInput> bar;
    std::vector<std::string> sent;
};

TEST_F(ChatBarTest, SendsOneMessageInTenSeconds) {
    // A tap with nothing typed must neither send nor start the wait, or the greeting after it
    // would be held back.
    Tap("Send");
    Say("晚上好");
    StepSeconds(5);
    Say("again");
    EXPECT_THAT(sent, ElementsAre("晚上好"));
    EXPECT_EQ(bar->objCountDown->label->Text(), "4");
    Look("chat_bar");
    // Stepping 9.3 seconds in all is still too early and 9.8 is enough, besides what the taps and
    // keys take. The refused "again" is still in the field, so the tap sends it without typing.
    StepSeconds(4.3);
    EXPECT_FALSE(CanTap("Send"));
    StepSeconds(0.5);
    Tap("Send");
    EXPECT_THAT(sent, ElementsAre("晚上好", "again"));

    // With no callback the text goes nowhere, yet the field is cleared as after any sending.
    bar->callback = {};
    StepSeconds(10.1);
    Say("to nobody");
    EXPECT_TRUE(sent.size() == 2 && bar->inputText->Value().empty());
}

TEST_F(ChatBarTest, TurningBackDuringASlideLeavesItInView) {
    Toggle(0.1);
    Toggle(1);
    EXPECT_TRUE(bar->show() && CanTap("Send") && bar->tweenPosition->Value() == bar->ChatShow);
    Toggle(1);
    EXPECT_TRUE(!IsShown(bar->tweenPosition) && bar->tweenPosition->Value() == bar->ChatHide);
    Toggle(1);
    EXPECT_TRUE(CanTap("Send"));
}

TEST_F(ChatBarTest, OnlyAKeyboardOnTheScreenKeepsItLifted) {
    Tap(bar->inputText);
    for (const bool keyboard : {false, true}) {
        engine::Shared<engine::TouchKeyboard>().available = keyboard;
        // Set anew in each round, since the first puts y back to 0. The x of 5 must survive both.
        bar->Owner().SetLocalPosition({5, 300, 0});
        Step();
        EXPECT_EQ(bar->Owner().LocalPosition(), engine::Vec3(5, keyboard ? 300 : 0, 0));
    }
}

}  // namespace
}  // namespace torvi

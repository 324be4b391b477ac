/*
 * Checks the animator's state machine by what it calls: a behaviour, an event handler and a frame
 * component write words into one shared diary, and the tests compare the order of those words. The
 * fixture writes two clips and a controller, spawns an object from them and steps once, so a test
 * begins in Idle with an empty diary. From there a test sets parameters or asks for a state, then
 * lets time pass by whole game steps or by advancing the animator alone.
 */
#include "engine/animation/animator.h"

#include "support/allocation_counter.h"
#include "support/driver.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// One diary is reached through Shared by the components, the behaviours and the tests. Spy calls
// onUpdate whether or not a test has set it, so calling an empty Callback must do nothing.
struct Diary {
    std::vector<std::string> lines;
    Callback<Animator&> onUpdate;
};

class Spy : public StateBehaviour {
public:
    void OnStateEnter(Animator&, const StateInfo& state) override {
        Shared<Diary>().lines.push_back(fmt::format("+{}", state.name));
    }
    void OnStateUpdate(Animator& animator, const StateInfo&) override { Shared<Diary>().onUpdate(animator); }
    // The next state is already known when the exit is called, which is how a line such as
    // "-Idle>Wave" can name both.
    void OnStateExit(Animator& animator, const StateInfo& state) override {
        Shared<Diary>().lines.push_back(fmt::format("-{}>{}", state.name, animator.NextState().name));
    }
};

class Ear : public Component {
public:
    static void Describe(Schema<Ear>& schema) { schema.Operation("Hear", &Ear::Hear); }

    void Hear(const AnimationEvent& event) {
        Shared<Diary>().lines.push_back(fmt::format("{}:{}", event.clip->Name(), event.stringParameter));
    }
};

/// Notes where the frame's own calls fall among the animator's.
class Beat : public Component {
    void OnFrame() override { Shared<Diary>().lines.push_back("frame"); }
    void OnLateFrame() override { Shared<Diary>().lines.push_back("late"); }
};

class Animators : public support::Driver {
protected:
    // Behaviours have a registry of their own, apart from that of components; the controller finds
    // Spy there by its name.
    void Prepare(Registry& registry) override {
        registry.Add<Ear, Beat>();
        Shared<StateBehaviours>().Add<Spy>();
    }

    void SetUp() override {
        Driver::SetUp();
        // Idle loops over one second and holds the arm's scale at 2. Wave takes two seconds to
        // move the arm to x = 4 and leaves the scale alone.
        WriteContent("Idle.clip.json", R"({"loop": true, "tracks": [{"path": "Arm", "scale": [[0, 2], [1, 2]]}]})");
        WriteContent("Wave.clip.json", R"({"tracks": [{"path": "Arm", "position": [[0, [0, 0]], [2, [4, 0]]]}]})");
        // The parameter Speed is also the animator's speed. Sulk has neither a clip nor a Spy, so
        // entering it writes no line. With fromItself false, Sulk is not entered again while Mood
        // stays 2.
        WriteContent("Test.animator.json", R"({
            "parameters": {"Speed": 1, "Tired": false, "Mood": 0}, "triggers": ["Go"], "speed": "Speed",
            "states": [
                {"name": "Idle", "behaviours": {"Spy": {}}, "transitions": [{"to": "Wave", "when": ["Go", "!Tired"]}]},
                {"name": "Wave", "tag": "busy", "behaviours": {"Spy": {}},
                 "transitions": [{"to": "Idle", "exitTime": 1, "duration": 0.001}]},
                {"name": "Sulk"}],
            "anyState": [{"to": "Sulk", "when": ["Mood == 2"], "fromItself": false}]})");
        object_ = SpawnJson(R"({"Animator": {"controller": "Test", "clips": ["Idle", "Wave"]}, "Ear": {},
                                "children": [{"name": "Arm"}]})");
        animator_ = object_->Get<Animator>();
        Step();
        EXPECT_THAT(Calls(), ElementsAre("+Idle"));
    }

    // Empties the diary as it reads it, so each check sees just the lines written since the last
    // one.
    static std::vector<std::string> Calls() { return std::exchange(Shared<Diary>().lines, {}); }
    // During a cross-fade the current state is still the old one, so this returns when the fade
    // into the named state is over.
    void WaitFor(std::string_view state) {
        WaitUntil(state, [&] { return animator_->CurrentState().IsName(state); });
    }

    Ref<Object> object_;
    Ref<Animator> animator_;
};

TEST_F(Animators, ATriggerWaitsForItsTransitionWhichStartsInTheNextStep) {
    // Tired blocks the transition, so Go stays pending through five steps. A trigger the
    // controller doesn't know is ignored.
    animator_->SetBool("Tired", true);
    animator_->SetTrigger("Go");
    animator_->SetTrigger("Unknown");
    Step(5);
    animator_->SetBool("Tired", false);
    EXPECT_THAT(Calls(), IsEmpty());
    EXPECT_FALSE(animator_->NextState());

    // Exit and enter are both called as the cross-fade starts, while Idle is still the current
    // state.
    Step();
    EXPECT_THAT(Calls(), ElementsAre("-Idle>Wave", "+Wave"));
    EXPECT_EQ(animator_->CurrentState().name, "Idle");
    EXPECT_EQ(animator_->NextState().nameHash, NameHash("Wave"));
    EXPECT_EQ(animator_->NextState().clip->Length(), 2);

    WaitFor("Wave");
    EXPECT_EQ(animator_->CurrentState().tag, "busy");
    WaitFor("Idle");
    // The normalized time of a looping state counts on past 1. No second "+Wave" follows either,
    // so the transition has used up the trigger.
    StepSeconds(3);
    EXPECT_THAT(Calls(), ElementsAre("-Wave>Idle", "+Idle"));
    EXPECT_GT(animator_->CurrentState().normalizedTime, 2.9f);

    animator_->SetInteger("Mood", 2);
    // A state without a clip still counts time, about one unit a second. Had Sulk kept restarting
    // from the any-state transition, the value would stay near 0.
    StepSeconds(2);
    EXPECT_GT(animator_->CurrentState().normalizedTime, 1.9f);
    EXPECT_EQ(animator_->CurrentState().name, "Sulk");
}

TEST_F(Animators, APhysicsStepSeesEveryCrossFadeAtAnyFrameRate) {
    for (const double frame : {0.001, 0.3}) {
        // Starting Wave at its end makes the exit transition begin in the next step. Its fade of
        // 0.001 s is far shorter than a 0.3 s frame, yet it has to last until a fixed step has
        // run.
        animator_->Play("Wave", 1);
        Step(1, frame);
        ASSERT_TRUE(animator_->IsInTransition());
        const FixedTime stepsBefore = Time().Fixed();
        while (animator_->IsInTransition()) Step(1, frame);
        EXPECT_GT(Time().Fixed(), stepsBefore);
    }
}

TEST_F(Animators, PlayRestartsAStateAndAdvanceAppliesItWithItsPose) {
    const Ref<Object> arm = object_->Find("Arm");
    EXPECT_EQ(arm->LocalScale(), Vec3(2));
    // Play takes effect with the next advance, so Idle is still current here. Half of two seconds
    // is 1 s, where the arm is at x = 2; its scale returns to 1 because Wave has no scale track.
    animator_->Play("Wave", 0.5f);
    EXPECT_EQ(animator_->CurrentState().name, "Idle");
    animator_->Advance(0);
    EXPECT_EQ(arm->LocalPosition().x, 2);
    EXPECT_EQ(arm->LocalScale(), Vec3(1));

    animator_->Play("Wave");
    // The state starts over from 0, so 0.5 s of a two-second clip gives 0.25.
    animator_->Advance(0.5f);
    EXPECT_EQ(animator_->CurrentState().normalizedTime, 0.25f);
    EXPECT_THAT(Calls(), ElementsAre("-Idle>Wave", "+Wave", "-Wave>Wave", "+Wave"));
}

TEST_F(Animators, BehavioursAreUpdatedAtSpeedZeroAndMayReenterOrDestroyTheAnimator) {
    animator_->SetFloat("Speed", 0);
    // The first update plays Wave and advances the animator from within its own update; the update
    // in Wave then destroys the object, all in one step. The lambda must not touch the animator
    // after Advance, since it may be gone. Destruction writes no exit line.
    Shared<Diary>().onUpdate = [](Animator& animator) {
        if (animator.CurrentState().IsName("Wave")) return animator.Owner().DestroyNow();
        animator.Play("Wave");
        animator.Advance(0);
    };
    Step();
    EXPECT_THAT(Calls(), ElementsAre("-Idle>Wave", "+Wave"));
    EXPECT_FALSE(object_);
}

TEST_F(Animators, BehavioursAndEventsRunBetweenTheFramesCallsAndItsLateCalls) {
    object_->Add<Beat>();
    // The event's time is passed within the single 0.05 s step below, so it lands between the
    // frame's own call and the state's update.
    animator_->FindClip("Idle")->AddEvent({0.03f, "Hear", "tick"});
    Shared<Diary>().onUpdate = [](Animator&) { Shared<Diary>().lines.push_back("update"); };
    Step(1, 0.05);
    EXPECT_THAT(Calls(), ElementsAre("frame", "Idle:tick", "update", "late"));
}

TEST_F(Animators, ParametersSetBeforeTheFirstFrameAreKept) {
    const Ref<Animator> sleeper =
        SpawnJson(R"({"active": false, "Animator": {"controller": "Test", "clips": ["Idle", "Wave"]},
                      "children": [{"name": "Arm"}]})")
            ->Get<Animator>();
    // The object is still inactive, so the values are set before its first frame. Sulk is reached
    // only if Mood is not reset to the controller's 0 on activation.
    sleeper->SetInteger("Mood", 2);
    sleeper->SetBool("Tired", true);
    sleeper->Owner().SetActive(true);
    StepSeconds(1);
    EXPECT_EQ(sleeper->CurrentState().name, "Sulk");
    EXPECT_TRUE(sleeper->GetBool("Tired"));
}

TEST_F(Animators, DeactivationKeepsTheParametersAndStartsTheStatesOverWithoutAnExit) {
    animator_->Play("Wave");
    Step();
    // Drops the lines from entering Wave, so that the last check would show an exit caused by the
    // deactivation.
    Calls();
    animator_->SetBool("Tired", true);
    object_->SetActive(false);
    Step();
    EXPECT_TRUE(animator_->GetBool("Tired"));
    object_->SetActive(true);
    Step();
    EXPECT_THAT(Calls(), ElementsAre("+Idle"));
}

TEST_F(Animators, EventsFireOncePerPassInOrderAlsoWithinOneLongStep) {
    const auto clip = animator_->FindClip("Idle");
    // Added out of order on purpose: events fire by time, and the two at 0.5 keep the order in
    // which they were added.
    for (const auto& [time, text] : {std::pair(1.0f, "end"), {0.5f, "a"}, {0.5f, "b"}, {0.0f, "start"}}) {
        clip->AddEvent({time, "Hear", text});
    }
    clip->AddEvent({0.2f, "NobodyListens"});
    animator_->Play("Idle");
    animator_->Advance(0);
    EXPECT_THAT(Calls(), ElementsAre("-Idle>Idle", "+Idle", "Idle:start"));
    // This advance ends exactly on 0.5 and fires a and b; the advance by 0 must not fire them
    // again. The last one runs from 0.5 to 1.5: the end at 1, the start of the next pass, then a
    // and b once more.
    animator_->Advance(0.5f);
    animator_->Advance(0);
    animator_->Advance(1);
    EXPECT_THAT(Calls(), ElementsAre("Idle:a", "Idle:b", "Idle:end", "Idle:start", "Idle:a", "Idle:b"));
}

TEST_F(Animators, WithoutAControllerItPlaysItsClipAndAllocatesNothing) {
    const Ref<Object> wheel =
        SpawnJson(R"({"Animator": {"clips": [{"loop": true, "tracks": [{"rotation": [[0, 0], [1, 360]]}]}]}})");
    Step(75);
    EXPECT_NEAR(wheel->LocalEuler().z, 90, 0.1f);
    // Counted after 75 steps, so what spawning and the first frames allocate is left out.
    const std::size_t before = support::AllocationCount();
    Step(100);
    EXPECT_EQ(support::AllocationCount(), before);
}

TEST_F(Animators, ABrokenControllerIsRefusedWithThePlace) {
    for (const auto& [state, complaint] : {
             std::pair(R"("transitions": [{"to": "B", "exitTime": 1}])", "A: there is no state \"B\""),
             {R"("transitions": [{"to": "A", "when": ["X > 1"]}])", "no parameter \"X\""},
             {R"("transitions": [{"to": "A"}])", "needs a condition"},
             {R"("behaviours": {"Ghost": {}})", "no StateBehaviour \"Ghost\""},
         }) {
        // The same file name is rewritten for each case, so a failed load must not be remembered.
        // The doubled braces are fmt's escapes for single ones.
        WriteContent("Bad.animator.json", fmt::format(R"({{"states": [{{"name": "A", {}}}]}})", state));
        EXPECT_THAT([] { Load<AnimatorController>("Bad"); },
                    ::testing::ThrowsMessage<ContentError>(::testing::HasSubstr(complaint)));
    }
}

}  // namespace
}  // namespace engine

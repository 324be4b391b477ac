/*
 * Runs coroutines and delayed calls on one host component and finds out by counting when they
 * continue and what ends them: Stop, deactivation, loss of the host or an error. A task runs up to
 * its first wait inside Run itself, and the frames made by Step resume it. The last test looks at
 * how posted input is spread over frames.
 */
#include "support/driver.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

class Host : public Component {};

class Tasks : public support::Driver {
protected:
    void SetUp() override {
        Driver::SetUp();
        host_ = Object::Create("host")->Add<Host>();
    }

    Task Count(Wait wait) {
        for (;;) {
            ++count_;
            co_await wait;
        }
    }

    Task Fail() {
        co_await NextFrame();
        throw Error("it broke");
    }

    Task AwaitFailure() {
        // The error thrown after the wait comes out of this co_await, so the count below it stays
        // at 0.
        co_await Fail();
        ++count_;
    }

    Task DestroyOwnHost() {
        host_->Owner().DestroyNow();
        ++count_;
        co_await NextFrame();
        ++count_;
    }

    Ref<Host> host_;
    int count_ = 0;
};

TEST_F(Tasks, TheFirstStepRunsAtOnceAndOneMoreInEachFrame) {
    for (const Wait wait : {NextFrame(), EndOfFrame(), Seconds(0)}) {
        count_ = 0;
        TaskHandle task = host_->Run(Count(wait));
        EXPECT_EQ(count_, 1);
        Step(3);
        task.Stop();
        Step();
        EXPECT_EQ(count_, 4);
    }
}

TEST_F(Tasks, TimeScaleZeroHoldsGameTimeAndPhysicsButNotRealTime) {
    Time().SetScale(0);
    bool called = false;
    host_->After(0.5f, [&called] { called = true; });
    host_->Run(Count(RealSeconds(1)));
    StepSeconds(2);
    EXPECT_EQ(count_, 3);
    EXPECT_FALSE(called);
    EXPECT_EQ(Time().Fixed().Steps(), 0);

    Time().SetScale(0.5f);
    // 59 frames at half scale make 0.492 game seconds, just short of 0.5. The next frame reaches
    // it, and 0.5 / 0.02 gives the 25 physics steps.
    Step(59);
    EXPECT_FALSE(called);
    Step();
    EXPECT_TRUE(called);
    EXPECT_EQ(Time().Fixed().Steps(), 25);
}

TEST_F(Tasks, DeactivationEndsTasksButNotDelayedCalls) {
    int repeats = 0;
    host_->Run(Count(NextFrame()));
    host_->Every(0.1f, 0.11f, [&repeats] { ++repeats; });
    host_->Owner().SetActive(false);
    host_->Owner().SetActive(true);
    StepSeconds(10.05);
    EXPECT_EQ(count_, 1);
    // The first call is at 0.1, and (10.05 - 0.1) / 0.11 = 90.45 allows 90 more. If each gap were
    // rounded up to whole frames, it would be 7 frames or 0.117 seconds, and there would be fewer
    // calls.
    EXPECT_EQ(repeats, 91);

    host_->RemoveNow();
    StepSeconds(1);
    EXPECT_EQ(repeats, 91);
}

TEST_F(Tasks, ATaskThatDestroysItsHostRunsToItsNextWait) {
    EXPECT_FALSE(host_->Run(DestroyOwnHost()).IsRunning());
    Step(2);
    EXPECT_EQ(count_, 1);
}

TEST_F(Tasks, AFailureEndsTheAwaitingTaskAndIsLogged) {
    const TaskHandle task = host_->Run(AwaitFailure());
    Step();
    EXPECT_FALSE(task.IsRunning());
    EXPECT_EQ(count_, 0);
    EXPECT_TRUE(TakeError("host (Host): it broke"));
}

TEST_F(Tasks, ATapShorterThanAFrameIsStillSeenInTwo) {
    using Kind = Input::PointerEvent::Kind;
    Input& input = Shared<Input>();
    input.Post(Input::PointerEvent{Kind::Down, {5, 5}});
    input.Post(Input::PointerEvent{Kind::Up, {9, 5}});
    Step();
    // Both events were queued before the first step, yet it shows the press at its own position;
    // the release and its move of 4 wait for the second.
    EXPECT_TRUE(input.PrimaryPointer().wentDown && input.PrimaryPointer().position == Vec2(5, 5));
    Step();
    EXPECT_TRUE(input.PrimaryPointer().wentUp && input.PrimaryPointer().delta == Vec2(4, 0));
}

}  // namespace
}  // namespace engine

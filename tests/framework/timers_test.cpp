#include "framework/framework_fixture.h"
#include "framework/timers/countdown_labels.h"
#include "framework/timers/timer.h"
#include "framework/timers/timer_manager.h"

namespace torvi {
namespace {

using namespace std::chrono_literals;
using Timers = FrameworkTest;

TEST_F(Timers, NRepeatsFireOneTimeLessAndNeverComplete) {
    int ticks = 0;
    const auto timer = TimerController::Instance().CreateFixedTimer(1, 5);
    timer->CreateTimerEventListener([&ticks](Timer&) { ++ticks; });
    timer->CreateTimerCompleteEventListener([](Timer&) { FAIL(); });
    timer->Start();
    StepSeconds(10);
    EXPECT_EQ(ticks, 4);

    timer->Stop();
    timer->Start();
    StepSeconds(300.5);
    EXPECT_EQ(ticks, 304) << "it is endless now, and does not drift";
    timer->ReStart();
    StepSeconds(10);
    EXPECT_EQ(ticks, 308);
}

TEST_F(Timers, AListenerThatFailsOrDeletesItsTimerStarvesNoOther) {
    int failures = 0, ticks = 0;
    const Timer::Listener listeners[] = {
        [&failures](Timer&) { throw engine::Error("failure {}", ++failures); },
        [](Timer& self) { TimerController::Instance().DeleteTimer(self); },
        [&ticks](Timer&) { ++ticks; },
    };
    for (const Timer::Listener& listener : listeners) {
        const auto timer = TimerController::Instance().CreateTimer(1, 0);
        timer->CreateTimerEventListener(listener);
        timer->Start();
    }
    StepSeconds(3.5);
    EXPECT_EQ(failures, 3);
    EXPECT_EQ(ticks, 3);
    EXPECT_TRUE(TakeError("failure"));
}

TEST_F(Timers, ACountdownRestsAtZeroForASecondAndThenActs) {
    struct Case {
        int seconds;
        bool withSeconds;
        const char* first;
        const char* afterOneTick;
        int ticksToAction;
    };
    for (const Case& c : {Case{61, true, "00:01:01", "00:01:00", 62}, Case{60, false, "00时01分", "00时00分", 61},
                          Case{0, true, "00:00:00", "00:00:00", 1}, Case{-1, true, "00:00:00", "00:00:00", 1}}) {
        const auto label = MakeLabel();
        const engine::FixedTime start = engine::Time().Fixed();
        engine::FixedTime actedAt;
        TimerManager::CreateDownTime_Second(
            c.seconds, label, [&] { actedAt = engine::Time().Fixed(); }, c.withSeconds);
        EXPECT_EQ(label->Text(), c.first);
        StepSeconds(1.1);
        EXPECT_EQ(label->Text(), c.afterOneTick);
        StepSeconds(65);
        EXPECT_EQ(actedAt - start, static_cast<float>(c.ticksToAction));
    }

    const auto label = MakeLabel();
    TimerManager::CreateDownTime_Second(
        1, label, [] { FAIL(); }, true);
    label->Owner().DestroyNow();
    StepSeconds(3);
}

TEST_F(Timers, TimestampsAreTrueUnixTimeInEveryZone) {
    EXPECT_EQ(TimerManager::GetTimeStamp({1970, 1, 1, 8, 0, 1}), 1);
    EXPECT_EQ(TimerManager::GetTimeStamp(engine::DateTime(1970, 1, 1, 8) + 500ms), 0);
    engine::Shared<engine::Environment>().utcOffset = -5h;
    EXPECT_EQ(TimerManager::GetTimeStamp(engine::DateTime::Now()), 1710043200);
    const engine::DateTime expected(2024, 3, 9, 23);
    EXPECT_EQ(TimerManager::GetDateTime("1710043200"), expected);
    EXPECT_EQ(TimerManager::StampToDateTime("1710043200250"), expected + 250ms);
    EXPECT_EQ(TimerManager::ConverIntDataTime(1710043200'999'999'999), expected);
    EXPECT_THROW(TimerManager::GetDateTime("soon"), engine::Error);
}

TEST_F(Timers, TheRegistryCallsOnceForEachWholeInterval) {
    int calls = 0;
    TimerItems item{0, 0.5f, [&calls] { ++calls; }};
    item.Run(1.5f);
    EXPECT_EQ(calls, 3);

    TimerManager::Register(this, 0, item.callback);
    TimerManager::Register(this, 0, item.callback);
    TimerManager::Run();
    TimerManager::UnRegister(this);
    TimerManager::Run();
    EXPECT_EQ(calls, 4);
}

TEST_F(Timers, CountdownLabelsRunInRealTime) {
    engine::Time().SetScale(0);
    int ended = 0;
    const auto clock = SpawnUi(R"({"Label": {}, "TimeShow": {"m_TShow": "."}})");
    const auto cooldown = SpawnUi(R"({"active": false, "Label": {}, "UICountDown": {}})");
    clock->Get<TimeShow>()->Init(3, "", "mm:ss", [&ended] { ++ended; });
    cooldown->Get<UICountDown>()->Init(3, [&ended] { ++ended; });
    StepSeconds(1.5);
    EXPECT_EQ(clock->Get<engine::Label>()->Text(), "00:02");
    EXPECT_EQ(cooldown->Get<engine::Label>()->Text(), "1");
    StepSeconds(4);
    EXPECT_EQ(ended, 2);
    EXPECT_FALSE(cooldown->IsActive());
}

}  // namespace
}  // namespace torvi

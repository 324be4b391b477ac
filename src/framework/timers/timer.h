#pragma once

#include <memory>
#include <vector>

#include "engine/core/callback.h"
#include "engine/core/clock.h"
#include "framework/helpers/singleton.h"

namespace torvi {

/// A repeating timer on the fixed-step clock.
///
/// A repeat count of 0 is endless. A count of N fires N - 1 times and never completes, so a countdown asks for spare
/// repeats and ends itself from its tick listener.
class Timer {
public:
    using Listener = engine::Callback<Timer&>;

    Timer(float delay, int repeatCount) : m_delay(delay), m_repeatCount(repeatCount), m_circleNums(repeatCount) {}

    void CreateTimerEventListener(Listener listener) { m_onTimer = std::move(listener); }
    /// It is kept, but never called.
    void CreateTimerCompleteEventListener(Listener listener) { m_onTimerComplete = std::move(listener); }

    void Start();
    void Start(float delay, int repeatCount);
    /// With the count that it was made with.
    void ReStart() { Start(m_delay, m_circleNums); }
    /// Leaves a count of 0, so a plain `Start` afterwards is endless.
    void Stop();
    /// Fires at most once, however much time has passed.
    void Update();

    bool IsRunning() const { return m_isRuning; }

    int m_id = -1;

private:
    Listener m_onTimer;
    Listener m_onTimerComplete;
    float m_delay;
    int m_repeatCount;
    int m_circleNums;
    engine::FixedTime m_lastUpdateTime;
    bool m_isRuning = false;
    bool m_isCircly = false;
};

/// Keeps the timers and ticks them: some every frame, some every physics step. A timer stays until it is deleted.
class TimerController : public Singleton<TimerController> {
public:
    /// The timer is not started.
    std::shared_ptr<Timer> CreateTimer(float delay, int repeatCount) { return Create(m_timers, delay, repeatCount); }
    std::shared_ptr<Timer> CreateFixedTimer(float delay, int repeatCount) {
        return Create(m_fixedTimerList, delay, repeatCount);
    }
    /// Stops it too. A listener may delete its own timer.
    void DeleteTimer(Timer& timer);
    void Clear();

    void update() { Tick(m_timers); }
    void FixedUpdate() { Tick(m_fixedTimerList); }

private:
    using List = std::vector<std::shared_ptr<Timer>>;

    std::shared_ptr<Timer> Create(List& list, float delay, int repeatCount);
    static void Tick(const List& list);

    int m_timerId = 10001;
    List m_timers;
    List m_fixedTimerList;
};

}  // namespace torvi

/*
 * Fires listeners at intervals of the fixed-step clock. The controller owns the timers in two
 * lists, and its ticks call `Timer::Update`, which decides whether one is due.
 */
#include "framework/timers/timer.h"

namespace torvi {

void Timer::Start() {
    m_lastUpdateTime = engine::Time().Fixed();
    m_isRuning = true;
    m_isCircly = m_repeatCount == 0;
}

void Timer::Start(float delay, int repeatCount) {
    m_delay = delay;
    m_repeatCount = repeatCount;
    Start();
}

void Timer::Stop() {
    m_repeatCount = 0;
    m_lastUpdateTime = {};
    m_isRuning = false;
}

void Timer::Update() {
    const engine::FixedTime now = engine::Time().Fixed();
    if (!m_isRuning || now - m_lastUpdateTime < m_delay) return;
    if (!m_isCircly) {
        if (m_repeatCount < 2) return;
        // Counted before the listener runs, so a `Stop` or `Start` in there has the last word. A
        // count of 3 fires at 3 and at 2, then rests at 1, still marked as running.
        --m_repeatCount;
    }
    engine::Guard("timer", [this] { m_onTimer(*this); });
    // Lateness is not made up for: with a delay of 1, firing at 1.3 puts the next one at 2.3 or
    // later.
    m_lastUpdateTime = now;
}

std::shared_ptr<Timer> TimerController::Create(List& list, float delay, int repeatCount) {
    list.push_back(std::make_shared<Timer>(delay, repeatCount));
    list.back()->m_id = m_timerId++;
    return list.back();
}

void TimerController::DeleteTimer(Timer& timer) {
    // Stopped first, because erasing may release the last reference to it. A holder elsewhere is
    // left with a stopped timer.
    timer.Stop();
    for (List* list : {&m_timers, &m_fixedTimerList}) {
        std::erase_if(*list, [address = &timer](const auto& entry) { return entry.get() == address; });
    }
}

void TimerController::Clear() {
    for (List* list : {&m_timers, &m_fixedTimerList}) {
        for (const std::shared_ptr<Timer>& timer : *list) timer->Stop();
        list->clear();
    }
}

void TimerController::Tick(const List& list) {
    // Listeners add and delete timers, so the list is walked by position, and each timer is held while it fires.
    for (std::size_t i = 0; i < list.size(); ++i) std::shared_ptr<Timer>(list[i])->Update();
}

}  // namespace torvi

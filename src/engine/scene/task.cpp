/*
 * Drives coroutines that may await one another, each chain represented by one RunningTask. A Wait
 * records in it the coroutine to continue and the condition for doing so; the scheduler tests that
 * condition and resumes that coroutine through Resume. Stopping only marks a run as ended, and
 * Sweep later frees it with its coroutine frames.
 */
#include "engine/scene/task.h"

#include "engine/core/clock.h"
#include "engine/scene/component.h"

namespace engine {

struct RunningTask {
    bool IsLive() const { return !ended && host; }

    Task task;
    Ref<Component> host;
    TaskScheduler::WhenInactive whenInactive;
    std::coroutine_handle<> innermost{};
    Wait::Kind waitsFor = Wait::Kind::RealTime;
    double deadline = 0;
    std::int64_t waitingSince = 0;
    bool ended = false;
};

// The awaited task inherits the run, so that a Wait at any depth can find it, and starts at once
// in the caller's place. The stored caller is where Finish returns to.
Task::Handle Task::await_suspend(Handle caller) const {
    handle_.promise().run = caller.promise().run;
    handle_.promise().caller = caller;
    return handle_;
}

void Task::await_resume() const {
    if (handle_.promise().failure) std::rethrow_exception(handle_.promise().failure);
}

void Wait::await_suspend(Task::Handle task) const {
    // Half a microsecond early, so that a wait of a whole number of frames does not lose one to rounding.
    constexpr double kSlack = 5e-7;
    const Clock& clock = Time();
    RunningTask& run = *task.promise().run;
    run.innermost = task;
    run.waitsFor = kind;
    // NextFrame at real time 10 gives a deadline of 9.9999995, which has already passed; only
    // waitingSince then holds the task until the next frame. For FrameEnd the deadline is not
    // read.
    run.deadline = (kind == Kind::GameTime ? clock.ExactGame() : clock.ExactReal()) + seconds - kSlack;
    run.waitingSince = clock.Frame();
}

bool TaskHandle::IsRunning() const {
    const std::shared_ptr<RunningTask> run = run_.lock();
    return run && run->IsLive();
}

void TaskHandle::Stop() {
    // The frame is not destroyed here, since the caller may be the very coroutine that is running
    // in it.
    if (const std::shared_ptr<RunningTask> run = run_.lock()) run->ended = true;
}

TaskHandle TaskScheduler::Start(Component& host, Task task, WhenInactive whenInactive) {
    const std::shared_ptr<RunningTask> run(new RunningTask{std::move(task), &host, whenInactive});
    run->task.handle_.promise().run = run.get();
    run->innermost = run->task.handle_;
    runs_.push_back(run);
    Resume(*run);

    TaskHandle handle;
    handle.run_ = run;
    return handle;
}

void TaskScheduler::StopAll(const Component& host) {
    for (const auto& run : runs_) run->ended |= run->host == &host;
}

void TaskScheduler::OnHostDeactivated(const Component& host) {
    for (const auto& run : runs_) run->ended |= run->host == &host && run->whenInactive == WhenInactive::Stop;
}

void TaskScheduler::ResumeDue() {
    const Clock& clock = Time();
    // Resumed tasks may start others and make the vector reallocate, hence the index and the fixed
    // count. The reference stays good because each run has its own heap allocation.
    for (std::size_t i = 0, count = runs_.size(); i < count; ++i) {
        RunningTask& run = *runs_[i];
        if (run.waitsFor == Wait::Kind::FrameEnd || run.waitingSince == clock.Frame()) continue;
        if (run.deadline <= (run.waitsFor == Wait::Kind::GameTime ? clock.ExactGame() : clock.ExactReal())) Resume(run);
    }
}

void TaskScheduler::ResumeAtFrameEnd() {
    for (std::size_t i = 0, count = runs_.size(); i < count; ++i) {
        if (runs_[i]->waitsFor == Wait::Kind::FrameEnd) Resume(*runs_[i]);
    }
}

void TaskScheduler::Sweep() {
    std::erase_if(runs_, [](const auto& run) { return !run->IsLive(); });
}

void TaskScheduler::Resume(RunningTask& run) {
    if (!run.IsLive()) return;
    run.host->Guarded([&run] {
        // Control comes back when some task of the chain waits or the outermost one has finished.
        // In the latter case await_resume throws a stored failure into Guarded, after the run is
        // marked as ended so that it is never resumed again.
        run.innermost.resume();
        if (!run.task.handle_.done()) return;
        run.ended = true;
        run.task.await_resume();
    });
}

}  // namespace engine

#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/ref.h"

namespace engine {

class Component;
struct RunningTask;

/// A routine that runs over several frames. It does nothing until a component runs it or another task awaits it.
/// Its function takes parameters by value and is never a capturing lambda: both would dangle at the first wait.
class [[nodiscard]] Task {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    /// Hands control back to the awaiting task, when there is one.
    struct Finish {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle task) const noexcept { return task.promise().caller; }
        void await_resume() const noexcept {}
    };

    struct promise_type {
        Task get_return_object() { return Task(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        Finish final_suspend() const noexcept { return {}; }
        void return_void() const {}
        void unhandled_exception() { failure = std::current_exception(); }

        RunningTask* run = nullptr;
        std::coroutine_handle<> caller = std::noop_coroutine();
        std::exception_ptr failure;
    };

    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    ~Task() {
        if (handle_) handle_.destroy();
    }

    bool await_ready() const { return false; }
    Handle await_suspend(Handle caller) const;
    void await_resume() const;

private:
    friend class TaskScheduler;

    explicit Task(Handle handle) : handle_(handle) {}

    Handle handle_;
};

/// What a task waits for. Every wait but `EndOfFrame` lasts at least until the next frame.
struct [[nodiscard]] Wait {
    enum class Kind { GameTime, RealTime, FrameEnd };

    bool await_ready() const { return false; }
    void await_suspend(Task::Handle task) const;
    void await_resume() const {}

    Kind kind;
    double seconds;
};

inline Wait NextFrame() {
    return {Wait::Kind::RealTime, 0};
}

/// Scaled game time: a time scale of 0 holds the task.
inline Wait Seconds(double seconds) {
    return {Wait::Kind::GameTime, seconds};
}

inline Wait RealSeconds(double seconds) {
    return {Wait::Kind::RealTime, seconds};
}

/// After this frame is drawn; from there, after the next.
inline Wait EndOfFrame() {
    return {Wait::Kind::FrameEnd, 0};
}

/// Stops a task or a delayed call. It may be empty, and may outlive what it stands for.
class TaskHandle {
public:
    TaskHandle() = default;

    bool IsRunning() const;
    /// A task that stops itself runs on to its next wait.
    void Stop();

private:
    friend class TaskScheduler;

    std::weak_ptr<RunningTask> run_;
};

/// Resumes the tasks of all components, in the order in which they were started.
class TaskScheduler {
public:
    /// Whether a task goes on while its host's object is inactive.
    enum class WhenInactive { Stop, Continue };

    /// Runs the first step at once.
    TaskHandle Start(Component& host, Task task, WhenInactive whenInactive);
    void StopAll(const Component& host);
    void OnHostDeactivated(const Component& host);

    void ResumeDue();
    void ResumeAtFrameEnd();
    /// Frees the tasks that have ended. Their hosts' memory must still be there.
    void Sweep();
    void Clear() { runs_.clear(); }

private:
    static void Resume(RunningTask& run);

    std::vector<std::shared_ptr<RunningTask>> runs_;
};

}  // namespace engine

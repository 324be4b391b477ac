#pragma once

#include <vector>

namespace engine {

/// The order in which systems are called within one phase of the frame.
enum class SystemOrder { Platform, Physics, Tweens, Animators, Timelines, Constraints, Cameras, Effects, Ui, Output };

/// A service that takes part in the frame loop. It joins when it is made, usually by the first `Shared<T>()`.
class System {
public:
    explicit System(SystemOrder order);
    virtual ~System();
    System(const System&) = delete;
    System& operator=(const System&) = delete;

    /// After the frame's input has arrived, before first-frame calls.
    virtual void OnInput() {}
    /// In every physics step, after the components.
    virtual void OnPhysicsStep() {}
    /// After per-frame calls and tasks, before late calls.
    virtual void OnAnimate() {}
    /// After late calls, when nothing moves any more. Headless runs have it too.
    virtual void OnLayout() {}
    /// Only in frames that are drawn; the GL context is current.
    virtual void OnDraw() {}
    /// The last call of the frame.
    virtual void OnFrameEnd() {}

private:
    friend class SystemList;

    SystemOrder order_;
};

/// The systems of the running engine.
class SystemList {
public:
    /// Calls one phase of each system, as a boundary.
    void Run(void (System::*phase)());

private:
    friend class System;

    std::vector<System*> systems_;
    std::vector<System*> joining_;
};

}  // namespace engine

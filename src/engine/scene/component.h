#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/callback.h"
#include "engine/scene/class_info.h"
#include "engine/scene/task.h"

namespace engine {

template <class T>
class Schema;

/// Whether a search enters inactive objects.
enum class Search { ActiveOnly, IncludeInactive };

/// A piece of behaviour or data on an object. Subclasses override the hooks that they need, and say what templates
/// may set and call in `static void Describe(Schema<Subclass>&)`.
///
/// Every hook is a boundary: an exception ends it and is logged with the object's path. No hook runs on an inactive
/// object, and none runs when the engine shuts down, so outside resources are released in the destructor.
class Component : public Tracked {
public:
    virtual ~Component() = default;

    /// Good for as long as this component's own code can run, also after both were destroyed.
    Object& Owner() const { return *owner_; }
    const ClassInfo& Class() const { return *class_; }

    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Enabled, on an active object.
    bool IsRunning() const { return running_; }

    /// Takes this component off its object, by the rules of `Object::DestroyNow`.
    void RemoveNow();
    void RemoveAtFrameEnd();

    /// Shorthands for the look-ups of `Owner()`, defined in object.h.
    template <class T>
    Ref<T> Get() const;
    template <class T>
    Ref<T> GetInChildren(Search search = Search::ActiveOnly) const;
    template <class T>
    Ref<T> GetInParents() const;

    /// Hosts a task, whose first step runs inside this call. It ends when this component is destroyed or its object
    /// is deactivated, and does not start on an inactive object.
    TaskHandle Run(Task task);
    /// Calls back after some game time, on the next frame at the earliest. Unlike a task it outlasts deactivation;
    /// it is dropped with this component.
    TaskHandle After(float seconds, Callback<> callback);
    TaskHandle Every(float firstDelay, float interval, Callback<> callback);
    /// Stops its tasks and its delayed and repeating calls.
    void StopTasks();

    /// Calls an operation by name, as a boundary. False when the class has none of that name.
    bool Call(std::string_view operation, const Argument& argument = {});

    /// Runs `call` as a boundary on behalf of this component.
    template <class Function>
    void Guarded(Function&& call) const {
        try {
            std::forward<Function>(call)();
        } catch (...) {
            ReportFailure();
        }
    }

private:
    friend class Object;
    friend class SceneGraph;

    /// The hooks that repeat. Their base versions only take the component off that list, so idle ones cost nothing.
    enum Tick : std::uint8_t { kPhysicsTick = 1, kFrameTick = 2, kLateTick = 4 };

    /// Once, when its object is first active: inside `Instantiate`, `Add` or `SetActive`. Fields are set by then.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    /// Once, early in the first frame that finds it running; always before the three repeating hooks.
    virtual void OnFirstFrame() {}
    virtual void OnPhysicsStep() { wantedTicks_ &= ~kPhysicsTick; }
    virtual void OnFrame() { wantedTicks_ &= ~kFrameTick; }
    /// After every `OnFrame` and after animation.
    virtual void OnLateFrame() { wantedTicks_ &= ~kLateTick; }
    /// The application is back from the background.
    virtual void OnResume() {}
    virtual void OnDisable() {}
    /// Only after `OnCreate`. References into the dying tree still work.
    virtual void OnDestroy() {}

    void UpdateState();
    void BeginDestruction();
    void ReportFailure() const;
    TaskHandle Host(Task task, TaskScheduler::WhenInactive whenInactive);

    Object* owner_ = nullptr;
    const ClassInfo* class_ = nullptr;
    std::uint8_t wantedTicks_ = kPhysicsTick | kFrameTick | kLateTick;
    std::uint8_t listedTicks_ = 0;
    bool enabled_ = true;
    bool created_ = false;
    bool running_ = false;
    bool started_ = false;
    bool dying_ = false;
    bool hostsTasks_ = false;
};

}  // namespace engine

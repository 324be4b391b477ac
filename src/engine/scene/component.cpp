/*
 * Drives a component through its life and hosts its tasks. Changes of the enabled and dying flags
 * go through UpdateState, which compares the wanted state with the recorded one and runs the hooks
 * that are due. RemoveNow adds OnDestroy and the hand-over to the scene graph, while tasks and
 * timed calls reach the shared TaskScheduler through Host.
 */
#include "engine/scene/component.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/scene_graph.h"

namespace engine {
namespace {

Task CallAfter(float seconds, Callback<> callback) {
    co_await Seconds(seconds);
    callback();
}

Task CallRepeatedly(const Component* host, float firstDelay, float interval, Callback<> callback) {
    // Deadlines are counted from the start, so that the calls do not drift by a part of a frame each.
    for (double due = Time().ExactGame() + firstDelay;; due = std::max(due + interval, Time().ExactGame())) {
        // With an interval of 1, a call due at 5 that runs at 5.2 is followed by a wait of 0.8. If
        // it runs at 7.5, the next is due at 7.5 too, and the other missed calls are dropped.
        co_await Seconds(due - Time().ExactGame());
        host->Guarded(callback);
    }
}

}  // namespace

void Component::SetEnabled(bool enabled) {
    if (std::exchange(enabled_, enabled) != enabled) UpdateState();
}

void Component::RemoveNow() {
    if (dying_) return;
    // OnDisable runs in here if the component was running, so it precedes OnDestroy. Expire has to
    // wait for both.
    BeginDestruction();
    if (created_) Guarded([this] { OnDestroy(); });
    Expire();

    auto& siblings = owner_->components_;
    const auto self = std::ranges::find(siblings, this, &std::unique_ptr<Component>::get);
    // Ownership moves out before the slot is erased, so erasing does not delete the component
    // whose member function is still running.
    Shared<SceneGraph>().Bury(std::move(*self));
    siblings.erase(self);
}

void Component::RemoveAtFrameEnd() {
    Shared<SceneGraph>().Schedule(0, {this, &Component::RemoveNow});
}

TaskHandle Component::Run(Task task) {
    if (owner_->IsActive()) return Host(std::move(task), TaskScheduler::WhenInactive::Stop);
    if (IsAlive()) LogWarning("{}: {} cannot run a task on an inactive object", owner_->Path(), class_->name);
    return {};
}

TaskHandle Component::After(float seconds, Callback<> callback) {
    return Host(CallAfter(seconds, std::move(callback)), TaskScheduler::WhenInactive::Continue);
}

TaskHandle Component::Every(float firstDelay, float interval, Callback<> callback) {
    return Host(CallRepeatedly(this, firstDelay, interval, std::move(callback)), TaskScheduler::WhenInactive::Continue);
}

TaskHandle Component::Host(Task task, TaskScheduler::WhenInactive whenInactive) {
    // Set before Start, because the task's first step runs inside that call and may already stop
    // tasks or deactivate the object.
    hostsTasks_ = true;
    return Shared<TaskScheduler>().Start(*this, std::move(task), whenInactive);
}

void Component::StopTasks() {
    if (hostsTasks_) Shared<TaskScheduler>().StopAll(*this);
}

bool Component::Call(std::string_view operation, const Argument& argument) {
    const ClassInfo::Operation* found = class_->FindOperation(operation);
    // The cast to void* yields the address of the whole object, which ClassInfo requires. An
    // operation that throws still counts as found.
    if (found) Guarded([&] { found->call(dynamic_cast<void*>(this), argument); });
    return found != nullptr;
}

// Any hook may activate, deactivate or destroy anything, so each step looks at the state afresh.
void Component::UpdateState() {
    if (!created_ && !dying_ && owner_->IsActive()) {
        created_ = true;
        Guarded([this] { OnCreate(); });
    }
    if (hostsTasks_ && !owner_->IsActive()) Shared<TaskScheduler>().OnHostDeactivated(*this);

    const bool shouldRun = enabled_ && !dying_ && owner_->IsActive();
    // The new state is recorded before its hook runs. If OnEnable disables the component, the
    // nested call sees it as running and calls OnDisable, so the two hooks stay paired.
    if (std::exchange(running_, shouldRun) == shouldRun) return;
    if (shouldRun) {
        Shared<SceneGraph>().Enlist(*this);
        Guarded([this] { OnEnable(); });
    } else {
        Guarded([this] { OnDisable(); });
    }
}

void Component::BeginDestruction() {
    dying_ = true;
    UpdateState();
}

void Component::ReportFailure() const {
    ReportCurrentException(fmt::format("{} ({})", owner_->Path(), class_->name));
}

}  // namespace engine

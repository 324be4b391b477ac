/*
 * Owns the hidden root of the scene, runs the component hooks of each frame and frees what was
 * destroyed. `Enlist` fills the lists, `RunFirstFrames` starts components, and `Run` calls only
 * those already started. The lists hold plain pointers, so buried trees stay in memory until
 * `FinishFrame` has dropped their components from the lists. The free functions at the end search
 * the active objects in tree order.
 */
#include "engine/scene/scene_graph.h"

#include <algorithm>

namespace engine {
namespace {

template <class Test>
Ref<Object> FindActive(Test test) {
    Ref<Object> found;
    Object& root = Shared<SceneGraph>().Root();
    // The root is visited but not tested, so callers never see it. The first handle that tests
    // true ends the walk.
    root.Visit(Search::ActiveOnly, [&](Object& object) { return &object != &root && (found = test(object)); });
    return found;
}

}  // namespace

SceneGraph::SceneGraph()
    : root_(std::make_unique<Object>("")),
      ticks_{{{Component::kPhysicsTick, &Component::OnPhysicsStep},
              {Component::kFrameTick, &Component::OnFrame},
              {Component::kLateTick, &Component::OnLateFrame}}} {
    root_->isSceneRoot_ = true;
    // Set by hand because `ShouldBeActive` asks for a parent. With this flag off, nothing under
    // the root could become active.
    root_->active_ = true;
}

Ref<Object> SceneGraph::Insert(std::unique_ptr<Object> tree, const Ref<Object>& parent) {
    const Ref<Object> object = &(parent ? *parent : *root_).AppendChild(std::move(tree));
    object->UpdateActivity();
    return object;
}

void SceneGraph::InsertChildrenOf(Object& holder) {
    std::vector<Component*> waking;
    for (std::unique_ptr<Object>& tree : std::exchange(holder.children_, {})) {
        // All trees are attached and flagged before the first hook, so a hook in the first tree
        // can find objects in the last.
        root_->AppendChild(std::move(tree)).CollectActivityChanges(waking);
    }
    NoteChange();
    for (Component* component : waking) component->UpdateState();
}

void SceneGraph::DestroyUnkept() {
    for (const Ref<Object>& top : root_->Children()) {
        // One kept object, active or not, saves the whole tree around it.
        if (top && !top->Visit(Search::IncludeInactive, [](Object& object) { return object.kept_; })) top->DestroyNow();
    }
}

int SceneGraph::ObjectCount() {
    int count = -1;  // the hidden root is not one
    root_->Visit(Search::IncludeInactive, [&count](Object&) {
        ++count;
        return false;
    });
    return count;
}

void SceneGraph::Enlist(Component& component) {
    // A component can get in here twice, and `started_` makes the second entry harmless. For the
    // ticks, `listedTicks_` prevents duplicates, which would run a hook twice in a pass.
    if (!component.started_) unstarted_.emplace_back(&component);
    for (TickList& list : ticks_) {
        if (!(component.wantedTicks_ & list.tick) || (component.listedTicks_ & list.tick)) continue;
        component.listedTicks_ |= list.tick;
        list.components.push_back(&component);
    }
}

void SceneGraph::RunFirstFrames() {
    // By index: what a first-frame hook makes is started in the same pass.
    for (std::size_t i = 0; i < unstarted_.size(); ++i) {
        Component* component = unstarted_[i];
        // A component that is not running keeps `started_` false and must be enlisted again, since
        // the list is cleared below.
        if (!component->running_ || std::exchange(component->started_, true)) continue;
        component->Guarded([component] { component->OnFirstFrame(); });
    }
    unstarted_.clear();
}

void SceneGraph::Run(const TickList& list) {
    // The count is fixed at the start, so components enlisted by a hook wait for the next run. An
    // index stays valid when the list grows.
    for (std::size_t i = 0, count = list.components.size(); i < count; ++i) {
        Component* component = list.components[i];
        if (component->running_ && component->started_) component->Guarded([&] { (component->*list.hook)(); });
    }
}

void SceneGraph::RunPhysicsStep() {
    Run(ticks_[0]);
}

void SceneGraph::RunFrame() {
    Run(ticks_[1]);
}

void SceneGraph::RunLateFrame() {
    Run(ticks_[2]);
}

void SceneGraph::RunResume() {
    for (const Ref<Component>& component : FindComponents<Component>()) {
        if (component && component->running_) component->Guarded([&] { component->OnResume(); });
    }
}

void SceneGraph::Schedule(float gameSeconds, Callback<> destroy) {
    // Stored as a moment: 2 seconds asked for at 12.5 come due at 14.5.
    scheduled_.push_back({Time().ExactGame() + gameSeconds, std::move(destroy)});
}

void SceneGraph::Bury(std::shared_ptr<void> remains) {
    graveyard_.push_back(std::move(remains));
    NoteChange();
}

void SceneGraph::FinishFrame() {
    for (std::size_t i = 0; i < scheduled_.size(); ++i) {
        // Runs before the graveyard is cleared, so what is destroyed here is also freed in this
        // call.
        if (scheduled_[i].due <= Time().ExactGame()) Guard("destroying", [&] { scheduled_[i].destroy.CallOnce(); });
    }
    std::erase_if(scheduled_, [](const Scheduled& entry) { return !entry.destroy; });

    for (TickList& list : ticks_) {
        std::erase_if(list.components, [tick = list.tick](Component* component) {
            if (component->running_ && (component->wantedTicks_ & tick)) return false;
            // With the bit left set, `Enlist` would not list the component for this tick again.
            component->listedTicks_ &= ~tick;
            return true;
        });
    }
    Shared<TaskScheduler>().Sweep();
    std::erase_if(unstarted_, [](const Component* component) { return !component->IsAlive(); });
    graveyard_.clear();
}

void SceneGraph::ShutDown() {
    root_->ExpireTree();
    Shared<TaskScheduler>().Clear();
    for (TickList& list : ticks_) list.components.clear();
    unstarted_.clear();
    graveyard_.clear();
    // Moves the children out first, so the root's list is already empty while their destructors
    // run.
    std::exchange(root_->children_, {});
}

Ref<Object> FindObject(std::string_view nameOrPath) {
    const std::size_t slash = nameOrPath.find('/');
    const std::string_view name = nameOrPath.substr(0, slash);
    const std::string_view rest = slash == nameOrPath.npos ? "" : nameOrPath.substr(slash + 1);
    // The first step must name an active object, but `Find` also follows inactive ones below it. A
    // match without the rest of the path does not end the search.
    return FindActive([&](Object& object) { return object.Name() == name ? object.Find(rest) : nullptr; });
}

Ref<Object> FindObjectWithTag(std::string_view tag) {
    return FindActive([tag](Object& object) { return Ref(object.Tag() == tag ? &object : nullptr); });
}

std::vector<Ref<Object>> FindAllObjects() {
    std::vector<Ref<Object>> objects;
    FindActive([&objects](Object& object) {
        objects.emplace_back(&object);
        return Ref<Object>();
    });
    return objects;
}

Ref<Object> Instantiate(const Ref<Object>& original, const Ref<Object>& parent) {
    std::unique_ptr<Object> copy = original->Clone();
    // Named before insertion, so waking hooks see the final name.
    copy->SetName(original->Name() + "(Clone)");
    return Shared<SceneGraph>().Insert(std::move(copy), parent);
}

}  // namespace engine

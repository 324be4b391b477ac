#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/clock.h"
#include "engine/scene/object.h"

namespace engine {

/// Owns every object of the loaded scenes, calls their components' hooks, and frees what was destroyed.
class SceneGraph {
public:
    SceneGraph();

    /// The hidden parent of the top objects.
    Object& Root() { return *root_; }
    /// Puts a finished tree under `parent`, or at the top, and wakes it.
    Ref<Object> Insert(std::unique_ptr<Object> tree, const Ref<Object>& parent);
    /// Puts the children of `holder` at the top. All of them can be found before the first wakes.
    void InsertChildrenOf(Object& holder);
    /// Destroys every top object whose tree holds nothing that is kept across scenes.
    void DestroyUnkept();

    /// Changes whenever an object is added, destroyed, moved in the tree, switched, or given a component or a layer.
    std::uint64_t Version() const { return version_; }
    int ObjectCount();

    // The phases of a frame.
    void RunFirstFrames();
    void RunPhysicsStep();
    void RunFrame();
    void RunLateFrame();
    void RunResume();
    void FinishFrame();

    /// Frees everything without calling a hook.
    void ShutDown();

private:
    friend class Component;
    friend class Object;

    struct TickList {
        Component::Tick tick;
        void (Component::*hook)();
        std::vector<Component*> components{};
    };

    struct Scheduled {
        double due;
        Callback<> destroy;
    };

    void NoteChange() { ++version_; }
    void Enlist(Component& component);
    void Schedule(float gameSeconds, Callback<> destroy);
    void Bury(std::shared_ptr<void> remains);
    static void Run(const TickList& list);

    std::unique_ptr<Object> root_;
    /// Like the tick lists, it holds only components that are alive or buried until the end of the frame.
    std::vector<Component*> unstarted_;
    std::array<TickList, 3> ticks_;
    std::vector<Scheduled> scheduled_;
    std::vector<std::shared_ptr<void>> graveyard_;
    std::uint64_t version_ = 1;
};

/// The first active object of that name. In a path such as "City/Player" only the first step must be active.
Ref<Object> FindObject(std::string_view nameOrPath);
Ref<Object> FindObjectWithTag(std::string_view tag);
/// Every active object, in tree order.
std::vector<Ref<Object>> FindAllObjects();

/// The first component of that class, or of a subclass, on an active object.
template <class T>
Ref<T> FindComponent() {
    return Shared<SceneGraph>().Root().GetInChildren<T>();
}

template <class T>
std::vector<Ref<T>> FindComponents(Search search = Search::ActiveOnly) {
    return Shared<SceneGraph>().Root().GetAllInChildren<T>(search);
}

/// Puts a copy of a template or of a live object into the scene, named "<name>(Clone)". Under a parent it keeps the
/// original's local pose. Creation hooks run inside this call, and may destroy the copy; first-frame hooks come later.
Ref<Object> Instantiate(const Ref<Object>& original, const Ref<Object>& parent = nullptr);

}  // namespace engine

#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/maths.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/layer.h"

namespace engine {

/// What an object keeps when it changes its parent.
enum class Keep { WorldPose, LocalPose };

/// A node of the scene: a name, a pose, children and components. Its parent owns it; everyone else holds a `Ref`.
/// Templates are trees of objects too, but outside the scene, where no hook ever runs.
class Object final : public Tracked {
public:
    /// An empty, active object in the scene. Under a parent it takes that parent's layer.
    static Ref<Object> Create(std::string name = "Object", Ref<Object> parent = nullptr);

    explicit Object(std::string name);
    ~Object();

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    /// The names from the top of its tree down, joined by '/'.
    std::string Path() const;
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    Layer GetLayer() const { return layer_; }
    void SetLayer(Layer layer);
    void SetLayerRecursively(Layer layer);

    /// Its own switch.
    bool IsActiveSelf() const { return activeSelf_; }
    /// Whether it is in the scene with its own switch and those of all its ancestors on.
    bool IsActive() const { return active_; }
    /// Creation, enable and disable hooks run inside this call.
    void SetActive(bool active);

    /// Disable and destruction hooks run inside this call; then the object leaves the tree and every `Ref` to it or to
    /// anything under it tests false. The memory stays until the end of the frame, so the caller may be one of them.
    void DestroyNow();
    void DestroyAtFrameEnd() { DestroyAfter(0); }
    void DestroyAfter(float gameSeconds);
    /// Destroys every child at once.
    void DestroyChildren();
    /// Makes the whole tree that holds this object survive scene loads.
    void KeepAcrossScenes() { kept_ = true; }

    // The tree.

    /// Empty at the top of a tree.
    Ref<Object> Parent() const;
    /// Makes it the last child of `parent`, or a top object of the scene when that is empty.
    void SetParent(const Ref<Object>& parent, Keep keep = Keep::WorldPose);
    /// Also true for `ancestor` itself.
    bool IsUnder(const Object& ancestor) const;
    int ChildCount() const { return static_cast<int>(children_.size()); }
    /// An index out of range is an error.
    Ref<Object> Child(int index) const;
    /// A snapshot, so the caller may change the tree while walking it.
    std::vector<Ref<Object>> Children() const;
    /// The descendant at a path of names, active or not. The step "." stays and ".." goes up.
    Ref<Object> Find(std::string_view path);
    int SiblingIndex() const;
    /// The index is clamped.
    void SetSiblingIndex(int index);
    void MakeLastChild();
    /// Makes every child a top object of the scene.
    void DetachChildren();

    /// Calls `visit(object)` for this object and its descendants, parents first, until it returns true.
    /// It must not change the tree.
    template <class Visitor>
    bool Visit(Search search, Visitor&& visit) {
        if (visit(*this)) return true;
        for (const std::unique_ptr<Object>& child : children_) {
            if ((child->activeSelf_ || search == Search::IncludeInactive) && child->Visit(search, visit)) return true;
        }
        return false;
    }

    /// Calls `visit(child)` for each child in order, without making a handle for each. It must not change the tree.
    template <class Visitor>
    void ForEachChild(Visitor&& visit) const {
        for (const std::unique_ptr<Object>& child : children_) visit(*child);
    }

    // The pose. Local values read back exactly as they were set.

    Vec3 LocalPosition() const { return position_; }
    Quat LocalRotation() const { return rotation_; }
    Vec3 LocalEuler() const { return ToEuler(rotation_); }
    Vec3 LocalScale() const { return scale_; }
    void SetLocalPosition(Vec3 position);
    void SetLocalRotation(Quat rotation);
    void SetLocalEuler(Vec3 degrees) { SetLocalRotation(FromEuler(degrees)); }
    void SetLocalScale(Vec3 scale);
    /// Position and rotation zero, scale one.
    void ResetLocalPose();

    Vec3 Position() const { return Vec3(WorldMatrix()[3]); }
    Quat Rotation() const;
    Vec3 Euler() const { return ToEuler(Rotation()); }
    /// The product of the local scales from the top down.
    Vec3 WorldScale() const;
    void SetPosition(Vec3 position);
    void SetRotation(Quat rotation);
    void SetEuler(Vec3 degrees) { SetRotation(FromEuler(degrees)); }

    Vec3 Forward() const { return Rotation() * kForward; }
    Vec3 Right() const { return Rotation() * kRight; }
    Vec3 Up() const { return Rotation() * kUp; }
    void SetRight(Vec3 direction) { SetRotation(FromToRotation(kRight, direction)); }
    void LookAt(Vec3 point, Vec3 up = kUp);
    /// Moves it in world space.
    void Translate(Vec3 offset) { SetPosition(Position() + offset); }
    /// Turns it about its own axes.
    void Rotate(Vec3 degrees) { SetLocalRotation(glm::normalize(rotation_ * FromEuler(degrees))); }
    void RotateAround(Vec3 point, Vec3 axis, float degrees);

    const Mat4& WorldMatrix() const;
    Vec3 ToWorld(Vec3 localPoint) const { return TransformPoint(WorldMatrix(), localPoint); }
    /// Along an axis that is scaled to nothing the result is 0.
    Vec3 ToLocal(Vec3 worldPoint) const;
    /// Differs from its earlier value whenever the world pose may have changed.
    std::uint32_t PoseVersion() const;

    // Components. `T` may be a base class or an interface.

    /// On an active object the creation hook runs inside this call.
    template <class T>
    Ref<T> Add() {
        return Add(ClassOf<T>()).template As<T>();
    }
    Ref<Component> Add(const ClassInfo& type);

    template <class T>
    Ref<T> Get() const;
    template <class T>
    Ref<T> GetOrAdd() {
        const Ref<T> found = Get<T>();
        return found ? found : Add<T>();
    }
    template <class T>
    std::vector<Ref<T>> GetAll() const;
    /// Calls `visit(component)` for each component in order, without making a handle for each. It must not change
    /// the object.
    template <class Visitor>
    void ForEachComponent(Visitor&& visit) const {
        for (const std::unique_ptr<Component>& component : components_) visit(*component);
    }
    /// On this object, even when it is inactive, or else under it in tree order.
    template <class T>
    Ref<T> GetInChildren(Search search = Search::ActiveOnly);
    template <class T>
    std::vector<Ref<T>> GetAllInChildren(Search search = Search::ActiveOnly);
    /// On this object or the nearest above it.
    template <class T>
    Ref<T> GetInParents() const;

    /// Calls the operation on every component that has it, each as a boundary, and tells whether there was one.
    /// An inactive object receives nothing.
    bool Send(std::string_view operation, const Argument& argument = {});
    /// `Send` to this object and its active descendants.
    void Broadcast(std::string_view operation, const Argument& argument = {});

    // Building a tree before it enters the scene. No hook runs.

    Object& AppendChild(std::unique_ptr<Object> child);
    Component& AppendComponent(const ClassInfo& type);
    /// A deep copy in which references into the tree lead into the copy. Components copy their described fields.
    std::unique_ptr<Object> Clone();

private:
    friend class Component;
    friend class SceneGraph;

    template <class T>
    void Collect(std::vector<Ref<T>>& found) const;
    std::unique_ptr<Object> CloneStructure(CopyMap& map) const;
    /// This object, its components and its descendants.
    std::size_t CountTree() const;
    void CopyFieldsFrom(const Object& original, const CopyMap& map);
    std::unique_ptr<Object> Unlink();
    bool ShouldBeActive() const { return activeSelf_ && IsAlive() && parent_ && parent_->active_; }
    void UpdateActivity();
    void CollectActivityChanges(std::vector<Component*>& changed);
    void ExpireTree();
    void InvalidatePose();

    std::string name_;
    std::string tag_;
    Object* parent_ = nullptr;
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_;

    Vec3 position_{0};
    Quat rotation_ = kNoRotation;
    Vec3 scale_{1};
    mutable Mat4 worldMatrix_{1};
    mutable std::uint32_t poseVersion_ = 0;
    mutable bool poseStale_ = true;

    Layer layer_;
    bool activeSelf_ = true;
    bool active_ = false;
    bool kept_ = false;
    bool dying_ = false;
    bool isSceneRoot_ = false;
};

template <class T>
Ref<T> Object::Get() const {
    for (const std::unique_ptr<Component>& component : components_) {
        if (T* match = dynamic_cast<T*>(component.get())) return {match, *component};
    }
    return nullptr;
}

template <class T>
void Object::Collect(std::vector<Ref<T>>& found) const {
    for (const std::unique_ptr<Component>& component : components_) {
        if (T* match = dynamic_cast<T*>(component.get())) found.emplace_back(match, *component);
    }
}

template <class T>
std::vector<Ref<T>> Object::GetAll() const {
    std::vector<Ref<T>> found;
    Collect(found);
    return found;
}

template <class T>
Ref<T> Object::GetInChildren(Search search) {
    Ref<T> found;
    Visit(search, [&found](const Object& object) { return static_cast<bool>(found = object.Get<T>()); });
    return found;
}

template <class T>
std::vector<Ref<T>> Object::GetAllInChildren(Search search) {
    std::vector<Ref<T>> found;
    Visit(search, [&found](const Object& object) {
        object.Collect(found);
        return false;
    });
    return found;
}

template <class T>
Ref<T> Object::GetInParents() const {
    for (const Object* object = this; object; object = object->parent_) {
        if (Ref<T> found = object->Get<T>()) return found;
    }
    return nullptr;
}

template <class T>
Ref<T> Component::Get() const {
    return owner_->Get<T>();
}

template <class T>
Ref<T> Component::GetInChildren(Search search) const {
    return owner_->GetInChildren<T>(search);
}

template <class T>
Ref<T> Component::GetInParents() const {
    return owner_->GetInParents<T>();
}

}  // namespace engine

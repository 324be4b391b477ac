/*
 * Keeps the tree of objects and the state that follows from it: who owns whom, what is active and
 * what is dying. `Unlink` and `AppendChild` change the links only; `SetParent` joins the two and
 * then runs `UpdateActivity`, which settles the flags before it updates components. `DestroyNow`
 * runs hooks, expires the handles and passes the memory to the scene graph. Hooks may change the
 * tree, so `Send`, `Broadcast` and the loops that destroy or detach children walk snapshots of
 * handles and test each one.
 */
#include "engine/scene/object.h"

#include <algorithm>

#include "engine/scene/scene_graph.h"

namespace engine {

Ref<Object> Object::Create(std::string name, Ref<Object> parent) {
    auto object = std::make_unique<Object>(std::move(name));
    // Taken once, at creation: a later `SetLayer` on the parent or a move to another parent leaves
    // this layer as it is.
    if (parent) object->layer_ = parent->layer_;
    return Shared<SceneGraph>().Insert(std::move(object), parent);
}

Object::Object(std::string name) : name_(std::move(name)) {}

// A tree that was never destroyed or shut down, such as a discarded clone, is still alive here and
// expires as a whole before its members go.
Object::~Object() {
    // Destructors must find every reference into the tree already gone.
    if (IsAlive()) ExpireTree();
}

std::string Object::Path() const {
    return parent_ && !parent_->isSceneRoot_ ? parent_->Path() + '/' + name_ : name_;
}

void Object::SetLayer(Layer layer) {
    if (std::exchange(layer_, layer) != layer && active_) Shared<SceneGraph>().NoteChange();
}

void Object::SetLayerRecursively(Layer layer) {
    SetLayer(layer);
    for (const auto& child : children_) child->SetLayerRecursively(layer);
}

void Object::SetActive(bool active) {
    if (std::exchange(activeSelf_, active) != active) UpdateActivity();
}

// The flags of the whole tree change before any hook runs, so a hook can find whatever wakes up with it.
void Object::UpdateActivity() {
    std::vector<Component*> changed;
    // `CountTree` is an upper bound for the list. Counting is worth a walk only if this object's
    // flag will flip, as otherwise the collecting stops at once.
    if (ShouldBeActive() != active_) changed.reserve(CountTree());
    CollectActivityChanges(changed);
    // Noted even when no flag flipped, since `SetParent` and `Insert` come here after changing the
    // shape of the tree.
    Shared<SceneGraph>().NoteChange();
    for (Component* component : changed) component->UpdateState();
}

void Object::CollectActivityChanges(std::vector<Component*>& changed) {
    const bool active = ShouldBeActive();
    // A child's flag depends on its own switch and its parent's flag, so where this flag stays the
    // same, everything below does too. Switching off a parent thus passes over a child that was
    // already off.
    if (std::exchange(active_, active) == active) return;
    for (const auto& component : components_) changed.push_back(component.get());
    for (const auto& child : children_) child->CollectActivityChanges(changed);
}

void Object::DestroyNow() {
    if (dying_) return;
    if (!parent_) throw Error("the template {} cannot be destroyed", name_);

    // The hooks may add to the tree, so it is searched until nothing new turns up.
    for (std::vector<Component*> doomed;; doomed.clear()) {
        // Takes each component only once. If a hook of the first round adds a child with one
        // component, the second round dooms just that one, and the third finds nothing and ends
        // the loop.
        Visit(Search::IncludeInactive, [&doomed](Object& object) {
            object.dying_ = true;
            for (const auto& component : object.components_) {
                if (!std::exchange(component->dying_, true)) doomed.push_back(component.get());
            }
            return false;
        });
        if (doomed.empty()) break;
        // The whole round is updated before its first `OnDestroy`. A component that was never
        // created gets no `OnDestroy`.
        for (Component* component : doomed) component->UpdateState();
        for (Component* component : doomed) {
            if (component->created_) component->Guarded([component] { component->OnDestroy(); });
        }
    }
    // Comes after the hooks, which may still use handles into the tree. `Bury` then takes
    // ownership from `Unlink`; without it the tree would be freed right here.
    ExpireTree();
    Shared<SceneGraph>().Bury(Unlink());
}

void Object::ExpireTree() {
    Expire();
    dying_ = true;
    active_ = false;
    for (const auto& component : components_) component->Expire();
    for (const auto& child : children_) child->ExpireTree();
}

void Object::DestroyAfter(float gameSeconds) {
    // `FinishFrame` makes the call, so even a delay of 0 waits for the end of a frame.
    Shared<SceneGraph>().Schedule(gameSeconds, {this, &Object::DestroyNow});
}

void Object::DestroyChildren() {
    for (const Ref<Object>& child : Children()) {
        // A hook of one child may have destroyed a sibling, which leaves an empty handle in the
        // snapshot.
        if (child) child->DestroyNow();
    }
}

Ref<Object> Object::Parent() const {
    // Top objects really hang under the hidden root, which callers must not get hold of.
    return parent_ && !parent_->isSceneRoot_ ? parent_ : nullptr;
}

void Object::SetParent(const Ref<Object>& parent, Keep keep) {
    if (dying_) return;
    if (!parent_) throw Error("the template {} cannot be given a parent", name_);
    Object& target = parent ? *parent : Shared<SceneGraph>().Root();
    if (&target == parent_) return;
    // Checked before anything moves: a cycle would cut the tree off from the scene and make walks
    // up the parents endless.
    if (target.IsUnder(*this)) throw Error("{} cannot be put under itself", Path());

    // Read while the old parent is still linked, since `Unlink` clears it.
    const Vec3 position = Position();
    const Quat rotation = Rotation();
    const Vec3 scale = WorldScale();
    target.AppendChild(Unlink());
    if (keep == Keep::WorldPose) {
        SetPosition(position);
        SetRotation(rotation);
        const Vec3 above = target.WorldScale();
        // The local scale is the world scale divided by the scale above: 6 under 2 becomes 3. With
        // a zero on some axis there is no such quotient, and the old local scale stays.
        if (above.x != 0 && above.y != 0 && above.z != 0) SetLocalScale(scale / above);
    }
    UpdateActivity();
}

// Needs a parent. The caller becomes the sole owner, and the later siblings move up one place.
std::unique_ptr<Object> Object::Unlink() {
    const auto place = parent_->children_.begin() + SiblingIndex();
    std::unique_ptr<Object> self = std::move(*place);
    parent_->children_.erase(place);
    parent_ = nullptr;
    return self;
}

Object& Object::AppendChild(std::unique_ptr<Object> child) {
    child->parent_ = this;
    // The cached matrix belongs to the child's former place. Activity is not touched here;
    // `Insert` and `SetParent` see to it afterwards.
    child->InvalidatePose();
    return *children_.emplace_back(std::move(child));
}

bool Object::IsUnder(const Object& ancestor) const {
    return this == &ancestor || (parent_ && parent_->IsUnder(ancestor));
}

Ref<Object> Object::Child(int index) const {
    if (index < 0 || index >= ChildCount()) throw Error("{} has no child {}", Path(), index);
    return children_[index].get();
}

std::vector<Ref<Object>> Object::Children() const {
    std::vector<Ref<Object>> children;
    children.reserve(children_.size());
    for (const auto& child : children_) children.emplace_back(child.get());
    return children;
}

Ref<Object> Object::Find(std::string_view path) {
    if (path.empty()) return this;
    const std::size_t slash = path.find('/');
    const std::string_view step = path.substr(0, slash);
    const std::string_view rest = slash == path.npos ? "" : path.substr(slash + 1);
    if (step == ".") return Find(rest);
    // `Parent` is empty for a top object, so ".." cannot step onto the hidden root.
    if (step == "..") return Parent() ? parent_->Find(rest) : nullptr;
    for (const auto& child : children_) {
        if (child->name_ != step) continue;
        // Siblings may share a name, so a dead end closes only this branch: "arm/hand" passes over
        // a first "arm" that has no "hand" and tries the next.
        if (Ref<Object> found = child->Find(rest)) return found;
    }
    return nullptr;
}

int Object::SiblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::ranges::find(siblings, this, &std::unique_ptr<Object>::get) - siblings.begin());
}

void Object::SetSiblingIndex(int index) {
    if (!parent_) return;
    const auto from = parent_->children_.begin() + SiblingIndex();
    const auto to = parent_->children_.begin() + std::clamp(index, 0, parent_->ChildCount() - 1);
    if (from == to) return;
    // Only the objects in between shift. From A B C D, moving B to 3 gives A C D B, and moving D
    // to 1 gives A D B C.
    from < to ? std::rotate(from, from + 1, to + 1) : std::rotate(to, from, from + 1);
    Shared<SceneGraph>().NoteChange();
}

void Object::MakeLastChild() {
    if (parent_) SetSiblingIndex(parent_->ChildCount() - 1);
}

void Object::DetachChildren() {
    for (const Ref<Object>& child : Children()) {
        if (child) child->SetParent(nullptr);
    }
}

Ref<Component> Object::Add(const ClassInfo& type) {
    if (!IsAlive()) ThrowBadRef(true);
    const Ref<Component> component = &AppendComponent(type);
    Shared<SceneGraph>().NoteChange();
    // The creation hook may run in here, so the component's owner, class and place in the list are
    // settled first.
    component->UpdateState();
    return component;
}

Component& Object::AppendComponent(const ClassInfo& type) {
    if (!type.create) throw Error("{} cannot be made as a component", type.name);
    Component& component = *components_.emplace_back(type.create());
    component.owner_ = this;
    // Only the address is kept, so `type` must outlive the component.
    component.class_ = &type;
    return component;
}

bool Object::Send(std::string_view operation, const Argument& argument) {
    if (!active_) return false;
    bool received = false;
    // Activity is tested once, before the loop. Components added by an operation miss this call,
    // and destroyed ones test false.
    for (const Ref<Component>& component : GetAll<Component>()) {
        if (component) received |= component->Call(operation, argument);
    }
    return received;
}

void Object::Broadcast(std::string_view operation, const Argument& argument) {
    if (!active_) return;
    for (const Ref<Component>& component : GetAllInChildren<Component>()) {
        if (component) component->Call(operation, argument);
    }
}

std::unique_ptr<Object> Object::Clone() {
    CopyMap map;
    map.Reserve(CountTree());
    // Every twin is in the map before any field is copied, so a component may refer to an object
    // that comes later in the tree.
    std::unique_ptr<Object> copy = CloneStructure(map);
    copy->CopyFieldsFrom(*this, map);
    return copy;
}

std::size_t Object::CountTree() const {
    // An object with two components and a child with one gives 1 + 2 + 1 + 1 = 5, which is also
    // the number of entries `Clone` puts in its map.
    std::size_t count = 1 + components_.size();
    for (const auto& child : children_) count += child->CountTree();
    return count;
}

// The copy has the original's shape, so the two trees are walked side by side, parents first.
void Object::CopyFieldsFrom(const Object& original, const CopyMap& map) {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        const Component& from = *original.components_[i];
        // `dynamic_cast<void*>` gives the address of the complete object, which can differ from
        // that of its `Component` base.
        from.class_->CopyFields(dynamic_cast<void*>(components_[i].get()), dynamic_cast<const void*>(&from), map);
    }
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->CopyFieldsFrom(*original.children_[i], map);
}

std::unique_ptr<Object> Object::CloneStructure(CopyMap& map) const {
    // `active_` and `kept_` stay at their defaults, so the copy is inactive until it is inserted
    // and does not inherit `KeepAcrossScenes`.
    auto copy = std::make_unique<Object>(name_);
    copy->tag_ = tag_;
    copy->layer_ = layer_;
    copy->activeSelf_ = activeSelf_;
    copy->position_ = position_;
    copy->rotation_ = rotation_;
    copy->scale_ = scale_;
    map.Add(*this, *copy);
    copy->components_.reserve(components_.size());
    copy->children_.reserve(children_.size());
    for (const auto& component : components_) {
        Component& twin = copy->AppendComponent(*component->class_);
        twin.enabled_ = component->enabled_;
        map.Add(*component, twin);
    }
    for (const auto& child : children_) copy->AppendChild(child->CloneStructure(map));
    return copy;
}

}  // namespace engine

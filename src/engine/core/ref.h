#pragma once

#include <concepts>
#include <cstddef>
#include <memory>

#include "engine/core/shared.h"

namespace engine {

/// Ends the process: a handle made on another thread would race the main thread for the flag, and such a fault
/// shows only now and then, so it is never let pass.
[[noreturn]] void AbortOffMainThread();

/// The base of everything that a `Ref` can point to or a `Callback` can be bound to.
///
/// The flag that handles share is made for the first handle, since most objects and components never get one. Handles
/// are therefore made on the main thread only, which making one checks; other threads may hold, copy and drop them.
class Tracked {
public:
    Tracked() = default;
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;

    /// False once destroyed, which for objects and components is before their memory is freed.
    bool IsAlive() const { return alive_; }

protected:
    ~Tracked() { Expire(); }
    void Expire() {
        alive_ = false;
        if (flag_) *flag_ = false;
    }

private:
    template <class>
    friend class Ref;

    /// Outlives this object, for the handles to test.
    const std::shared_ptr<bool>& LivenessFlag() const {
        if (!OnMainThread()) AbortOffMainThread();
        if (!flag_) flag_ = std::make_shared<bool>(alive_);
        return flag_;
    }

    mutable std::shared_ptr<bool> flag_;
    bool alive_ = true;
};

[[noreturn]] void ThrowBadRef(bool destroyed);

/// A checked weak handle. It tests false once its target is destroyed, and using it then raises a `DestroyedError`;
/// using an empty one raises an `Error`. `T` may be incomplete wherever the handle is only stored, tested or passed on.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    template <std::derived_from<Tracked> U>
    requires std::convertible_to<U*, T*> Ref(U* target)
        : target_(target), alive_(target ? static_cast<const Tracked*>(target)->LivenessFlag() : nullptr) {}
    template <class U>
    requires std::convertible_to<U*, T*> Ref(const Ref<U>& other) : target_(other.Get()), alive_(other.alive_) {}
    /// Points at something that lives and dies with `owner`, such as an interface that it implements.
    Ref(T* target, const Tracked& owner) : target_(target), alive_(owner.LivenessFlag()) {}

    /// Null when empty or destroyed. The pointer is good until the end of the frame and must not be stored.
    T* Get() const { return alive_ && *alive_ ? target_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T& operator*() const { return *operator->(); }
    T* operator->() const {
        T* target = Get();
        if (!target) ThrowBadRef(alive_ != nullptr);
        return target;
    }

    /// Empty unless the target is a `U`.
    template <class U>
    Ref<U> As() const {
        Ref<U> cast;
        if ((cast.target_ = dynamic_cast<U*>(Get()))) cast.alive_ = alive_;
        return cast;
    }

    /// All empty and destroyed handles are equal.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return Get() == other.Get();
    }
    bool operator==(const T* other) const { return Get() == other; }

private:
    template <class>
    friend class Ref;

    T* target_ = nullptr;
    std::shared_ptr<const bool> alive_;
};

template <class T>
Ref(T*) -> Ref<T>;

}  // namespace engine

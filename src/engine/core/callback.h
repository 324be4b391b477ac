#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/ref.h"

namespace engine {

/// A function to call later. Calling an empty one, or one whose owner has been destroyed, does nothing.
///
///     Callback<int> a{this, &Hud::ShowScore};
///     Callback<> b{this, [this] { Close(); }};  // a lambda that captures `this` always names its owner
///     Callback<> c = [score] { Save(score); };  // runs whatever happens, so it captures only values
///
/// An owner that is not `Tracked` must outlive the callback, as singletons do.
template <class... Args>
class Callback {
public:
    Callback() = default;
    Callback(std::nullptr_t) {}

    template <class Function>
    requires(!std::same_as<Function, Callback> && std::invocable<Function&, Args...>) Callback(Function function)
        : target_(std::make_shared<Closure<Function>>(std::move(function))) {}

    template <class Owner, class Function>
    Callback(Owner* owner, Function function) {
        if constexpr (std::is_member_function_pointer_v<Function>) {
            target_ = std::make_shared<Method<Owner, Function>>(owner, function);
        } else {
            target_ = std::make_shared<Closure<Function>>(std::move(function));
        }
        if constexpr (std::derived_from<Owner, Tracked>) {
            target_->owner = owner;
            target_->owned = true;
        }
    }

    template <class Owner, class Function>
    Callback(const Ref<Owner>& owner, Function function) {
        if (owner) *this = Callback(owner.Get(), std::move(function));
    }

    /// Whether calling it would do anything.
    explicit operator bool() const { return target_ && (!target_->owned || target_->owner); }

    void operator()(Args... args) const {
        if (!*this) return;
        // The function may overwrite or destroy this callback while it runs.
        const std::shared_ptr<Target> target = target_;
        target->Call(std::forward<Args>(args)...);
    }

    /// Empties the callback and then calls what it held, which may therefore set a new one.
    void CallOnce(Args... args) { std::exchange(*this, nullptr)(std::forward<Args>(args)...); }

    /// Equal when one is a copy of the other, or both call the same method of the same receiver.
    bool operator==(const Callback& other) const {
        return target_ == other.target_ || (target_ && other.target_ && target_->Matches(*other.target_));
    }

private:
    struct Target {
        virtual ~Target() = default;
        virtual void Call(Args... args) = 0;
        virtual bool Matches(const Target&) const { return false; }

        Ref<const Tracked> owner;
        bool owned = false;
    };

    template <class Function>
    struct Closure final : Target {
        explicit Closure(Function body) : function(std::move(body)) {}
        void Call(Args... args) override { function(std::forward<Args>(args)...); }

        Function function;
    };

    template <class Owner, class Pointer>
    struct Method final : Target {
        Method(Owner* object, Pointer pointer) : receiver(object), method(pointer) {}
        void Call(Args... args) override { (receiver->*method)(std::forward<Args>(args)...); }
        bool Matches(const Target& other) const override {
            const auto* same = dynamic_cast<const Method*>(&other);
            return same && same->receiver == receiver && same->method == method && same->owner == this->owner;
        }

        Owner* receiver;
        Pointer method;
    };

    std::shared_ptr<Target> target_;
};

}  // namespace engine

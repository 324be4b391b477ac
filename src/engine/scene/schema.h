#pragma once

#include <type_traits>
#include <utility>

#include "engine/scene/fields.h"

namespace engine {

/// Collects what content may set and call on a class. Only described fields are copied by `Instantiate`.
///
///     void OfferBox::Describe(engine::Schema<OfferBox>& schema) {
///         schema.Extends<UIMessageBox>().Required("clock", &OfferBox::clock_).Operation("OnOk", &OfferBox::OnOk);
///     }
///
/// A subclass that adds nothing needs no `Describe` of its own.
template <class T>
class Schema {
public:
    /// Leads from the address of a whole object to its `T`.
    using Upcast = std::function<T*(void*)>;

    Schema(ClassInfo& info, Upcast upcast) : info_(info), upcast_(std::move(upcast)) {}

    /// Takes over the fields, operations and checks of a base class.
    template <class Base>
    Schema& Extends() {
        if constexpr (fields::Described<Base>) Apply(&Base::Describe);
        return *this;
    }

    /// A field that every template must set.
    template <class Value, class Holder>
    Schema& Required(const char* name, Value Holder::*member) {
        return Field<Value>(name, member, true);
    }

    template <class Value, class Holder>
    Schema& Optional(const char* name, Value Holder::*member) {
        return Field<Value>(name, member, false);
    }

    /// A method of no or one parameter that controls, messages and animation events can call by name.
    template <class Result, class Holder, class... Parameters>
    Schema& Operation(const char* name, Result (Holder::*method)(Parameters...)) {
        return AddOperation<Parameters...>(name, method);
    }

    template <class Result, class Holder, class... Parameters>
    Schema& Operation(const char* name, Result (Holder::*method)(Parameters...) const) {
        return AddOperation<Parameters...>(name, method);
    }

    /// A method that runs when a file is loaded, once all its fields are set, and throws an `Error` to refuse it.
    template <class Method>
    Schema& Check(Method method) {
        info_.checks.push_back([upcast = upcast_, method](void* instance) { (upcast(instance)->*method)(); });
        return *this;
    }

private:
    template <class Base>
    void Apply(void (*describe)(Schema<Base>&)) {
        Schema<Base> base(info_, upcast_);
        describe(base);
    }

    template <class Value>
    Schema& Field(const char* name, Value T::*member, bool required) {
        const auto read = [upcast = upcast_, member](void* instance, const Json& json, Object* owner) {
            ReadValue(upcast(instance)->*member, json, owner);
        };
        const auto copy = [upcast = upcast_, member](void* instance, const void* original, const CopyMap& map) {
            CopyValue(upcast(instance)->*member, upcast(const_cast<void*>(original))->*member, map);
        };
        info_.fields.push_back({name, required, read, copy});
        return *this;
    }

    template <class... Parameters, class Method>
    Schema& AddOperation(const char* name, Method method) {
        static_assert(sizeof...(Parameters) <= 1, "an operation takes at most one parameter");
        const auto call = [upcast = upcast_, method](void* instance, [[maybe_unused]] const Argument& argument) {
            (upcast(instance)->*method)(TakeArgument<std::remove_cvref_t<Parameters>>(argument)...);
        };
        info_.operations.push_back({name, call});
        return *this;
    }

    ClassInfo& info_;
    Upcast upcast_;
};

template <class T>
const ClassInfo& ClassOf() {
    static const ClassInfo info = [] {
        ClassInfo made;
        made.name = ShortNameOf(typeid(T));
        if constexpr (std::derived_from<T, Component> && std::is_default_constructible_v<T>) {
            made.create = []() -> std::unique_ptr<Component> { return std::unique_ptr<Component>(new T()); };
        }
        Schema<T>(made, [](void* instance) { return static_cast<T*>(instance); }).template Extends<T>();
        return made;
    }();
    return info;
}

}  // namespace engine

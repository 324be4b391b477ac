/*
 * Turns the bindings of a template into receivers and operation names, and calls them when the
 * event is raised. The receiver is searched for once, in ReadBinding, so a name that nothing
 * offers fails when the field is read and not on use. CopyFrom then leads the receivers into a
 * copied tree, and Raise goes through Component::Call, which looks the operation up by name again.
 */
#include "engine/scene/event.h"

#include "engine/core/text.h"
#include "engine/scene/schema.h"

namespace engine {
namespace {

/// A binding as a template writes it.
struct Handler {
    static void Describe(Schema<Handler>& schema) {
        schema.Required("call", &Handler::call)
            .Optional("target", &Handler::target)
            .Optional("value", &Handler::value)
            .Optional("object", &Handler::object);
    }

    std::string call;
    Ref<Object> target;
    Json value;
    Ref<Object> object;
};

}  // namespace

void Event::Raise(const Component& sender, const Json& value) const {
    if (IsEmpty()) return;
    // The loops walk a copy, since a handler may add to, clear or destroy this event while they
    // run.
    const Event handlers = *this;
    for (const Binding& binding : handlers.bindings_) {
        if (!binding.receiver) continue;
        // A binding whose "value" is written as null behaves as if it had none, because ReadFields
        // skips nulls.
        binding.receiver->Call(binding.operation, {.value = binding.value.IsUnset() ? value : binding.value,
                                                   .object = binding.object ? binding.object : Ref(&sender.Owner())});
    }
    for (const Callback<>& callback : handlers.callbacks_) sender.Guarded(callback);
}

void Event::Read(const Json& json, Object* owner) {
    bindings_.clear();
    for (const Json& entry : json.IsArray() ? json : Json::Array({json})) {
        if (!entry.IsNull()) bindings_.push_back(ReadBinding(entry, owner));
    }
}

Event::Binding Event::ReadBinding(const Json& json, Object* owner) {
    Handler handler;
    ReadValue(handler, json.IsString() ? Json::Object({{"call", json}}) : json, owner);
    // The nearest object wins, and on one object the first component that has the operation.
    for (Ref<Object> object = handler.target ? handler.target : Ref(owner); object; object = object->Parent()) {
        for (const Ref<Component>& component : object->GetAll<Component>()) {
            if (component->Class().FindOperation(handler.call)) {
                return {component, handler.call, handler.value, handler.object};
            }
        }
    }
    throw Error("nothing here or above has the operation \"{}\"", Excerpt(handler.call));
}

void Event::CopyFrom(const Event& original, const CopyMap& map) {
    bindings_ = original.bindings_;
    for (Binding& binding : bindings_) {
        // A receiver outside the copied tree has no counterpart in the map and stays shared with
        // the original.
        CopyValue(binding.receiver, binding.receiver, map);
        CopyValue(binding.object, binding.object, map);
    }
}

}  // namespace engine

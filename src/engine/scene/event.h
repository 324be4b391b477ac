#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/object.h"

namespace engine {

/// What a control does when it is used: operations that its template names, then callbacks added by code.
///
/// In a template it is one binding or an array of them. A binding is the name of an operation, which is looked for on
/// the control's object and then on those above it, or `{"call": name, "target": path, "value": any, "object": path}`,
/// where "target" is where the search starts and the last two replace what the control itself offers.
class Event {
public:
    void Add(Callback<> callback) { callbacks_.push_back(std::move(callback)); }
    void Remove(const Callback<>& callback) { std::erase(callbacks_, callback); }
    /// Drops the template's bindings too.
    void Clear() { *this = {}; }
    bool IsEmpty() const { return bindings_.empty() && callbacks_.empty(); }

    /// Calls every handler, each as a boundary, offering the sender's object and `value`. A handler may change the
    /// event or destroy the sender.
    void Raise(const Component& sender, const Json& value = {}) const;

    /// As a field. A copy has the bindings but not the callbacks.
    void Read(const Json& json, Object* owner);
    void CopyFrom(const Event& original, const CopyMap& map);

private:
    struct Binding {
        Ref<Component> receiver;
        std::string operation;
        Json value;
        Ref<Object> object;
    };

    static Binding ReadBinding(const Json& json, Object* owner);

    std::vector<Binding> bindings_;
    std::vector<Callback<>> callbacks_;
};

}  // namespace engine

#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/json.h"
#include "engine/core/ref.h"

namespace engine {

class Component;
class Object;

/// What an operation called by name is offered. It takes the part that fits its parameter, or nothing.
struct Argument {
    Json value{};          ///< for a number, flag, text or enumeration
    Ref<Object> object{};  ///< for a `Ref` to an object, or to one of its components
    std::any payload{};    ///< for anything else
};

/// Leads from each object and component of a tree to its counterpart in a copy of that tree. It is filled in the
/// order of the tree, and sorted once for looking up, since a copy of a row fills it with a few dozen entries and
/// then looks up each reference that the row's fields hold.
class CopyMap {
public:
    /// Room for that many objects and components together, so that filling it allocates once.
    void Reserve(std::size_t entries) { pairs_.reserve(entries); }
    void Add(const Object& original, Object& copy);
    void Add(const Component& original, Component& copy);

    /// Both give null for something outside the tree.
    Object* FindObject(const Tracked* original) const;
    Component* FindComponent(const Tracked* original) const;

private:
    struct Pair {
        const Tracked* original;
        Tracked* copy;
        bool isObject;
    };

    const Pair* Find(const Tracked* original) const;

    mutable std::vector<Pair> pairs_;
    mutable bool sorted_ = true;
};

/// What content may do with a class: the fields that it can set and the operations that it can call.
/// Classes fill it through a `Schema`; `instance` is always the address of a whole object of the class.
struct ClassInfo {
    struct Field {
        std::string name;
        bool required;
        std::function<void(void* instance, const Json& value, Object* owner)> read;
        std::function<void(void* instance, const void* original, const CopyMap& map)> copy;
    };

    struct Operation {
        std::string name;
        std::function<void(void* instance, const Argument& argument)> call;
    };

    /// Sets the fields that `values` names. Paths in them start at `owner`. An unknown or missing field is an error.
    void ReadFields(void* instance, const Json& values, Object* owner) const;
    void RunChecks(void* instance) const;
    void CopyFields(void* instance, const void* original, const CopyMap& map) const;
    const Operation* FindOperation(std::string_view operation) const;

    std::string name;
    std::unique_ptr<Component> (*create)() = nullptr;  ///< null for records and abstract classes
    std::vector<Field> fields;
    std::vector<Operation> operations;
    std::vector<std::function<void(void* instance)>> checks;
};

/// A class's name without its namespaces.
std::string ShortNameOf(const std::type_info& type);

/// Defined in schema.h.
template <class T>
const ClassInfo& ClassOf();

}  // namespace engine

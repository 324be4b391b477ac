/*
 * Applies a class's tables of fields, checks and operations to a bare instance address, and maps
 * originals to their copies. ReadFields lets each named field parse its own JSON, RunChecks is a
 * separate pass for when the fields are set, and CopyFields hands every field the CopyMap, through
 * which references find their counterparts in the new tree. Errors pick up the class name on the
 * way out.
 */
#include "engine/scene/class_info.h"

#include <algorithm>
#include <cstdlib>

#include <cxxabi.h>

#include "engine/core/text.h"
#include "engine/scene/object.h"

namespace engine {

void CopyMap::Add(const Object& original, Object& copy) {
    pairs_.push_back({&original, &copy, true});
    sorted_ = false;
}

void CopyMap::Add(const Component& original, Component& copy) {
    pairs_.push_back({&original, &copy, false});
    sorted_ = false;
}

const CopyMap::Pair* CopyMap::Find(const Tracked* original) const {
    // Add only appends, so the first look-up after it pays for the sort and later ones are plain
    // binary searches.
    if (!std::exchange(sorted_, true)) std::ranges::sort(pairs_, std::ranges::less(), &Pair::original);
    const auto found = std::ranges::lower_bound(pairs_, original, std::ranges::less(), &Pair::original);
    return found != pairs_.end() && found->original == original ? &*found : nullptr;
}

Object* CopyMap::FindObject(const Tracked* original) const {
    const Pair* found = Find(original);
    // The cast down from Tracked relies on isObject, which records the overload of Add that stored
    // the pair.
    return found && found->isObject ? static_cast<Object*>(found->copy) : nullptr;
}

Component* CopyMap::FindComponent(const Tracked* original) const {
    const Pair* found = Find(original);
    return found && !found->isObject ? static_cast<Component*>(found->copy) : nullptr;
}

void ClassInfo::ReadFields(void* instance, const Json& values, Object* owner) const {
    for (const std::string& key : values.Keys()) {
        const auto field = std::ranges::find(fields, key, &Field::name);
        if (field == fields.end()) throw Error("{} has no field \"{}\"", name, Excerpt(key));
        try {
            // Null leaves the field at the value it had, and the loop below counts it as missing
            // if the field is required.
            if (!values[key].IsNull()) field->read(instance, values[key], owner);
        } catch (const Error& error) {
            throw Error("{}.{}: {}", name, key, error.what());
        }
    }
    for (const Field& field : fields) {
        if (field.required && (!values.Has(field.name) || values[field.name].IsNull())) {
            throw Error("{}.{} is required", name, field.name);
        }
    }
}

void ClassInfo::RunChecks(void* instance) const {
    try {
        for (const auto& check : checks) check(instance);
    } catch (const Error& error) {
        throw Error("{}: {}", name, error.what());
    }
}

void ClassInfo::CopyFields(void* instance, const void* original, const CopyMap& map) const {
    for (const Field& field : fields) field.copy(instance, original, map);
}

const ClassInfo::Operation* ClassInfo::FindOperation(std::string_view operation) const {
    // From the back, so that a subclass's entry hides its base's.
    const auto found = std::ranges::find(operations.rbegin(), operations.rend(), operation, &Operation::name);
    return found == operations.rend() ? nullptr : &*found;
}

std::string ShortNameOf(const std::type_info& type) {
    const std::unique_ptr<char, decltype(&std::free)> full(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                           std::free);
    const std::string_view name = full ? full.get() : type.name();
    // "engine::Ref<engine::Object>" is searched for its last colon only up to the "<", which gives
    // "Ref<engine::Object>". Without a colon rfind returns npos, and adding 1 wraps to 0, so the
    // whole name stays.
    return std::string(name.substr(name.substr(0, name.find('<')).rfind(':') + 1));
}

}  // namespace engine

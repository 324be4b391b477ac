#include "engine/scene/class_info.h"

#include <algorithm>
#include <cstdlib>

#include <cxxabi.h>

#include "engine/scene/component.h"

namespace engine {

void CopyMap::Add(const Tracked& original, Object& copy) {
    objects_.emplace_back(&original, &copy);
    objectsSorted_ = false;
}

void CopyMap::Add(const Component& original, Component& copy) {
    components_.emplace_back(&original, &copy);
    byOriginal_.emplace_back(&original, &copy);
    componentsSorted_ = false;
}

template <class Copy>
Copy* CopyMap::Find(Pairs<Copy>& pairs, bool& sorted, const Tracked* original) {
    if (!std::exchange(sorted, true)) std::ranges::sort(pairs);
    const auto found = std::ranges::lower_bound(pairs, original, std::ranges::less(), &Pairs<Copy>::value_type::first);
    return found != pairs.end() && found->first == original ? found->second : nullptr;
}

Object* CopyMap::FindObject(const Tracked* original) const {
    return Find(objects_, objectsSorted_, original);
}

Component* CopyMap::FindComponent(const Tracked* original) const {
    return Find(byOriginal_, componentsSorted_, original);
}

void ClassInfo::ReadFields(void* instance, const Json& values, Object* owner) const {
    for (const std::string& key : values.Keys()) {
        const auto field = std::ranges::find(fields, key, &Field::name);
        if (field == fields.end()) throw Error("{} has no field \"{}\"", name, key);
        try {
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
    return std::string(name.substr(name.substr(0, name.find('<')).rfind(':') + 1));
}

}  // namespace engine

/*
 * Maps class names to descriptions that it does not own and that must outlive it.
 */
#include "engine/scene/registry.h"

#include "engine/core/text.h"

namespace engine {

void Registry::Add(const ClassInfo& type) {
    // `emplace` keeps an existing entry, so adding one class twice changes nothing, while another
    // class of the same name throws.
    if (classes_.emplace(type.name, &type).first->second != &type) {
        throw FatalError(fmt::format("two component classes are named {}", type.name));
    }
}

const ClassInfo& Registry::Find(std::string_view name) const {
    const auto found = classes_.find(name);
    if (found == classes_.end()) throw Error("there is no component class \"{}\"", Excerpt(name));
    return *found->second;
}

}  // namespace engine

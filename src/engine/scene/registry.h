#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/scene/schema.h"

namespace engine {

/// The component classes that templates can name. Each folder adds its own in its `components.cpp`.
class Registry {
public:
    /// Each class is known by its name without namespaces.
    template <class... Classes>
    void Add() {
        (Add(ClassOf<Classes>()), ...);
    }
    void Add(const ClassInfo& type);

    /// An unknown name is an error.
    const ClassInfo& Find(std::string_view name) const;

private:
    std::map<std::string, const ClassInfo*, std::less<>> classes_;
};

}  // namespace engine

#pragma once

#include <string_view>

#include "engine/scene/object.h"

namespace torvi {

/// The first of that name among an object and its active descendants, however deep; empty when there is none.
inline engine::Ref<engine::Object> FindNode(engine::Object& root, std::string_view name) {
    engine::Ref<engine::Object> found;
    root.Visit(engine::Search::ActiveOnly, [&](engine::Object& object) {
        if (object.Name() == name) found = &object;
        return static_cast<bool>(found);
    });
    return found;
}

}  // namespace torvi

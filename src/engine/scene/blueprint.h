#pragma once

#include <string>
#include <vector>

#include "engine/core/json.h"

namespace engine {

/// One object of a template or scene file, with its includes, parameters, styles and overrides worked in.
struct Blueprint {
    /// Raises an `Error` that names the trail of objects and included files down to the fault.
    static Blueprint Expand(const Json& document);

    std::string Name() const;

    /// The object's own properties ("name", "position", ...).
    Json properties = Json::Object();
    /// For each class name, an array with the fields of each component of that class.
    Json components = Json::Object();
    std::vector<Blueprint> children;
    /// The template that the object includes, for messages.
    std::string includedFrom;
};

}  // namespace engine

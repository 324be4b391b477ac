#pragma once

#include <string>
#include <vector>

#include "engine/core/json.h"

namespace engine {

/// What the content says about itself, in `project.json` and `theme.json`.
struct Project {
    /// A missing or broken file is a `FatalError`.
    Project();

    std::string title;
    /// The scenes in index order. The first is the start scene.
    std::vector<std::string> scenes;
    /// The rendering layers in index order. The first is the default.
    std::vector<std::string> layers;
    /// The colours and styles that templates name with '$'.
    Json theme;
};

}  // namespace engine

#pragma once

#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"
#include "engine/scene/object.h"

namespace torvi {

/// Which of the buildings the district camera draws see-through, by name, in the order it draws them.
inline std::vector<std::string> SeenThrough(const engine::Camera& camera) {
    engine::DrawList list;
    list.Collect(camera);
    std::vector<std::string> faded;
    for (const engine::DrawItem& item : list.Items()) {
        const std::string& name = item.renderer->Owner().Name();
        if (item.opacity < 1 && (faded.empty() || faded.back() != name)) faded.push_back(name);
    }
    return faded;
}

}  // namespace torvi

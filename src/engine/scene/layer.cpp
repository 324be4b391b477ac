/*
 * Turns layer names into positions in the shared project's list and back, so the project must have
 * its layers before any lookup by name.
 */
#include "engine/scene/layer.h"

#include <algorithm>

#include "engine/assets/project.h"
#include "engine/core/shared.h"
#include "engine/core/text.h"

namespace engine {

Layer::Layer(std::string_view name) {
    const std::optional<Layer> layer = Find(name);
    if (!layer) throw Error("there is no layer \"{}\"", Excerpt(name));
    *this = *layer;
}

std::optional<Layer> Layer::Find(std::string_view name) {
    const std::vector<std::string>& names = Shared<Project>().layers;
    const auto found = std::ranges::find(names, name);
    if (found == names.end()) return std::nullopt;
    Layer layer;
    // The position becomes the shift in `Bit`: the third name has index 2 and bit 4. Of two equal
    // names the first wins.
    layer.index_ = static_cast<std::uint8_t>(found - names.begin());
    return layer;
}

const std::string& Layer::Name() const {
    return Shared<Project>().layers[index_];
}

LayerMask LayerMask::Of(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (const std::string_view name : names) mask = mask.With(Layer(name));
    return mask;
}

}  // namespace engine

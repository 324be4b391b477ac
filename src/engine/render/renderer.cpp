/*
 * Holds what renderers share: their materials, their place in the shared active set while enabled,
 * and plain answers about bounds and line tests that derived classes can refine.
 */
#include "engine/render/renderer.h"

#include <algorithm>

#include "engine/core/segments.h"
#include "engine/scene/active_set.h"
#include "engine/scene/scene.h"

namespace engine {

void Renderer::Describe(Schema<Renderer>& schema) {
    schema.Optional("material", &Renderer::materials_).Optional("sortingOrder", &Renderer::sortingOrder);
}

void Renderer::MaterialList::Read(const Json& json, Object* owner) {
    if (!json.IsArray()) {
        // Anything but an array changes the existing materials one by one, so values it does not
        // name can stay.
        for (Material& material : list) material.Read(json, owner);
        return;
    }
    ReadValue(list, json, owner);
    if (list.empty()) throw Error("expected at least one material");
}

void Renderer::SetMaterials(std::vector<Material> materials) {
    // Checked before the move, so the old materials survive the error. GetMaterial relies on a
    // list that is not empty.
    if (materials.empty()) throw Error("a renderer needs at least one material");
    materials_.list = std::move(materials);
}

bool Renderer::UsesShader(std::string_view shaderName) const {
    return std::ranges::any_of(Materials(),
                               [&](const Material& material) { return material.GetShader().name == shaderName; });
}

Bounds Renderer::WorldBounds() const {
    return {Owner().Position(), Owner().Position()};
}

void Renderer::OnEnable() {
    Shared<ActiveSet<Renderer>>().Add(this);
}

void Renderer::OnDisable() {
    Shared<ActiveSet<Renderer>>().Remove(this);
}

bool Renderer::CrossesAny(std::span<const Segment> lines) const {
    // Computed once for all lines, since a derived WorldBounds may go through many particles.
    const Bounds box = WorldBounds();
    return std::ranges::any_of(lines, [&box](const Segment& line) { return SegmentMeetsBox(line.from, line.to, box); });
}

}  // namespace engine

#pragma once

#include <optional>

#include "engine/render/renderer.h"

namespace engine {

/// A soft dark spot on the ground under a figure, which shrinks and pales as the figure rises. Being a renderer, it
/// fades with the figure's other materials.
class BlobShadow : public Renderer {
public:
    static void Describe(Schema<BlobShadow>& schema);

    BlobShadow() : Renderer(Shader::kAlpha) {}

    Bounds SortingBounds() const override;
    void Submit(DrawList& list) const override;

private:
    float radius_ = 0.6f;
    float opacity_ = 0.5f;
    /// The world height of the ground; none keeps the spot at the object's feet.
    std::optional<float> ground_;
    /// The node that it stays under, for clips that carry the body away from its object.
    Ref<Object> follow_;
};

}  // namespace engine

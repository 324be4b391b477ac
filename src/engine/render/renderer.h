#pragma once

#include <span>
#include <vector>

#include "engine/core/segments.h"
#include "engine/render/material.h"
#include "engine/scene/object.h"

namespace engine {

class DrawList;

/// The base of every component that draws something in the world. It is seen while it is running, by the cameras whose
/// mask holds its object's layer.
class Renderer : public Component {
public:
    static void Describe(Schema<Renderer>& schema);

    /// Its own copies; there is always at least one.
    std::span<Material> Materials() { return materials_.list; }
    std::span<const Material> Materials() const { return materials_.list; }
    /// The first material.
    Material& GetMaterial() { return materials_.list.front(); }
    const Material& GetMaterial() const { return materials_.list.front(); }
    /// Makes this its only material.
    void SetMaterial(Material material) { materials_.list = {std::move(material)}; }
    /// An empty list is an error.
    void SetMaterials(std::vector<Material> materials);
    bool UsesShader(std::string_view shaderName) const;

    /// The box around what it draws; just its position when that is nothing.
    virtual Bounds WorldBounds() const;
    /// Blended objects are drawn in the order of the far sides of these boxes, so a scenery comes before what stands in
    /// it.
    virtual Bounds SortingBounds() const { return Renderer::WorldBounds(); }
    /// Adds what it draws to one camera's list.
    virtual void Submit(DrawList& list) const = 0;
    /// Whether what it draws lies on the straight line between the two points. Here its box, which a renderer that
    /// knows its triangles narrows down.
    bool Crosses(Vec3 from, Vec3 to) const {
        const Segment line{from, to};
        return CrossesAny({&line, 1});
    }
    /// Whether it lies on any of the lines: cheaper than asking for each, since its triangles are placed once.
    virtual bool CrossesAny(std::span<const Segment> lines) const;

    /// Among blended objects a higher order is drawn later, whatever their distances.
    int sortingOrder = 0;

protected:
    explicit Renderer(std::string_view shaderName) : materials_{{Material(shaderName)}} {}

    void OnEnable() override;
    void OnDisable() override;

private:
    /// In a template an array replaces the materials, and anything else is laid over each of them.
    struct MaterialList {
        void Read(const Json& json, Object* owner);

        std::vector<Material> list;
    };

    MaterialList materials_;
};

}  // namespace engine

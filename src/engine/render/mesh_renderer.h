#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace engine {

class Model;

/// Draws a mesh. The object that holds a model has one for the whole model, whose parts follow their node objects and
/// vanish while those are inactive. A part whose material is not in the list takes the last.
class MeshRenderer : public Renderer {
public:
    static void Describe(Schema<MeshRenderer>& schema);
    /// Builds the nodes of the model at a resource path under `root`, and gives `root` the renderer for them.
    static void Import(Object& root, const std::string& path);

    MeshRenderer() : Renderer(Shader::kToon) {}

    const std::shared_ptr<Mesh>& GetMesh() const { return mesh_.mesh; }
    void SetMesh(std::shared_ptr<Mesh> mesh) { mesh_.mesh = std::move(mesh); }
    /// The model that it was imported from, or null.
    const std::shared_ptr<Model>& GetModel() const { return model_; }

    Bounds WorldBounds() const override;
    /// The box of its triangles as they stand now, in the world: tighter than `WorldBounds`, which holds the boxes of
    /// its parts as their nodes turn them, and costlier, since it visits every corner.
    Bounds DrawnBounds() const;
    /// The same for the triangles that follow one node object; none when it has none or is hidden.
    std::optional<Bounds> DrawnBoundsOf(const Object& node) const;
    Bounds SortingBounds() const override { return WorldBounds(); }
    void Submit(DrawList& list) const override;
    /// Through its triangles as they stand now.
    bool CrossesAny(std::span<const Segment> lines) const override;

private:
    /// Null when the node is hidden or gone.
    const Mat4* PoseOf(int node) const;
    std::optional<Bounds> BoundsOf(const Mesh::Part& part) const;
    /// Of the triangles whose nodes pass `follows`.
    template <class Filter>
    std::optional<Bounds> DrawnBoundsWhere(const Filter& follows) const;

    MeshField mesh_;
    std::shared_ptr<Model> model_;
    std::vector<Ref<Object>> nodes_;
};

/// What is drawn of an object and its children as they stand now: the triangles of their enabled models, not the
/// looser boxes of their parts, nor a model left disabled, such as a hit capsule. None when nothing of it is drawn.
std::optional<Bounds> DrawnBoundsUnder(Object& root);

}  // namespace engine

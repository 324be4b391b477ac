/*
 * Draws a mesh whose parts follow separate node objects, and answers where its triangles stand.
 * Import builds those objects from a model and records them in `nodes_` by the index that the
 * mesh's slots refer to. PoseOf turns such an index into a matrix, or null for a hidden node; the
 * bounds, the line test and Submit all go through it, so they agree on what is hidden. Submit
 * first drops parts and then blocks that are out of view, and hands the remaining index ranges to
 * the draw list.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/assets/model.h"
#include "engine/core/segments.h"
#include "engine/render/draw_list.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

/// The shader that each material name of a model stands for.
constexpr std::pair<std::string_view, std::string_view> kModelShaders[] = {
    {"toon", Shader::kToon}, {"flat", Shader::kFlat},  {"glow", Shader::kUnlit},
    {"sky", Shader::kSky},   {"veil", Shader::kAlpha}, {"light", Shader::kAdditive},
};

// The name must match a table entry exactly. The new material is named after the model's material
// instead of its shader.
Material ModelMaterial(const Model& model, const std::string& name) {
    for (const auto& [materialName, shader] : kModelShaders) {
        if (name != materialName) continue;
        Material material(shader);
        material.name = name;
        return material;
    }
    throw ContentError("{}{}: material \"{}\" is unknown", model.Path(), Model::kExtensions[0], name);
}

// Starts from the first box given, so that no default box can widen the result. A `total` that is
// still empty means that nothing was found.
void Grow(std::optional<Bounds>& total, const Bounds& bounds) {
    if (!total) total = bounds;
    total->Include(bounds.min);
    total->Include(bounds.max);
}

}  // namespace

void MeshRenderer::Describe(Schema<MeshRenderer>& schema) {
    schema.Extends<Renderer>()
        .Optional("mesh", &MeshRenderer::mesh_)
        .Optional("model", &MeshRenderer::model_)
        .Optional("nodes", &MeshRenderer::nodes_);
}

void MeshRenderer::Import(Object& root, const std::string& path) {
    const std::shared_ptr<Model> model = Load<Model>(path);
    // Raised before `root` is touched, so a wrong path adds nothing to it.
    if (!model) throw Error("there is no model \"{}\"", path);

    auto& renderer = static_cast<MeshRenderer&>(root.AppendComponent(ClassOf<MeshRenderer>()));
    renderer.model_ = model;
    renderer.SetMesh(model->GetMesh());
    for (const ModelNode& node : model->Nodes()) {
        // A parent must come before its children in the model's list, since its object is looked
        // up among those already made.
        Object& parent = node.parent == ModelNode::kNoParent ? root : *renderer.nodes_[node.parent];
        Object& object = parent.AppendChild(std::make_unique<Object>(node.name));
        object.SetLayer(root.GetLayer());
        object.SetLocalPosition(node.position);
        object.SetLocalRotation(node.rotation);
        object.SetLocalScale(node.scale);
        renderer.nodes_.emplace_back(&object);
    }

    std::vector<Material> materials;
    for (const std::string& name : model->MaterialNames()) materials.push_back(ModelMaterial(*model, name));
    // A model without materials keeps the list that the renderer started with; Submit needs at
    // least one entry to fall back on.
    if (!materials.empty()) renderer.SetMaterials(std::move(materials));
}

const Mat4* MeshRenderer::PoseOf(int node) const {
    // An index outside the list, such as kNoNode, follows the renderer's own object. That is how a
    // plain mesh without nodes is placed.
    if (node < 0 || node >= std::ssize(nodes_)) return &Owner().WorldMatrix();
    const Object* object = nodes_[node].Get();
    // Compared with the owner's state and not with true: when both are inactive the node still has
    // a pose, so a model that is switched off can be measured.
    return object && object->IsActive() == Owner().IsActive() ? &object->WorldMatrix() : nullptr;
}

std::optional<Bounds> MeshRenderer::BoundsOf(const Mesh::Part& part) const {
    std::optional<Bounds> total;
    for (const Mesh::Slot& slot : part.slots) {
        if (const Mat4* pose = PoseOf(slot.node)) Grow(total, TransformBounds(*pose, slot.bounds));
    }
    return total;
}

Bounds MeshRenderer::WorldBounds() const {
    if (!GetMesh()) return Renderer::WorldBounds();
    std::optional<Bounds> total;
    for (const Mesh::Part& part : GetMesh()->Parts()) {
        if (const std::optional<Bounds> bounds = BoundsOf(part)) Grow(total, *bounds);
    }
    return total.value_or(Renderer::WorldBounds());
}

template <class Filter>
std::optional<Bounds> MeshRenderer::DrawnBoundsWhere(const Filter& follows) const {
    if (!GetMesh()) return std::nullopt;
    const Mesh& mesh = *GetMesh();
    std::optional<Bounds> total;
    for (const Mesh::Part& part : mesh.Parts()) {
        // Goes through the indices and not the points, so a point that no triangle uses does not
        // count. A corner shared by several triangles is visited once for each.
        for (std::uint32_t i = part.firstIndex; i < part.firstIndex + part.indexCount; ++i) {
            const Mesh::Point& point = mesh.Points()[mesh.Indices()[i]];
            // The slot is a float because it is also a vertex attribute. It counts within this
            // part, not across the mesh.
            const int node = part.slots[static_cast<std::size_t>(point.slot)].node;
            if (!follows(node)) continue;
            const Mat4* pose = PoseOf(node);
            if (!pose) continue;
            const Vec3 place = TransformPoint(*pose, point.vertex.position);
            Grow(total, {place, place});
        }
    }
    return total;
}

Bounds MeshRenderer::DrawnBounds() const {
    if (!GetMesh()) return Renderer::WorldBounds();
    return DrawnBoundsWhere([](int) { return true; }).value_or(Renderer::WorldBounds());
}

std::optional<Bounds> MeshRenderer::DrawnBoundsOf(const Object& node) const {
    return DrawnBoundsWhere(
        [&](int index) { return index >= 0 && index < std::ssize(nodes_) && nodes_[index].Get() == &node; });
}

std::optional<Bounds> DrawnBoundsUnder(Object& root) {
    std::optional<Bounds> drawn;
    for (const auto& model : root.GetAllInChildren<MeshRenderer>()) {
        if (!model->IsEnabled()) continue;
        const Bounds bounds = model->DrawnBounds();
        if (!drawn) drawn = bounds;
        drawn->Include(bounds.min);
        drawn->Include(bounds.max);
    }
    return drawn;
}

bool MeshRenderer::CrossesAny(std::span<const Segment> lines) const {
    if (!GetMesh()) return Renderer::CrossesAny(lines);
    // The lines are taken a batch at a time, so that asking costs no memory.
    constexpr std::size_t kBatch = 64;
    // Of 150 lines this asks about 64, then 64, then 22, and stops at the first batch that hits.
    if (lines.size() > kBatch) return CrossesAny(lines.first(kBatch)) || CrossesAny(lines.subspan(kBatch));
    const Bounds box = WorldBounds();
    std::array<Segment, kBatch> kept;
    std::size_t count = 0;
    for (const Segment& line : lines) {
        // The box encloses every triangle that is shown, so a line that misses it cannot cross
        // one. This spares most of the work when the lines pass far away.
        if (SegmentMeetsBox(line.from, line.to, box)) kept[count++] = line;
    }
    if (count == 0) return false;
    const std::span<const Segment> near(kept.data(), count);
    const Mesh& mesh = *GetMesh();
    for (const Mesh::Part& part : mesh.Parts()) {
        for (std::uint32_t i = part.firstIndex; i + 2 < part.firstIndex + part.indexCount; i += 3) {
            std::array<Vec3, 3> corners;
            bool shown = true;
            // Stops at the first corner without a pose, since the triangle is then hidden and its
            // corners are incomplete.
            for (std::uint32_t k = 0; k < 3 && shown; ++k) {
                const Mesh::Point& point = mesh.Points()[mesh.Indices()[i + k]];
                const Mat4* pose = PoseOf(part.slots[static_cast<std::size_t>(point.slot)].node);
                if (pose) corners[k] = TransformPoint(*pose, point.vertex.position);
                shown = pose != nullptr;
            }
            if (!shown) continue;
            for (const Segment& line : near) {
                if (SegmentMeetsTriangle(line.from, line.to, corners)) return true;
            }
        }
    }
    return false;
}

void MeshRenderer::Submit(DrawList& list) const {
    if (!GetMesh()) return;
    const auto poseOf = [this](int node) { return PoseOf(node); };
    for (const Mesh::Part& part : GetMesh()->Parts()) {
        const std::optional<Bounds> bounds = BoundsOf(part);
        if (!bounds || !list.GetView().Sees(*bounds)) continue;
        // A material number past the end takes the last entry.
        const Material& material = Materials()[std::min<std::size_t>(part.material, Materials().size() - 1)];
        // An outline reaches past its block's box by a few pixels, so an outlined part is drawn whole.
        if (part.blocks.size() == 1 || (material.Look().features & Shader::kBanded)) {
            list.AddPart(*this, material, *GetMesh(), part, part.firstIndex, part.indexCount, poseOf);
            continue;
        }
        // Each run of blocks in view is one call. A gap of fewer than 256 triangles is drawn with its neighbours,
        // since a call costs the software renderer more than that many triangles that it throws away off the screen.
        constexpr std::uint32_t kShortestGap = 3 * 256;
        // `first` to `end` is the run not yet drawn, and `next` is where the coming block starts.
        // With blocks of 300, 900 and 300 indices and the middle one out of view, the gap of 900
        // reaches 768, so 0 to 300 and 1200 to 1500 are drawn apart. Were the middle one 600 long,
        // a single call would cover 0 to 1200.
        std::uint32_t first = part.firstIndex, end = first, next = first;
        for (const Mesh::Block& block : part.blocks) {
            // Advances `next` even for a block that is skipped below, or the later blocks would
            // start at the wrong index.
            const std::uint32_t start = std::exchange(next, next + block.indexCount);
            const Mat4* pose = PoseOf(part.slots[block.slot].node);
            if (!pose || !list.GetView().Sees(TransformBounds(*pose, block.bounds))) continue;
            if (start - end >= kShortestGap) {
                // The run is still empty when the part begins with a long gap, and then there is
                // nothing to draw yet.
                if (end > first) list.AddPart(*this, material, *GetMesh(), part, first, end - first, poseOf);
                first = start;
            }
            end = next;
        }
        // The last run has no gap after it to trigger its draw. If no block was in view, `end`
        // still equals `first`.
        if (end > first) list.AddPart(*this, material, *GetMesh(), part, first, end - first, poseOf);
    }
}

}  // namespace engine

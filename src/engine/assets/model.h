#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/maths.h"

namespace engine {

class Mesh;

/// One rigid part of a model, in its rest pose.
struct ModelNode {
    static constexpr int kNoParent = -1;

    std::string name;
    std::string path;  ///< for `Object::Find`, from the object that holds the model
    int parent = kNoParent;
    Vec3 position{0};
    Quat rotation = kNoRotation;
    Vec3 scale{1};
};

/// The keys of one local property of one node, to be joined by straight lines.
struct ModelTrack {
    enum class Property { Position, Rotation, Scale };

    int node = 0;
    Property property = Property::Position;
    std::vector<float> times;  ///< at least one, never falling
    std::vector<Vec4> values;  ///< one for each time: x, y, z, and for a rotation w
};

/// A motion as the file has it.
struct ModelClip {
    std::string name;
    float length = 0;
    bool loop = false;
    std::vector<float> strikes;  ///< the moments at which its blows land
    std::vector<ModelTrack> tracks;
};

/// A figure, prop or scenery from a binary glTF file: a tree of rigid nodes, their triangles and their motions.
class Model : public Asset {
public:
    static constexpr std::string_view kExtensions[] = {".glb"};

    explicit Model(const AssetFile& file);

    /// Parents come before their children.
    const std::vector<ModelNode>& Nodes() const { return nodes_; }
    const std::vector<ModelClip>& Clips() const { return clips_; }
    /// Null when there is none of that name.
    const ModelClip* FindClip(std::string_view name) const;

    /// The triangles of all nodes, each in its node's space, gathered by material.
    const std::shared_ptr<Mesh>& GetMesh() const { return mesh_; }
    /// The same triangles frozen in the rest pose, for use without the nodes.
    const std::shared_ptr<Mesh>& RestMesh() const;
    /// What the mesh's material numbers stand for.
    const std::vector<std::string>& MaterialNames() const { return materialNames_; }

private:
    std::vector<ModelNode> nodes_;
    std::vector<ModelClip> clips_;
    std::vector<std::string> materialNames_;
    std::shared_ptr<Mesh> mesh_;
    mutable std::shared_ptr<Mesh> restMesh_;
};

}  // namespace engine

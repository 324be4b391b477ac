/*
 * Reads a binary glTF file into a model's mesh, node tree and clips. `Parse` bounds the
 * description before the library sees it. `NodeTree` then flattens the scene with parents first,
 * and its places become the node numbers that mesh pieces and tracks carry. Accessors pass through
 * one checked reader, and broken input ends in an `Error` that `At` extends with the node, clip or
 * attribute concerned.
 */
#include "engine/assets/model.h"

#include <cstring>
#include <map>

#include <tiny_gltf.h>

#include "engine/core/error.h"
#include "engine/core/json.h"
#include "engine/render/mesh.h"

namespace engine {
namespace {

constexpr std::string_view kDefaultMaterial = "toon";

/// Runs a step of the reading, and adds its place in the file to any error.
template <class Step>
auto At(std::string_view kind, std::string_view name, Step step) {
    // Nested calls put the outer place first, as in `node "Body/Arm": attribute "NORMAL": ...`.
    // Exceptions of other types pass through unchanged.
    try {
        return step();
    } catch (const Error& error) {
        throw Error("{} \"{}\": {}", kind, name, error.what());
    }
}

template <class T>
const T& Entry(const std::vector<T>& list, int index, std::string_view what) {
    // The library marks an absent reference with -1, so a missing link is reported here just like
    // one past the end of the list.
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) throw Error("there is no {} {}", what, index);
    return list[index];
}

/// The most bytes of a model's description, the text in front of its binary chunk. The art's longest is some 135 KB; a
/// buffer or picture that the text holds in Base64 counts towards it.
constexpr std::uint32_t kMostDescriptionBytes = 4 << 20;

std::uint32_t LittleEndian(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    // The last byte is taken first and shifted up by those before it: 01 02 00 00 gives 513. The
    // cast keeps bytes above 127 from being sign-extended. The caller must make sure that four
    // bytes are there.
    for (std::size_t i = at + 4; i-- > at;) value = value << 8 | static_cast<std::uint8_t>(bytes[i]);
    return value;
}

/// How deep arrays and objects nest in a JSON text. For any text that parses, brackets in strings are told apart.
int Nesting(std::string_view text) {
    int depth = 0, deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                // The character after a backslash is skipped, so an escaped quote does not end the
                // string and an escaped backslash does not escape what follows it.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // The count is raised before it is compared, so a lone `{}` has depth 1 and `{"a": [1,
            // {}]}` has depth 3.
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

/// The library reads nested values by recursion without a limit, and decodes Base64 at several times its size, so the
/// description is bounded first: in length, and in depth as the engine's own reader is. A file that is not laid out
/// as a binary glTF file is left to the library to describe.
void CheckDescription(std::string_view bytes) {
    // The file's header, then the description's length and type.
    constexpr std::size_t kHeadBytes = 20;
    if (bytes.size() < kHeadBytes || !bytes.starts_with("glTF")) return;
    const std::uint32_t length = LittleEndian(bytes, 12);
    // Exactly 4,194,304 bytes still pass.
    if (length > kMostDescriptionBytes) {
        throw Error("its description is {} bytes long, more than the {} that a model may have", length,
                    kMostDescriptionBytes);
    }
    // `substr` stops at the end of the file, so a length that claims more than there is cannot
    // read beyond it.
    if (Nesting(bytes.substr(kHeadBytes, length)) > Json::kMaxDepth) {
        throw Error("not a sound binary glTF file: nested deeper than {} levels", Json::kMaxDepth);
    }
}

/// The game draws no picture that a model holds, so none is decoded.
bool LeavePictureUndecoded(tinygltf::Image*, int, std::string*, std::string*, int, int, const unsigned char*, int,
                           void*) {
    // True reports the picture as dealt with. False would make the library refuse the whole file.
    return true;
}

tinygltf::Model Parse(const std::string& bytes) {
    CheckDescription(bytes);
    tinygltf::TinyGLTF loader;
    // A model is one file, and must not make the loader open others.
    loader.SetFsCallbacks({});
    loader.SetImageLoader(LeavePictureUndecoded, nullptr);
    tinygltf::Model document;
    std::string problem, warning;
    if (!loader.LoadBinaryFromMemory(&document, &problem, &warning,
                                     reinterpret_cast<const unsigned char*>(bytes.data()),
                                     static_cast<unsigned>(bytes.size()))) {
        // Only the first line of the library's report is kept. Without a line break, `find`
        // returns `npos` and the whole text is used.
        throw Error("not a sound binary glTF file: {}", problem.substr(0, problem.find('\n')));
    }
    return document;
}

template <class Number>
float ReadNumber(const unsigned char* bytes, bool normalized) {
    Number number;
    // Copied rather than read through a cast pointer, because the bytes need not be aligned for
    // `Number`.
    std::memcpy(&number, bytes, sizeof number);
    // Normalized integers are scaled so that their largest value becomes 1: a byte of 51 gives 51
    // / 255 = 0.2.
    return normalized ? static_cast<float>(number) / static_cast<float>(std::numeric_limits<Number>::max())
                      : static_cast<float>(number);
}

float ReadComponent(const unsigned char* bytes, const tinygltf::Accessor& accessor) {
    switch (accessor.componentType) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT: return ReadNumber<float>(bytes, false);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return ReadNumber<std::uint8_t>(bytes, accessor.normalized);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return ReadNumber<std::uint16_t>(bytes, accessor.normalized);
        // Only bytes and shorts honour the `normalized` flag. Signed integers are among the types
        // that end in the error below.
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: return ReadNumber<std::uint32_t>(bytes, false);
        default: throw Error("component type {} is not supported", accessor.componentType);
    }
}

/// The elements of an accessor. Components that they lack are 0, and the fourth 1.
std::vector<Vec4> ReadAccessor(const tinygltf::Model& document, int index) {
    const tinygltf::Accessor& accessor = Entry(document.accessors, index, "accessor");
    const tinygltf::BufferView& view = Entry(document.bufferViews, accessor.bufferView, "buffer view");
    const std::vector<unsigned char>& data = Entry(document.buffers, view.buffer, "buffer").data;
    const int width = tinygltf::GetNumComponentsInType(accessor.type);
    const int componentBytes = tinygltf::GetComponentSizeInBytes(accessor.componentType);
    // The stride is the distance from one element to the next. It exceeds the element's own size
    // when a view interleaves several attributes.
    const int stride = accessor.ByteStride(view);
    if (width < 1 || width > 4 || componentBytes < 1 || stride < 1) throw Error("accessor {} has an odd type", index);

    const std::size_t elementBytes = static_cast<std::size_t>(width) * componentBytes;
    // Each subtraction is guarded by the comparison before it, so none can wrap below zero. The
    // last element needs only its own bytes, not a full stride: a view of 48 bytes with elements
    // and stride of 12 allows (48 - 12) / 12 = 3 steps, thus 4 elements. A count of 0 wraps to the
    // largest number and is refused, so a list that is returned has at least one element.
    const bool fits = view.byteOffset <= data.size() && view.byteLength <= data.size() - view.byteOffset &&
                      accessor.byteOffset <= view.byteLength && elementBytes <= view.byteLength - accessor.byteOffset &&
                      accessor.count - 1 <= (view.byteLength - accessor.byteOffset - elementBytes) / stride;
    if (!fits) throw Error("accessor {} does not fit its buffer", index);

    // The fourth component starts at 1 so that a colour without alpha comes out opaque.
    std::vector<Vec4> elements(accessor.count, Vec4(0, 0, 0, 1));
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const unsigned char* element = &data[view.byteOffset + accessor.byteOffset + i * stride];
        for (int part = 0; part < width; ++part) {
            elements[i][part] = ReadComponent(element + part * componentBytes, accessor);
            // Refusing NaN here also lets `ReadTrack` rely on comparisons when it checks the order
            // of times.
            if (!std::isfinite(elements[i][part])) throw Error("accessor {} holds something that is no number", index);
        }
    }
    return elements;
}

/// The node tree of a file, flattened with parents first.
struct NodeTree {
    explicit NodeTree(const tinygltf::Model& document) {
        // `defaultScene` is -1 when the file names none, and the first scene is then taken.
        const tinygltf::Scene& scene = Entry(document.scenes, std::max(document.defaultScene, 0), "scene");
        for (const int top : scene.nodes) Add(document, top, ModelNode::kNoParent, 0);
    }

    void Add(const tinygltf::Model& document, int index, int parent, int depth) {
        constexpr int kDeepest = 64;
        const tinygltf::Node& source = Entry(document.nodes, index, "node");
        const int place = static_cast<int>(nodes.size());
        // Nodes are recorded before their children are visited, so a loop in the tree is caught
        // here too, when it comes back to a node already placed.
        if (!places.emplace(index, place).second) throw Error("node \"{}\" has two parents", source.name);
        // Top nodes have depth 0, so 65 levels are accepted. The limit also bounds the recursion.
        if (depth > kDeepest) throw Error("node \"{}\" lies too deep", source.name);
        if (!source.matrix.empty()) throw Error("node \"{}\" has a matrix in place of a pose", source.name);

        ModelNode node;
        // A nameless node is called after its number in the file, such as `Node7`, so that paths
        // have no empty step.
        node.name = source.name.empty() ? fmt::format("Node{}", index) : source.name;
        node.path = parent == ModelNode::kNoParent ? node.name : nodes[parent].path + "/" + node.name;
        node.parent = parent;
        if (const auto& t = source.translation; t.size() == 3) node.position = Vec3(t[0], t[1], t[2]);
        // The file stores x, y, z, w, while the constructor takes w first. A list of the wrong
        // length leaves the node's default in place.
        if (const auto& r = source.rotation; r.size() == 4) node.rotation = glm::dquat(r[3], r[0], r[1], r[2]);
        if (const auto& s = source.scale; s.size() == 3) node.scale = Vec3(s[0], s[1], s[2]);
        // The node goes in before its children, which makes `place` its true position and puts
        // parents ahead of children, as `RestMesh` requires. `meshes` grows in step, so one number
        // serves both lists.
        nodes.push_back(std::move(node));
        meshes.push_back(source.mesh);
        for (const int child : source.children) Add(document, child, place, depth + 1);
    }

    std::vector<ModelNode> nodes;
    std::vector<int> meshes;    ///< for each node, negative when it has none
    std::map<int, int> places;  ///< from the file's numbers to ours
};

MeshShape ReadPrimitive(const tinygltf::Model& document, const tinygltf::Primitive& primitive) {
    if (primitive.mode != TINYGLTF_MODE_TRIANGLES) throw Error("only triangles are supported");
    const auto attribute = [&](const char* name) {
        const auto found = primitive.attributes.find(name);
        // A missing attribute yields no elements, so its list in the shape stays empty.
        if (found == primitive.attributes.end()) return std::vector<Vec4>();
        return At("attribute", name, [&] { return ReadAccessor(document, found->second); });
    };

    MeshShape shape;
    for (const Vec4& position : attribute("POSITION")) shape.positions.emplace_back(position);
    for (const Vec4& normal : attribute("NORMAL")) shape.normals.emplace_back(normal);
    for (const Vec4& uv : attribute("TEXCOORD_0")) shape.uvs.emplace_back(uv);
    for (const Vec4& color : attribute("COLOR_0")) shape.colors.push_back({color.r, color.g, color.b, color.a});
    if (primitive.indices < 0) {
        // Without an index list the vertices are used in file order, three to a triangle: 0, 1, 2,
        // then 3, 4, 5.
        for (std::uint32_t i = 0; i < shape.positions.size(); ++i) shape.indices.push_back(i);
    } else {
        for (const Vec4& index : ReadAccessor(document, primitive.indices))
            shape.indices.push_back(TruncateToInt(index.x));
    }
    shape.Check();
    return shape;
}

ModelTrack ReadTrack(const tinygltf::Model& document, const tinygltf::AnimationSampler& sampler, int node,
                     const std::string& property) {
    using Property = ModelTrack::Property;
    static const std::map<std::string, Property> kProperties = {
        {"translation", Property::Position}, {"rotation", Property::Rotation}, {"scale", Property::Scale}};
    if (!kProperties.contains(property)) throw Error("\"{}\" cannot be animated", property);
    if (sampler.interpolation != "LINEAR") throw Error("only linear keys are supported");

    ModelTrack track{node, kProperties.at(property), {}, ReadAccessor(document, sampler.output)};
    for (const Vec4& time : ReadAccessor(document, sampler.input)) track.times.push_back(time.x);
    // Times and values are paired by position, so a surplus on either side would leave keys
    // without a partner.
    if (track.times.size() != track.values.size()) throw Error("a track's times and values differ in number");
    // Equal neighbouring times are accepted.
    if (!std::ranges::is_sorted(track.times)) throw Error("a track's times are out of order");
    return track;
}

ModelClip ReadClip(const tinygltf::Model& document, const tinygltf::Animation& animation, const NodeTree& tree) {
    ModelClip clip;
    clip.name = animation.name;
    if (const tinygltf::Value& extras = animation.extras; extras.IsObject()) {
        // An absent `loop`, or one that is not a boolean, counts as false. In the same way,
        // `strikes` that is no array has length 0 and adds nothing.
        clip.loop = extras.Get("loop").IsBool() && extras.Get("loop").Get<bool>();
        const tinygltf::Value& strikes = extras.Get("strikes");
        for (std::size_t i = 0; i < strikes.ArrayLen(); ++i) {
            clip.strikes.push_back(static_cast<float>(strikes.Get(static_cast<int>(i)).GetNumberAsDouble()));
        }
    }
    for (const tinygltf::AnimationChannel& channel : animation.channels) {
        // Channels use the file's node numbers, which are translated to places in the flattened
        // tree. A node outside the chosen scene has no place, so animating it is an error.
        const auto place = tree.places.find(channel.target_node);
        if (place == tree.places.end()) throw Error("there is no node {}", channel.target_node);
        const tinygltf::AnimationSampler& sampler = Entry(animation.samplers, channel.sampler, "sampler");
        clip.tracks.push_back(ReadTrack(document, sampler, place->second, channel.target_path));
        // Times are sorted and never empty after `ReadTrack`, so the last is the latest. Tracks
        // ending at 0.8 and 1.2 raise the length to at least 1.2.
        clip.length = std::max(clip.length, clip.tracks.back().times.back());
    }
    return clip;
}

int IndexOrAppend(std::vector<std::string>& names, std::string_view name) {
    // Names keep the order of their first use, so numbers already given out stay valid: with
    // `toon` alone in the list, `glass` gets 1 and `toon` still 0.
    if (std::ranges::find(names, name) == names.end()) names.emplace_back(name);
    return static_cast<int>(std::ranges::find(names, name) - names.begin());
}

}  // namespace

Model::Model(const AssetFile& file) : Asset(file.path) {
    const tinygltf::Model document = Parse(file.bytes);
    NodeTree tree(document);

    std::vector<MeshPiece> pieces;
    for (std::size_t node = 0; node < tree.nodes.size(); ++node) {
        if (tree.meshes[node] < 0) continue;
        At("node", tree.nodes[node].path, [&] {
            for (const tinygltf::Primitive& primitive : Entry(document.meshes, tree.meshes[node], "mesh").primitives) {
                // The view points into `document`, which lives until the constructor ends, and
                // `IndexOrAppend` copies a name that it adds.
                const std::string_view material = primitive.material < 0
                                                      ? kDefaultMaterial
                                                      : Entry(document.materials, primitive.material, "material").name;
                pieces.push_back({ReadPrimitive(document, primitive), IndexOrAppend(materialNames_, material),
                                  static_cast<int>(node)});
            }
        });
    }
    mesh_ = std::make_shared<Mesh>(std::move(pieces));

    for (const tinygltf::Animation& animation : document.animations) {
        clips_.push_back(At("clip", animation.name, [&] { return ReadClip(document, animation, tree); }));
    }
    // Moved only now, because the mesh loop still reads paths from the tree. The order must stay
    // as it is, since pieces, tracks and parent links refer to nodes by position.
    nodes_ = std::move(tree.nodes);
}

const ModelClip* Model::FindClip(std::string_view name) const {
    // The first of several clips with the same name wins. The result points into `clips_`, so it
    // must not outlive the model.
    const auto found = std::ranges::find(clips_, name, &ModelClip::name);
    return found == clips_.end() ? nullptr : &*found;
}

const std::shared_ptr<Mesh>& Model::RestMesh() const {
    // Built on the first call and kept, so later calls return the same mesh.
    if (!restMesh_) {
        std::vector<Mat4> poses;
        for (const ModelNode& node : nodes_) {
            const Mat4 local = ComposeMatrix(node.position, node.rotation, node.scale);
            // The parent's pose is already in the list because parents come first. Without
            // rotation or scale, a child at x = 1 under a parent at x = 2 ends up at x = 3.
            poses.push_back(node.parent == ModelNode::kNoParent ? local : poses[node.parent] * local);
        }
        restMesh_ = mesh_->Frozen(poses);
    }
    return restMesh_;
}

}  // namespace engine

#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/assets/asset.h"
#include "engine/scene/object.h"

namespace engine {

/// A tree of objects to make copies of. Its components hold their fields and can be called, but get no hooks.
class Template : public Asset {
public:
    static constexpr std::string_view kExtensions[] = {".object.json"};

    explicit Template(const AssetFile& file);

    /// Named like its file, unless the file gives a name.
    Ref<Object> Root() const { return root_.get(); }
    /// Its users hold only weak references.
    bool IsPinned() const override { return true; }

private:
    std::unique_ptr<Object> root_;
};

/// The root of the template at a resource path; empty when there is none.
Ref<Object> LoadTemplate(std::string_view path);

/// The root of the template at a resource path. A missing template is an error.
Ref<Object> RequireTemplate(std::string_view path);

/// Loads a template and instantiates it. A missing template is an error.
Ref<Object> Spawn(std::string_view path, const Ref<Object>& parent = nullptr);

/// Builds the tree that a template or scene file describes, outside the scene.
std::unique_ptr<Object> BuildObjectTree(const AssetFile& file);

/// How the "model" property gets its nodes. The renderer provides it, so that the scene need not know about meshes.
struct ModelImporter {
    std::function<void(Object& root, const std::string& path)> import;
};

}  // namespace engine

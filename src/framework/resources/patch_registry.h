#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/core/ordered_map.h"

namespace engine {
class Package;
}

namespace torvi {

/// A registry names a kind of asset by its first extension without the dot: "png", "json", "object.json".
std::string TypeNameOf(const engine::AssetKind& type);

/// A patch package that the registry lists.
struct PackageEntry {
    /// The file's name.
    std::string PackageName() const { return name + "_" + std::to_string(version) + ".patch5"; }

    std::string name;
    std::int32_t version = 0;
    std::shared_ptr<engine::Package> assetBundle{};  ///< null until it is loaded
    bool m_bInLoading = false;
};

/// Where one asset of one type comes from.
struct Resource {
    std::string packageName;
    std::string type;
    /// In the app's own registry: the app carries this asset.
    bool local = false;
};

/// The assets that share one key, by type name.
class ResourceEntry {
public:
    void Add(const std::string& type, Resource resource) { m_dictResources.Set(type, std::move(resource)); }
    /// Both give null when there is no such row. No type stands for any, and gives the first row.
    const Resource* Get(const std::string& type) const { return m_dictResources.Find(type); }
    const Resource* Get(const engine::AssetKind* type) const;

private:
    engine::OrderedMap<std::string, Resource> m_dictResources;
};

/// The rows of a registry's text: {"packages": [[name, version]], "assets": [[key, type, package, local]]}.
struct PatchRegistry {
    enum class Origin { BuiltIn, Downloaded };

    struct AssetRow {
        std::string key;
        Resource resource;
    };

    /// A malformed text is an error. A package whose name could lead out of its folder is left out.
    static PatchRegistry Parse(std::string_view text, Origin origin);

    engine::OrderedMap<std::string, std::int32_t> versions;
    std::vector<AssetRow> assets;
};

}  // namespace torvi

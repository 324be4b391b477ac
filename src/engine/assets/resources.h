#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/shared.h"

namespace engine {

/// How one kind of asset is found and decoded.
struct AssetKind {
    /// Raises a `ContentError` that names the file when the bytes are broken.
    std::shared_ptr<Asset> Decode(const AssetFile& file) const;

    std::span<const std::string_view> extensions;
    std::shared_ptr<Asset> (*construct)(const AssetFile&);
};

template <class T>
inline constexpr AssetKind kAssetKind{
    T::kExtensions, [](const AssetFile& file) -> std::shared_ptr<Asset> { return std::make_shared<T>(file); }};

/// Loads assets from the content folders and keeps them until they are released. A resource path is case-sensitive,
/// has no extension, takes '/' or '\' between its steps, and cannot leave the content folders.
class Resources {
public:
    /// A file in an earlier folder hides the same file in a later one.
    explicit Resources(std::vector<std::filesystem::path> folders);

    /// Null when there is no such asset; a `ContentError` when its file is broken.
    template <class T>
    std::shared_ptr<T> Load(std::string_view path) {
        return std::static_pointer_cast<T>(Load(path, kAssetKind<T>));
    }
    std::shared_ptr<Asset> Load(std::string_view path, const AssetKind& kind);
    /// The asset of whichever known kind has a file at that path.
    std::shared_ptr<Asset> LoadAny(std::string_view path);

    /// Makes a kind known to `LoadAny`.
    void AddKind(const AssetKind& kind) { kinds_.push_back(&kind); }
    std::span<const AssetKind* const> Kinds() const { return kinds_; }

    std::optional<AssetFile> Read(std::string_view path, std::string_view extension) const;
    /// The sorted resource paths of all files with that extension.
    std::vector<std::string> List(std::string_view extension) const;
    const std::filesystem::path& MainFolder() const { return folders_.back(); }

    /// Forgets an asset. Those who hold it may go on using it.
    void Release(const Asset& asset);
    /// Forgets every asset that nobody holds.
    void UnloadUnused();
    std::size_t LoadedCount() const { return loaded_.size(); }

private:
    using Key = std::pair<const AssetKind*, std::string>;

    std::vector<std::filesystem::path> folders_;
    std::vector<const AssetKind*> kinds_;
    std::map<Key, std::shared_ptr<Asset>> loaded_;
    std::set<Key> loading_;
};

template <class T>
std::shared_ptr<T> Load(std::string_view path) {
    return Shared<Resources>().Load<T>(path);
}

/// Why the asset at `path` was not found, when its file is there but could not be read: ", since the content file ...
/// cannot be read: <reason>"; empty otherwise.
std::string UnreadableCause(std::string_view path);

}  // namespace engine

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
#include "engine/core/error.h"
#include "engine/core/shared.h"

namespace engine {

/// How one kind of asset is found and decoded.
struct AssetKind {
    /// Raises a `ContentError` that names the file when the bytes are broken.
    std::shared_ptr<Asset> Decode(const AssetFile& file) const;

    std::span<const std::string_view> extensions;
    std::shared_ptr<Asset> (*construct)(const AssetFile&);
    /// For a kind that the game can do without, such as sounds: what takes the place of a broken file, which is then
    /// told of and left out. Null where a broken file is an error.
    std::shared_ptr<Asset> (*standIn)(const AssetFile&) = nullptr;
};

/// A kind names its stand-in by `static std::shared_ptr<Kind> StandIn(const AssetFile&)`.
template <class T>
constexpr auto StandInOf() -> std::shared_ptr<Asset> (*)(const AssetFile&) {
    if constexpr (requires(const AssetFile& file) { T::StandIn(file); }) {
        return [](const AssetFile& file) -> std::shared_ptr<Asset> { return T::StandIn(file); };
    } else {
        return nullptr;
    }
}

template <class T>
inline constexpr AssetKind kAssetKind{
    T::kExtensions, [](const AssetFile& file) -> std::shared_ptr<Asset> { return std::make_shared<T>(file); },
    StandInOf<T>()};

/// Loads assets from the content folders and keeps them until they are released. A resource path is case-sensitive,
/// has no extension, takes '/' or '\' between its steps, and cannot leave the content folders.
class Resources {
public:
    /// A file in an earlier folder hides the same file in a later one.
    explicit Resources(std::vector<std::filesystem::path> folders);

    /// Null when there is no such asset; a `ContentError` when its file is broken, or one that it needs. Each broken
    /// file has one fault, however often it is loaded and whatever needs it.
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

    /// The error of a file that its reader finds broken after it was loaded, such as a table whose rows do not fit,
    /// with a fault of its own.
    ContentError Refuse(std::string_view fileName, std::string_view reason);
    /// The fault behind the last `ContentError` that a load raised, or `Refuse` made: the broken file that stopped the
    /// latest thing that could not go on. A file that is left out is not one. Null while there is none.
    const std::shared_ptr<ContentFault>& LastFault() const { return lastFault_; }

private:
    using Key = std::pair<const AssetKind*, std::string>;

    /// The error of a file that failed to decode, with its fault: that of a file that it needs when a load of one
    /// failed meanwhile, otherwise that of its own file.
    ContentError Broken(const AssetFile& file, ContentError error, std::uint64_t thrownBefore);
    const std::shared_ptr<ContentFault>& FaultOf(const std::string& fileName);
    /// The error, as the last that a load raised.
    ContentError Thrown(ContentError error);

    std::vector<std::filesystem::path> folders_;
    std::vector<const AssetKind*> kinds_;
    std::map<Key, std::shared_ptr<Asset>> loaded_;
    std::set<Key> loading_;
    std::map<std::string, std::shared_ptr<ContentFault>> faults_;
    /// Of the last `ContentError` that a load raised, and how many it has raised.
    std::shared_ptr<ContentFault> lastFault_;
    std::uint64_t faultsThrown_ = 0;
};

template <class T>
std::shared_ptr<T> Load(std::string_view path) {
    return Shared<Resources>().Load<T>(path);
}

/// The most bytes that a content file may hold, by its name's ending: ample room above the largest file of its kind in
/// the game's own content, and a bound on what a broken or planted file can cost.
std::uint64_t MostBytesOf(std::string_view fileName);

/// Why the asset at `path` was not found, when its file is there but could not be read: ", since the content file ...
/// cannot be read: <reason>"; empty otherwise.
std::string UnreadableCause(std::string_view path);

}  // namespace engine

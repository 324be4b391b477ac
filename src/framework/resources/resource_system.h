#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/scene/object.h"
#include "framework/resources/patch_registry.h"

namespace torvi {

/// Loads assets by resource path, from the app itself or from the patch package that the registry names for them.
/// The registry is empty until `SetUpdateUrl` and `Check` have run; packages are then fetched on first use.
class ResourceSystem : public engine::Component {
public:
    /// Receives null when there is no such asset.
    using OnResourceLoad = engine::Callback<std::shared_ptr<engine::Asset>>;

    enum class Status { UnChecked, OutofDate, UptoDate, Failure };

    static constexpr std::string_view Platform = "android";
    static std::string RegistryName();
    /// Where packages come from in the editor.
    static std::string LocalPackageUrl();

    static engine::Ref<ResourceSystem> Instance();

    /// For what is packed with the app, the callback runs before these return. What comes from a package arrives
    /// later, a picture after a default image; of several such loads with an equal callback only the newest delivers.
    static void Load(std::string_view path, OnResourceLoad callback);
    static void Load(std::string_view path, std::string_view defaultImage, OnResourceLoad callback);
    static void Load(std::string_view path, const engine::AssetKind& type, OnResourceLoad callback);
    /// Unloads every package. They stay listed, and come from the cache when they are next used.
    static void Release();

    /// No type stands for any.
    static std::shared_ptr<engine::Asset> LoadLocal(std::string_view path, const engine::AssetKind* type);
    static std::shared_ptr<engine::Asset> DefaultImg(std::string_view name);

    void SetUpdateUrl(std::string_view url);
    /// Fetches the registry of the client's data version. Whatever the outcome, it calls back in the frame after.
    void Check(engine::Callback<> callback);
    /// Rebuilds the tables. A malformed text is an error that leaves them as they were.
    void ParseRegistry(std::string_view text);
    /// Downloads one package up front. The last of them ends the check.
    engine::Task Refresh(std::shared_ptr<PackageEntry> package);

    Status status() const { return m_eStatus; }
    /// Of the up-front download, from 0 to 1.
    float Progress() const;

    /// Delivers the asset, unless a newer load of that source has replaced this one.
    void SafeCall(const OnResourceLoad& callback, const OnResourceLoad& source, std::uint32_t callIndex,
                  std::shared_ptr<engine::Asset> asset);

private:
    static constexpr std::int32_t kPackageCacheVersion = 1;  // a new version has a new file name

    struct PendingLoad {
        OnResourceLoad source;
        std::uint32_t callIndex;
    };

    engine::Task LoadTask(std::string path, const engine::AssetKind* type, std::string defaultImage,
                          OnResourceLoad callback);
    /// Null when the asset is to come from the app.
    const Resource* FindRow(const std::string& path, const engine::AssetKind* type) const;
    std::uint32_t TakeCallIndex(const OnResourceLoad& source);
    engine::Task Download(std::shared_ptr<PackageEntry> package);

    engine::Task CheckTask();
    bool TakeRegistry(engine::Package& package, const std::string& url);
    void FinishCheck(Status status);

    Status m_eStatus = Status::UnChecked;
    engine::Callback<> m_pfunCallback;
    std::unordered_map<std::string, ResourceEntry> m_dictAssets;
    engine::OrderedMap<std::string, std::shared_ptr<PackageEntry>> m_dictPackages;
    std::vector<PendingLoad> m_dictSources;
    /// Indices are never given twice, or an old load could pass for the newest of its source.
    std::uint32_t nextCallIndex_ = 0;
    std::string m_strPackageUrl;
    std::size_t m_nCounter = 0;
};

}  // namespace torvi

/*
 * Finds out for each load whether the asset comes from the app or from a patch package, and
 * delivers it through a callback. `FindRow` decides: without a row the callback runs at once,
 * otherwise `LoadTask` waits for the package, which the first load to need it downloads.
 * `TakeCallIndex` and `SafeCall` share the list of pending loads, through which a newer load with
 * an equal callback silences an older one. If the package cannot be had, the app's own copy is
 * tried.
 */
#include "framework/resources/resource_system.h"

#include "engine/assets/package.h"
#include "engine/core/files.h"
#include "engine/net/package_cache.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "framework/game_client.h"
#include "framework/helpers/singleton.h"

namespace torvi {
namespace {

// The registry and the packages name assets by this longer key; the app's own resources are asked
// for by the bare path.
std::string KeyOf(const std::string& path) {
    return "Assets/Resources/" + path;
}

// The registry gives the type as text, so the kind is found by comparing names. A type that no
// kind bears gives null.
std::shared_ptr<engine::Asset> ReadAsset(engine::Package& package, const std::string& path,
                                         const std::string& typeName) {
    for (const engine::AssetKind* kind : engine::Shared<engine::Resources>().Kinds()) {
        if (TypeNameOf(*kind) == typeName) return package.Load(KeyOf(path), *kind);
    }
    return nullptr;
}

}  // namespace

engine::Ref<ResourceSystem> ResourceSystem::Instance() {
    return SceneSingleton<ResourceSystem>("ResourceSystem");
}

void ResourceSystem::Load(std::string_view path, OnResourceLoad callback) {
    Load(path, "", std::move(callback));
}

void ResourceSystem::Load(std::string_view path, std::string_view defaultImage, OnResourceLoad callback) {
    ResourceSystem& system = *Instance();
    // The texts are copied, since the caller's views may be gone when the task resumes after a
    // wait.
    system.Run(system.LoadTask(std::string(path), nullptr, std::string(defaultImage), std::move(callback)));
}

void ResourceSystem::Load(std::string_view path, const engine::AssetKind& type, OnResourceLoad callback) {
    ResourceSystem& system = *Instance();
    // The task holds just a pointer to the kind across frames, so `type` must outlive the load.
    system.Run(system.LoadTask(std::string(path), &type, "", std::move(callback)));
}

void ResourceSystem::Release() {
    // Gives up the entry's share of the package. A load that has already taken its own share can
    // still finish reading.
    for (const auto& [name, package] : Instance()->m_dictPackages) package->assetBundle = nullptr;
}

std::shared_ptr<engine::Asset> ResourceSystem::LoadLocal(std::string_view path, const engine::AssetKind* type) {
    engine::Resources& resources = engine::Shared<engine::Resources>();
    return type ? resources.Load(path, *type) : resources.LoadAny(path);
}

std::shared_ptr<engine::Asset> ResourceSystem::DefaultImg(std::string_view name) {
    return engine::Load<engine::Texture>(fmt::format("Imgs/Defaults/{}", name.empty() ? "img_maxCard_default" : name));
}

engine::Task ResourceSystem::LoadTask(std::string path, const engine::AssetKind* type, std::string defaultImage,
                                      OnResourceLoad callback) {
    if (!callback) co_return;
    const Resource* row = FindRow(path, type);
    if (!row) {
        callback(LoadLocal(path, type));
        co_return;
    }

    // Copied, since a new registry may replace the tables while this waits.
    const std::string typeName = row->type;
    const std::shared_ptr<PackageEntry> package = m_dictPackages.At(row->packageName);
    // Goes by the row's type, so a load that named no type gets its default image too. It arrives
    // before the first wait.
    if (typeName == TypeNameOf(engine::kAssetKind<engine::Texture>)) callback(DefaultImg(defaultImage));
    const std::uint32_t callIndex = TakeCallIndex(callback);

    // Of two loads that need the same package, the first downloads it and the second polls each
    // frame until the flag falls. After a failure both go on without a package, and a later load
    // tries the download again.
    if (!package->assetBundle && !package->m_bInLoading) co_await Download(package);
    while (!package->assetBundle && package->m_bInLoading) co_await engine::NextFrame();
    // A share of its own, so that `Release` during the next wait cannot unload the package before
    // it is read.
    const std::shared_ptr<engine::Package> bundle = package->assetBundle;
    // Even a package that is already loaded delivers a frame later, so callers see the same order
    // each time.
    if (bundle) co_await engine::NextFrame();

    std::shared_ptr<engine::Asset> asset;
    // An error while reading leaves `asset` null, and the callback still hears of the outcome.
    Guarded([&] { asset = bundle ? ReadAsset(*bundle, path, typeName) : LoadLocal(path, type); });
    SafeCall(callback, callback, callIndex, std::move(asset));
}

const Resource* ResourceSystem::FindRow(const std::string& path, const engine::AssetKind* type) const {
    const auto entry = m_dictAssets.find(KeyOf(path));
    // An unlisted key, a path that could lead out of its folder, or an editor run without patches
    // all mean the app's own resources.
    if (entry == m_dictAssets.end() || !engine::SafeRelativePath(path) || GameClient::Instance()->EditorAndNoPatch())
        return nullptr;

    const Resource* row = entry->second.Get(type);
    if (!row) {
        // The key is listed, but not with this type. The null row then sends the load to the app.
        engine::LogError("Asset {} type of {} type doesn't exist in registry!", path, TypeNameOf(*type));
    } else if (!m_dictPackages.Contains(row->packageName)) {
        // `LoadTask` looks the package up with `At` and no further check, so a row whose package
        // is not listed must not be returned.
        engine::LogError("Asset {} in package {} package not found!", path, row->packageName);
        return nullptr;
    }
    return row;
}

engine::Task ResourceSystem::Download(std::shared_ptr<PackageEntry> package) {
    const std::string url = m_strPackageUrl + package->PackageName();
    // Asked before the fetch, which may itself fill the cache. It decides just whether the
    // download is logged.
    const bool cached = engine::PackageCache::IsCached(url, kPackageCacheVersion);
    engine::PackageCache::Result result;
    package->m_bInLoading = true;
    // The flag is up for the whole wait, so loads that start meanwhile wait for this download
    // instead of starting another.
    co_await engine::PackageCache::Fetch(url, kPackageCacheVersion, &result);
    package->m_bInLoading = false;

    if (result.package) {
        if (!cached) engine::LogInfo("Downloading {} succeed", url);
        package->assetBundle = result.package;
    } else {
        engine::LogError("Error: downloading {} failed with \"{}\"", url, result.error);
    }
}

std::uint32_t ResourceSystem::TakeCallIndex(const OnResourceLoad& source) {
    // Drops the older load of an equal callback: if index 4 is pending and the callback is used
    // again as 5, the arrival of 4 finds no entry in `SafeCall` and is discarded.
    std::erase_if(m_dictSources, [&source](const PendingLoad& load) { return load.source == source; });
    m_dictSources.push_back({source, nextCallIndex_});
    return nextCallIndex_++;
}

void ResourceSystem::SafeCall(const OnResourceLoad& callback, const OnResourceLoad& source, std::uint32_t callIndex,
                              std::shared_ptr<engine::Asset> asset) {
    const auto isThisLoad = [&](const PendingLoad& load) {
        return load.callIndex == callIndex && load.source == source;
    };
    // The entry goes before the callback runs, so each load delivers at most once and the callback
    // can start a new load with itself as the source.
    if (std::erase_if(m_dictSources, isThisLoad) == 0) return;
    Guarded([&] {
        try {
            callback(std::move(asset));
        } catch (const engine::DestroyedError&) {
            // A window may well be closed before its picture arrives.
        }
    });
}

}  // namespace torvi

/*
 * Fetches the registry that lists resource packages and their assets, works out what the app does
 * not already carry, and downloads the packages. Check starts CheckTask, which gets the registry
 * as a small package of its own and lets TakeRegistry rebuild the package and asset tables from
 * its text. Unless upgrading is dynamic, one Refresh then runs for each package; they run side by
 * side and share a counter, and the last one ends the check. The outcome goes through FinishCheck,
 * which stores the status and queues the callback.
 */
#include "engine/assets/package.h"
#include "engine/core/text.h"
#include "engine/net/package_cache.h"
#include "engine/platform/environment.h"
#include "engine/scene/scene.h"
#include "framework/game_client.h"
#include "framework/resources/resource_system.h"

namespace torvi {
namespace {

constexpr std::string_view kRegistryAsset = "registry";

// The result ends in a slash, so names can be appended directly: "a\b" gives "a/b/", and an empty
// address gives "/".
std::string AsFolder(std::string_view address) {
    const std::string folder = engine::ReplaceAll(address, "\\", "/");
    return folder.ends_with('/') ? folder : folder + '/';
}

// Asked for the registry and for the packages alike, so both come from the same side as long as
// the flag does not change between. Outside the editor the flag is not read.
bool UsesLocalPackages() {
    return engine::Shared<engine::Environment>().inEditor && GameClient::Instance()->m_bEditorLoadLocalPackages;
}

/// The folder that holds the content folder.
std::string ProjectUrl() {
    // The ".." is resolved in the text alone: a content folder /work/app/Assets gives /work/app/.
    const std::filesystem::path content = std::filesystem::absolute(engine::Shared<engine::Resources>().MainFolder());
    return AsFolder("file://" + (content / "..").lexically_normal().generic_string());
}

std::string RegistryUrl() {
    const std::string folder = UsesLocalPackages() ? ProjectUrl() + "Build/Registries/"
                                                   : AsFolder(GameClient::Instance()->GameServerHost) + "public/wp8/";
    return folder + ResourceSystem::RegistryName();
}

/// What the app itself carries, as its own registry tells.
class BuiltInAssets {
public:
    BuiltInAssets() {
        // Without a registry in the app both tables stay empty, so IsCurrent is false for every
        // row and no listed asset is left out.
        const std::shared_ptr<engine::TextAsset> text = engine::Load<engine::TextAsset>(kRegistryAsset);
        if (!text) return;
        engine::Shared<engine::Resources>().Release(*text);
        PatchRegistry registry = PatchRegistry::Parse(text->Text(), PatchRegistry::Origin::BuiltIn);
        versions_ = std::move(registry.versions);
        for (const auto& [key, resource] : registry.assets) assets_[key].Add(resource.type, resource);
    }

    /// Whether the app's copy is as new as the one in that version of the row's package.
    bool IsCurrent(const PatchRegistry::AssetRow& row, std::int32_t listedVersion) const {
        const auto entry = assets_.find(row.key);
        const Resource* own = entry == assets_.end() ? nullptr : entry->second.Get(row.resource.type);
        const std::int32_t* version = versions_.Find(row.resource.packageName);
        // Key and type must both match, and the version compared is that of the app's package of
        // the same name. With version 7 built in, a listed 7 is current and a listed 8 is not.
        return own && own->local && version && *version >= listedVersion;
    }

private:
    engine::OrderedMap<std::string, std::int32_t> versions_;
    std::unordered_map<std::string, ResourceEntry> assets_;
};

}  // namespace

std::string ResourceSystem::RegistryName() {
    return fmt::format("registry_{}.patch5", Platform);
}

std::string ResourceSystem::LocalPackageUrl() {
    return fmt::format("{}Build/Patches/{}/", ProjectUrl(), Platform);
}

// Needed before a check that downloads packages, since Refresh puts the package name straight
// after this address. With local packages the argument is ignored.
void ResourceSystem::SetUpdateUrl(std::string_view url) {
    m_strPackageUrl = UsesLocalPackages() ? LocalPackageUrl() : fmt::format("{}{}/", AsFolder(url), Platform);
}

float ResourceSystem::Progress() const {
    // An empty table would divide 0 by 0. Failed downloads count as well, so 3 finished of 4 gives
    // 0.75 whatever their outcome.
    return m_dictPackages.IsEmpty() ? 0 : static_cast<float>(m_nCounter) / static_cast<float>(m_dictPackages.Size());
}

void ResourceSystem::Check(engine::Callback<> callback) {
    // Stored before the task starts, because the task can reach FinishCheck without waiting once,
    // as it does when patching is off.
    m_pfunCallback = std::move(callback);
    GameClient::Instance()->Run(CheckTask());
}

engine::Task ResourceSystem::CheckTask() {
    const engine::Ref<GameClient> client = GameClient::Instance();
    if (client->EditorAndNoPatch()) {
        engine::LogWarning("Set to not upgrading");
        co_return FinishCheck(Status::UptoDate);
    }

    const engine::Ref<ResourceSystem> self = this;
    const std::string url = RegistryUrl();
    // Asked before the fetch, which may itself fill the cache. The answer only picks the log line
    // below.
    const bool cached = engine::PackageCache::IsCached(url, client->HttpVersion);
    engine::PackageCache::Result result;
    co_await engine::PackageCache::Fetch(url, client->HttpVersion, &result);
    if (!self) co_return;  // the root object hosts this task

    if (!result.package) {
        engine::LogError("Error: Download {} Failed {}", url, result.error);
        co_return FinishCheck(Status::Failure);
    }
    if (cached) {
        engine::LogInfo("Load {} from cache...", RegistryName());
    } else {
        engine::LogInfo("Download {} succeed.", url);
    }
    if (!TakeRegistry(*result.package, url)) {
        // Left in the cache, it would fail every check until the next data version.
        engine::PackageCache::Forget(url);
        co_return FinishCheck(Status::Failure);
    }

    // With dynamic upgrading the check ends once the tables are filled, and no package is fetched
    // here.
    if (!client->DynamicUpgrading()) {
        engine::LogInfo("Begin update from {}", m_strPackageUrl);
        m_nCounter = 0;
        for (const std::shared_ptr<PackageEntry>& package : m_dictPackages.Values()) Run(Refresh(package));
        // The last Refresh ends the check. With no packages there is none to do so, and control
        // falls through to the call below.
        if (!m_dictPackages.IsEmpty()) co_return;
    }
    FinishCheck(Status::UptoDate);
}

bool ResourceSystem::TakeRegistry(engine::Package& package, const std::string& url) {
    try {
        const std::shared_ptr<engine::Asset> text = package.Load(kRegistryAsset, engine::kAssetKind<engine::TextAsset>);
        // Thrown so that a missing text takes the same way out as any other engine::Error raised
        // while reading the registry: logged, and reported as false.
        if (!text) throw engine::Error("registry.txt doesn't exist");
        ParseRegistry(static_cast<const engine::TextAsset&>(*text).Text());
    } catch (const engine::Error& error) {
        engine::LogError("Error: Loading {} Failed {}", url, error.what());
        return false;
    }
    engine::LogInfo("Load {} success, {} asset entries found, {} packages needed", RegistryName(), m_dictAssets.size(),
                    m_dictPackages.Size());
    return true;
}

void ResourceSystem::FinishCheck(Status status) {
    // Set before the callback is queued, so that the callback finds the new status.
    m_eStatus = status;
    GameClient::Instance()->NextTick(m_pfunCallback);
}

void ResourceSystem::ParseRegistry(std::string_view text) {
    const BuiltInAssets builtIn;
    // Parsed before the tables are touched: should this throw, the old tables are still whole.
    const PatchRegistry registry = PatchRegistry::Parse(text, PatchRegistry::Origin::Downloaded);

    // What is not taken over from the old table is unloaded with it.
    const auto oldPackages = std::exchange(m_dictPackages, {});
    for (const auto& [name, version] : registry.versions) {
        const std::shared_ptr<PackageEntry> old = oldPackages.ValueOr(name);
        // An entry of unchanged version is carried over with the bundle it holds. When version 4
        // becomes 5, a new entry without a bundle takes its place.
        m_dictPackages.Add(
            name, old && old->version == version ? old : std::make_shared<PackageEntry>(PackageEntry{name, version}));
    }

    m_dictAssets.clear();
    for (const PatchRegistry::AssetRow& row : registry.assets) {
        const std::int32_t* version = registry.versions.Find(row.resource.packageName);
        // A row whose package has no version in the registry is logged and skipped; the rows after
        // it are still taken.
        if (!version) {
            engine::LogError("Asset {} in package {} package not found!", row.key, row.resource.packageName);
        } else if (!builtIn.IsCurrent(row, *version)) {
            m_dictAssets[row.key].Add(row.resource.type, row.resource);
        }
    }
}

// The entry is taken by value, so the coroutine shares ownership while it waits, even if a new
// registry drops the entry from the table.
engine::Task ResourceSystem::Refresh(std::shared_ptr<PackageEntry> package) {
    const std::string url = m_strPackageUrl + package->PackageName();
    engine::PackageCache::Result result;
    co_await engine::PackageCache::Fetch(url, kPackageCacheVersion, &result);

    if (result.package) {
        engine::LogInfo("Downloading {} succeed", package->PackageName());
        package->assetBundle = result.package;
    } else {
        m_eStatus = Status::Failure;
        engine::LogError("Error: downloading {} failed with \"{}\"", package->PackageName(), result.error);
    }
    // A failed package counts too, otherwise the check would never end. With three packages it is
    // the third to finish that gets here, whatever its place in the table.
    if (++m_nCounter == m_dictPackages.Size()) FinishCheck(m_eStatus == Status::Failure ? m_eStatus : Status::UptoDate);
}

}  // namespace torvi

/*
 * Fetches packages and keeps them on disk, in one folder per address with the version as the file
 * name. `Fetch` tries the cached file first, forgets it if it does not open, and then goes to the
 * local file or the network. Reading, unpacking and storing happen on another thread, whose
 * exceptions `InBackground` turns into the error of the result.
 */
#include "engine/net/package_cache.h"

#include <future>

#include "engine/assets/package.h"
#include "engine/core/digest.h"
#include "engine/core/error.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/net/address.h"
#include "engine/net/http.h"
#include "engine/platform/environment.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

using Work = std::function<std::shared_ptr<Package>()>;

fs::path CacheFolder() {
    return Shared<Environment>().dataFolder / "packages";
}

/// Named by a digest, so that no address can choose where it is stored.
fs::path FolderOf(std::string_view url) {
    Md5 digest;
    digest.Feed(url);
    return CacheFolder() / ToHex(digest.Finish());
}

fs::path FileOf(std::string_view url, std::int32_t version) {
    return FolderOf(url) / fmt::format("{}.zip", version);
}

void Remove(const fs::path& path) {
    std::error_code ignored;
    fs::remove_all(path, ignored);
}

std::string ReadPackageFile(const fs::path& file) {
    std::error_code unreadable;
    std::optional<std::string> bytes = ReadFile(file, unreadable, {.most = Package::kSizeLimit});
    if (!bytes) throw Error("{} cannot be read: {}", file.string(), DescribeFileError(unreadable));
    return std::move(*bytes);
}

std::shared_ptr<Package> OpenAndKeep(std::string_view bytes, const fs::path& cacheFile) {
    auto package = std::make_shared<Package>(bytes);
    try {
        // The package has been unpacked by now, so bad bytes throw before the cache is touched.
        // Removing the whole folder drops the other versions: storing 4.zip deletes 3.zip.
        Remove(cacheFile.parent_path());
        WriteFile(cacheFile, bytes);
    } catch (const Error& error) {
        LogWarning("a package stays uncached: {}", error.what());
    }
    return package;
}

/// Reading and unpacking take longer than a frame, so another thread does them.
Task InBackground(Work work, PackageCache::Result* result) {
    // The worker gets no access to `result`. A future from `std::async` waits in its destructor,
    // so dropping this task early blocks until the work is done.
    std::future<std::shared_ptr<Package>> outcome = std::async(std::launch::async, std::move(work));
    do {
        co_await NextFrame();
    } while (outcome.wait_for(std::chrono::seconds(0)) != std::future_status::ready);
    try {
        *result = {outcome.get(), {}};
    } catch (const std::exception& error) {
        *result = {nullptr, error.what()};
    }
}

Task OpenCached(const fs::path& cacheFile, PackageCache::Result* result) {
    // The path is copied, since the reference may be gone while the thread still runs.
    return InBackground([cacheFile] { return std::make_shared<Package>(ReadPackageFile(cacheFile)); }, result);
}

Task OpenLocal(std::string_view url, const fs::path& cacheFile, PackageCache::Result* result) {
    const fs::path file = url.substr(std::string_view("file://").size());
    return InBackground([file, cacheFile] { return OpenAndKeep(ReadPackageFile(file), cacheFile); }, result);
}

Task OpenDownloaded(std::shared_ptr<const HttpTransfer> transfer, const fs::path& cacheFile,
                    PackageCache::Result* result) {
    // Holding the transfer keeps the body alive, which is passed on as a view.
    return InBackground([transfer, cacheFile] { return OpenAndKeep(transfer->body, cacheFile); }, result);
}

}  // namespace

bool PackageCache::IsCached(std::string_view url, std::int32_t version) {
    std::error_code absent;
    return fs::is_regular_file(FileOf(url, version), absent);
}

Task PackageCache::Fetch(std::string url, std::int32_t version, Result* result) {
    const fs::path cacheFile = FileOf(url, version);
    if (IsCached(url, version)) {
        co_await OpenCached(cacheFile, result);
        if (result->package) co_return;
        // The cached file did not open, so it goes, and the fetch below replaces the error left in
        // `result`.
        Forget(url);
    }

    if (HasScheme(url, "file")) {
        co_await OpenLocal(url, cacheFile, result);
        co_return;
    }
    const std::shared_ptr<const HttpTransfer> transfer = StartHttp({.url = url, .replyLimit = Package::kSizeLimit});
    co_await Completion(transfer);
    if (transfer->Failed()) {
        *result = {nullptr, transfer->error};
    } else {
        co_await OpenDownloaded(transfer, cacheFile, result);
    }
}

void PackageCache::Forget(std::string_view url) {
    Remove(FolderOf(url));
}

void PackageCache::Clear() {
    Remove(CacheFolder());
}

}  // namespace engine

#include "engine/assets/resources.h"

#include <map>
#include <mutex>
#include <utility>

#include "engine/core/error.h"
#include "engine/core/files.h"
#include "engine/core/log.h"

namespace engine {
namespace {

/// The content files that are there but cannot be read, by the path of their asset, with their file and its reason.
std::mutex unreadableMutex;
// Entries are never removed, and the first unreadable file of a path is the one kept. The
// transparent comparison lets `UnreadableCause` search by a `string_view`.
std::map<std::string, std::pair<std::filesystem::path, std::string>, std::less<>> unreadableFiles;

/// A content file that is there but cannot be read, as one that its user may not read, is told of with its reason,
/// once in the process, before it is taken for a missing one.
void TellUnreadable(const std::string& path, const std::filesystem::path& file, const std::error_code& error) {
    // Plain absence is normal, since `Read` tries one folder after another.
    if (error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory) return;
    std::string reason = DescribeFileError(error);
    // One lock spans the check, the log line and the insertion, so two threads cannot both report
    // the same path.
    const std::lock_guard lock(unreadableMutex);
    if (unreadableFiles.contains(path)) return;
    LogError("cannot read the content file {}: {}", file.string(), reason);
    unreadableFiles.emplace(path, std::pair(file, std::move(reason)));
}

/// What a content file that is too much for the memory left is told as, in place of a bare `std::bad_alloc`.
ContentError OutOfMemory(std::string_view fileName) {
    return ContentError("{}: there is not enough memory to read it", fileName);
}

constexpr std::uint64_t kMebibyte = 1 << 20;

/// Every other file is a JSON or text document.
constexpr std::uint64_t kMostDocumentBytes = 4 * kMebibyte;

// Endings are compared case-sensitively: "a.wav" may hold 64 MiB, but "a.WAV" falls through to the
// 4 MiB of a document.
constexpr std::pair<std::string_view, std::uint64_t> kMostBytesByEnding[] = {
    {".wav", 64 * kMebibyte},
    {".png", 32 * kMebibyte},
    {".glb", 32 * kMebibyte},
};

bool IsUnreadable(const std::string& path) {
    const std::lock_guard lock(unreadableMutex);
    return unreadableFiles.contains(path);
}

}  // namespace

std::uint64_t MostBytesOf(std::string_view fileName) {
    for (const auto& [ending, most] : kMostBytesByEnding) {
        if (fileName.ends_with(ending)) return most;
    }
    return kMostDocumentBytes;
}

// Only the text of the caught error is carried into the new one. `Resources::Load` attaches the
// fault afterwards, through `Broken`.
std::shared_ptr<Asset> AssetKind::Decode(const AssetFile& file) const {
    try {
        return construct(file);
    } catch (const Error& error) {
        throw ContentError("{}: {}", file.fileName, error.what());
    }
}

std::string UnreadableCause(std::string_view path) {
    const std::lock_guard lock(unreadableMutex);
    const auto found = unreadableFiles.find(path);
    if (found == unreadableFiles.end()) return "";
    const auto& [file, reason] = found->second;
    return fmt::format(", since the content file {} cannot be read: {}", file.string(), reason);
}

// Text assets are registered first, so `LoadAny` tries them before the kinds added later.
Resources::Resources(std::vector<std::filesystem::path> folders) : folders_(std::move(folders)) {
    AddKind(kAssetKind<TextAsset>);
}

std::shared_ptr<Asset> Resources::Load(std::string_view path, const AssetKind& kind) {
    std::optional<std::string> safePath = SafeRelativePath(path);
    if (!safePath) return nullptr;
    // The key uses the path as `SafeRelativePath` returns it, and the kind's address, so one path
    // can be cached once for each kind.
    const Key key{&kind, std::move(*safePath)};
    if (const auto found = loaded_.find(key); found != loaded_.end()) return found->second;

    for (const std::string_view extension : kind.extensions) {
        const std::optional<AssetFile> file = Read(path, extension);
        if (!file) continue;
        // A key is in `loading_` only while its file is being decoded. If a needs b and b needs a,
        // the second load of a ends here instead of recursing without end.
        if (!loading_.insert(key).second) throw ContentError("{} refers to itself", file->fileName);
        // Compared in `Broken` to tell whether a nested load raised an error during this decode.
        const std::uint64_t thrownBefore = faultsThrown_;
        std::optional<ContentError> failure;
        try {
            std::shared_ptr<Asset> asset = kind.Decode(*file);
            loading_.erase(key);
            return loaded_[key] = std::move(asset);
        } catch (const std::bad_alloc&) {
            failure = OutOfMemory(file->fileName);
        } catch (const ContentError& error) {
            failure = error;
        } catch (...) {
            // Other exceptions pass through unchanged, but the mark must go first, or the next
            // load of this key would claim that it refers to itself.
            loading_.erase(key);
            throw;
        }
        loading_.erase(key);
        ContentError error = Broken(*file, std::move(*failure), thrownBefore);
        // Nothing is cached when this throws, so a later load tries the file again.
        if (!kind.standIn) throw Thrown(std::move(error));
        if (!std::exchange(error.fault->told, true)) LogError("{}, so it is left out", error.what());
        return loaded_[key] = kind.standIn(*file);
    }
    // One that is there but cannot be read is left out in the same way; it has been told of.
    if (kind.standIn && IsUnreadable(key.second)) return loaded_[key] = kind.standIn({key.second, {}, {}});
    // A miss is not cached, so each later call looks in the folders again.
    return nullptr;
}

ContentError Resources::Broken(const AssetFile& file, ContentError error, std::uint64_t thrownBefore) {
    // With a count of 4 before the decode and 5 now, a needed file failed meanwhile and its fault
    // is taken over; with 4 and 4 the fault is this file's own.
    error.fault = faultsThrown_ != thrownBefore && lastFault_ ? lastFault_ : FaultOf(file.fileName);
    return error;
}

const std::shared_ptr<ContentFault>& Resources::FaultOf(const std::string& fileName) {
    // The map holds one fault for each file name, so repeated failures share the same object and
    // its state.
    std::shared_ptr<ContentFault>& fault = faults_[fileName];
    if (!fault) fault = std::make_shared<ContentFault>(ContentFault{fileName});
    return fault;
}

ContentError Resources::Refuse(std::string_view fileName, std::string_view reason) {
    ContentError error("{}", reason);
    error.fault = FaultOf(std::string(fileName));
    // Counted like a raised error, so an asset whose decoding meets this refusal and fails takes
    // over this fault.
    return Thrown(std::move(error));
}

ContentError Resources::Thrown(ContentError error) {
    // The same fault can be raised twice in a row, which `lastFault_` alone would not show; the
    // count does.
    ++faultsThrown_;
    lastFault_ = error.fault;
    return error;
}

std::shared_ptr<Asset> Resources::LoadAny(std::string_view path) {
    for (const AssetKind* kind : kinds_) {
        if (std::shared_ptr<Asset> asset = Load(path, *kind)) return asset;
    }
    return nullptr;
}

std::optional<AssetFile> Resources::Read(std::string_view path, std::string_view extension) const {
    const std::optional<std::string> safePath = SafeRelativePath(path);
    if (!safePath) return std::nullopt;
    const std::string fileName = *safePath + std::string(extension);
    for (const std::filesystem::path& folder : folders_) {
        std::error_code unreadable;
        std::optional<std::string> bytes;
        try {
            bytes = ReadFile(folder / fileName, unreadable, {.most = MostBytesOf(fileName)});
        } catch (const std::bad_alloc&) {
            throw OutOfMemory(fileName);
        }
        if (bytes) return AssetFile{*safePath, fileName, std::move(*bytes)};
        // The search goes on after an unreadable file, so a readable one in a later folder is
        // still used.
        TellUnreadable(*safePath, folder / fileName, unreadable);
    }
    return std::nullopt;
}

std::vector<std::string> Resources::List(std::string_view extension) const {
    // The set sorts the paths and merges a file that several folders hold.
    std::set<std::string> paths;
    for (const std::filesystem::path& folder : folders_) {
        std::error_code missingFolder;
        // With the error code, a folder that cannot be opened gives an empty range instead of an
        // exception.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, missingFolder)) {
            const std::string name = entry.path().lexically_relative(folder).generic_string();
            // For ".json", "ui/menu.json" becomes "ui/menu", which can be passed to `Load`.
            if (name.ends_with(extension)) paths.insert(name.substr(0, name.size() - extension.size()));
        }
    }
    return {paths.begin(), paths.end()};
}

void Resources::Release(const Asset& asset) {
    if (asset.IsPinned()) return;
    // Compares addresses only, since the erasure may destroy the asset.
    std::erase_if(loaded_, [address = &asset](const auto& entry) { return entry.second.get() == address; });
}

void Resources::UnloadUnused() {
    // A count of 1 means that only the cache holds it. If a holds b, erasing a lets b's count fall
    // to 1, so passes repeat until one erases nothing.
    const auto unused = [](const auto& entry) { return entry.second.use_count() == 1 && !entry.second->IsPinned(); };
    // An asset may be the last holder of another.
    while (std::erase_if(loaded_, unused) > 0) {
    }
}

}  // namespace engine

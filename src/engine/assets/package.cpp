/*
 * Unpacks a whole zip archive into memory at construction, then decodes assets from those bytes on
 * demand. The constructor keeps each entry's bytes under its name, and the archive is closed again
 * when it returns. `Load` works from the kept bytes alone and remembers what it decoded by kind
 * and key.
 */
#include "engine/assets/package.h"

#include <zip.h>

#include "engine/core/error.h"
#include "engine/core/text.h"

namespace engine {
namespace {

using Archive = std::unique_ptr<zip_t, void (*)(zip_t*)>;

Archive OpenArchive(std::string_view bytes) {
    // The source does not copy the bytes, so they must outlive the archive.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr);
    Archive archive(source && !bytes.empty() ? zip_open_from_source(source, ZIP_RDONLY, nullptr) : nullptr,
                    zip_discard);
    if (!archive) {
        // An opened archive owns its source. After a failed open, or for empty input, the source
        // is still held here and must be freed.
        zip_source_free(source);
        throw Error("it is not a package");
    }
    return archive;
}

/// Reads to the file's true end, which is where the library compares the checksum.
std::string Unpack(zip_t* archive, const zip_stat_t& entry) {
    const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(zip_fopen_index(archive, entry.index, 0), zip_fclose);
    std::string bytes(static_cast<std::size_t>(entry.size), '\0');
    char beyond = 0;
    // An entry stated as 10 bytes must yield 10, then 0 for the extra read; a longer entry or a
    // read error fails.
    if (!file || zip_fread(file.get(), bytes.data(), bytes.size()) != std::ssize(bytes) ||
        zip_fread(file.get(), &beyond, 1) != 0) {
        throw Error("its file {} is broken", Excerpt(entry.name));
    }
    return bytes;
}

}  // namespace

Package::Package(std::string_view zip) {
    const Archive archive = OpenArchive(zip);
    std::uint64_t room = kSizeLimit;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive.get(), 0); ++i) {
        zip_stat_t entry;
        if (zip_stat_index(archive.get(), i, 0, &entry) != 0) throw Error("its directory is broken");
        // Both limits are checked before `Unpack` allocates the stated size, and this one also
        // keeps the subtraction below from wrapping.
        if (entry.size > room) throw Error("it unpacks to more than {} bytes", kSizeLimit);
        if (entry.size > MostBytesOf(entry.name))
            throw Error("its file {} is larger than its kind allows", Excerpt(entry.name));
        room -= entry.size;
        files_[entry.name] = Unpack(archive.get(), entry);
    }
}

std::shared_ptr<Asset> Package::Load(std::string_view key, const AssetKind& kind) {
    const std::string path(key);
    // The slot exists before the search. A miss or a failed decode leaves it null, so the next
    // call searches again.
    std::shared_ptr<Asset>& asset = loaded_[{&kind, path}];
    for (const std::string_view extension : kind.extensions) {
        const auto file = files_.find(path + std::string(extension));
        if (!asset && file != files_.end()) asset = kind.Decode({path, file->first, file->second});
    }
    return asset;
}

}  // namespace engine

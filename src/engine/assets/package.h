#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/resources.h"

namespace engine {

/// Content that comes from outside the app: a zip file of the same data files that the content folder holds. Nothing in
/// it is ever run, or written to the disk under its own name.
class Package {
public:
    /// For the file, and for all that it unpacks to.
    static constexpr std::size_t kSizeLimit = 256 << 20;

    /// Unpacks and checks every file, on any thread. Raises an `Error` when the bytes are broken.
    explicit Package(std::string_view zip);

    /// The key is a file's name without its extension. Null when there is none; a `ContentError` when it is broken.
    std::shared_ptr<Asset> Load(std::string_view key, const AssetKind& kind);

private:
    std::map<std::string, std::string> files_;
    std::map<std::pair<const AssetKind*, std::string>, std::shared_ptr<Asset>> loaded_;
};

}  // namespace engine

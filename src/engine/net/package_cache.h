#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/task.h"

namespace engine {

class Package;

/// Fetches packages from http, https and file addresses, and keeps one version of each in the data folder.
class PackageCache {
public:
    struct Result {
        std::shared_ptr<Package> package;  ///< null after a failure
        std::string error;
    };

    static bool IsCached(std::string_view url, std::int32_t version);
    /// Takes the package from the cache, or else from its address. Only a sound package is kept, and a cached one that
    /// has been damaged is fetched again. `result` is the awaiting task's own variable.
    static Task Fetch(std::string url, std::int32_t version, Result* result);

    static void Forget(std::string_view url);
    static void Clear();
};

}  // namespace engine

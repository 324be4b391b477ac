#pragma once

#include <memory>
#include <string_view>

#include "engine/assets/resources.h"
#include "engine/scene/object.h"

namespace torvi {

/// Loads assets by resource path.
class ResourceSystem : public engine::Component {
public:
    /// Receives null when there is no such asset.
    using OnResourceLoad = engine::Callback<std::shared_ptr<engine::Asset>>;

    static engine::Ref<ResourceSystem> Instance();

    /// For what is packed with the app, the callback runs before these return.
    static void Load(std::string_view path, OnResourceLoad callback);
    static void Load(std::string_view path, const engine::AssetKind& type, OnResourceLoad callback);
};

}  // namespace torvi

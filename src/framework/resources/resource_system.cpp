#include "framework/resources/resource_system.h"

#include "framework/helpers/singleton.h"

namespace torvi {

engine::Ref<ResourceSystem> ResourceSystem::Instance() {
    return SceneSingleton<ResourceSystem>("ResourceSystem");
}

void ResourceSystem::Load(std::string_view path, OnResourceLoad callback) {
    if (callback) callback(engine::Shared<engine::Resources>().LoadAny(path));
}

void ResourceSystem::Load(std::string_view path, const engine::AssetKind& type, OnResourceLoad callback) {
    if (callback) callback(engine::Shared<engine::Resources>().Load(path, type));
}

}  // namespace torvi

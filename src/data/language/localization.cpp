#include "data/language/localization.h"

#include "data/language/language_system.h"
#include "engine/core/json.h"
#include "framework/resources/resource_system.h"

namespace torvi {

std::string LocalizedPath(std::string_view name) {
    return fmt::format("Localization/{}/{}", LanguageSystem::lang(), name);
}

void LoadLocalizedJson(std::string_view prefix, engine::Callback<const engine::Json&> use) {
    const std::string path = LocalizedPath(std::string(prefix) + LanguageSystem::lang());
    ResourceSystem::Load(path, [path, use](const std::shared_ptr<engine::Asset>& asset) {
        engine::Guard(path, [&] {
            const auto text = std::dynamic_pointer_cast<engine::TextAsset>(asset);
            use(engine::Json::Parse(engine::Require(text, "the text asset").Text()));
        });
        if (asset) engine::Shared<engine::Resources>().Release(*asset);
    });
}

}  // namespace torvi

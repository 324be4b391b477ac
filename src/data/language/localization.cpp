#include "data/language/localization.h"

#include <map>

#include "data/language/language_system.h"
#include "engine/core/json.h"
#include "framework/resources/resource_system.h"

namespace torvi {
namespace {

/// The path that was asked for last, by prefix.
std::string& WantedPath(const std::string& prefix) {
    struct Paths : std::map<std::string, std::string> {};
    return engine::Shared<Paths>()[prefix];
}

}  // namespace

std::string LocalizedPath(std::string_view name) {
    return fmt::format("Localization/{}/{}", LanguageSystem::lang(), name);
}

void LoadLocalizedJson(std::string_view prefix, engine::Callback<const engine::Json&> use) {
    const std::string kind(prefix);
    const std::string path = WantedPath(kind) = LocalizedPath(kind + LanguageSystem::lang());
    ResourceSystem::Load(path, [kind, path, use](const std::shared_ptr<engine::Asset>& asset) {
        // A patch package may arrive after the player has gone on to another language.
        if (path != WantedPath(kind)) return;
        engine::Guard(path, [&] {
            const auto text = std::dynamic_pointer_cast<engine::TextAsset>(asset);
            use(engine::Json::Parse(engine::Require(text, "the text asset").Text()));
        });
        if (asset) engine::Shared<engine::Resources>().Release(*asset);
    });
}

}  // namespace torvi

/*
 * Fills a `Project` from two JSON files, read through the shared `Resources`. Both go through one
 * helper, which turns an `Error` from finding, parsing or checking a file into a `FatalError` that
 * names it.
 */
#include "engine/assets/project.h"

#include "engine/assets/resources.h"

namespace engine {
namespace {

template <class Reader>
void ReadSettings(std::string_view name, Reader read) {
    const Resources& resources = Shared<Resources>();
    try {
        const std::optional<AssetFile> file = resources.Read(name, ".json");
        // `UnreadableCause` must be asked after `Read`, which records the reason.
        if (!file) throw Error("not found in {}{}", resources.MainFolder().string(), UnreadableCause(name));
        // The reader runs inside the `try`, so its own checks are reported with the file's name
        // too.
        read(Json::Parse(file->bytes));
    } catch (const Error& error) {
        throw FatalError(fmt::format("{}.json: {}", name, error.what()));
    }
}

}  // namespace

Project::Project() {
    ReadSettings("project", [this](const Json& json) {
        title = json["title"].AsString();
        for (const Json& scene : json["scenes"]) scenes.push_back(scene.AsString());
        for (const Json& layer : json["layers"]) layers.push_back(layer.AsString());
        if (scenes.empty()) throw Error("there is no scene");
        if (layers.empty() || layers.size() > 32) throw Error("there must be 1 to 32 layers");
    });
    ReadSettings("theme", [this](const Json& json) { theme = json; });
}

}  // namespace engine

/*
 * Takes a scene from its file into the live SceneGraph in two stages: Build makes a detached tree,
 * and Activate moves its children in. A queued load goes through them in separate calls of
 * Advance, its tree_ telling which stage is next, while LoadNow does both at once.
 */
#include "engine/scene/scenes.h"

#include <algorithm>

#include "engine/assets/project.h"
#include "engine/assets/resources.h"
#include "engine/scene/scene_graph.h"
#include "engine/scene/template.h"

namespace engine {

SceneLoad::SceneLoad(std::string name, SceneMode mode) : name_(std::move(name)), mode_(mode) {}

SceneLoad::~SceneLoad() = default;

bool Scenes::Exists(std::string_view name) const {
    const std::vector<std::string>& names = Shared<Project>().scenes;
    return std::ranges::find(names, name) != names.end();
}

int Scenes::Count() const {
    return static_cast<int>(Shared<Project>().scenes.size());
}

std::shared_ptr<SceneLoad> Scenes::Load(std::string_view name, SceneMode mode) {
    if (!Exists(name)) throw Error("there is no scene \"{}\"", name);
    return loads_.emplace_back(std::make_shared<SceneLoad>(std::string(name), mode));
}

std::shared_ptr<SceneLoad> Scenes::Load(int index) {
    if (index < 0 || index >= Count()) throw Error("there is no scene {}", index);
    return Load(Shared<Project>().scenes[index]);
}

void Scenes::LoadNow(std::string_view name) {
    SceneLoad load(std::string(name), SceneMode::Single);
    // Building comes first, so a broken file throws while the loaded scenes are still untouched.
    load.tree_ = Build(name);
    Activate(load);
}

std::unique_ptr<Object> Scenes::Build(std::string_view name) {
    const std::optional<AssetFile> file = Shared<Resources>().Read(fmt::format("Scenes/{}", name), ".scene.json");
    if (!file) throw ContentError("there is no scene \"{}\"", name);
    try {
        return BuildObjectTree(*file);
    } catch (const Error& error) {
        throw ContentError("{}: {}", file->fileName, error.what());
    }
}

void Scenes::Advance() {
    // The count is fixed beforehand, because hooks woken by Activate may call Load and grow the
    // list; such a load waits for the next Advance.
    for (std::size_t i = 0, count = loads_.size(); i < count; ++i) {
        SceneLoad& load = *loads_[i];
        if (!load.tree_) {
            // A failure sets both flags, so the load is dropped below; success leaves both false
            // and tree_ set.
            load.done_ = load.failed_ = !Guard("loading a scene", [&load] { load.tree_ = Build(load.name_); });
        } else if (load.allowed_) {
            Activate(load);
        }
    }
    std::erase_if(loads_, [](const auto& load) { return load->done_; });
}

void Scenes::Activate(SceneLoad& load) {
    SceneGraph& graph = Shared<SceneGraph>();
    if (load.mode_ == SceneMode::Single) {
        // This must precede the insertion, or it would take the new objects too. The name also
        // changes first, so that waking hooks already read the new one.
        graph.DestroyUnkept();
        current_ = load.name_;
    }
    graph.InsertChildrenOf(*load.tree_);
    load.tree_.reset();
    load.done_ = true;
}

}  // namespace engine

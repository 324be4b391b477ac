/*
 * Reads the sprite regions of an atlas up front and keeps them in a sorted map, while the picture
 * itself waits for GetTexture.
 */
#include "engine/ui/atlas.h"

#include "engine/render/texture.h"
#include "engine/scene/schema.h"

namespace engine {

Atlas::Atlas(const AssetFile& file) : Asset(file.path) {
    const Json sprites = Json::Parse(file.bytes)["sprites"];
    for (const std::string& name : sprites.Keys()) {
        Region& region = regions_[name];
        ReadValue(region.rect, sprites[name]["rect"]);
        // Without a border the region keeps its zero margins.
        if (const Json* border = sprites[name].Find("border")) ReadValue(region.border, *border);
    }
}

const Atlas::Region* Atlas::Find(std::string_view name) const {
    const auto found = regions_.find(name);
    return found == regions_.end() ? nullptr : &found->second;
}

std::vector<std::string> Atlas::NamesStartingWith(std::string_view prefix) const {
    std::vector<std::string> names;
    // The map's order makes the result alphabetical; an empty prefix matches every name.
    for (const auto& [name, region] : regions_) {
        if (name.starts_with(prefix)) names.push_back(name);
    }
    return names;
}

const std::shared_ptr<Texture>& Atlas::GetTexture() {
    // For the path "UI/Icons" this loads "UI/Icons.atlas". After a failure texture_ stays empty,
    // so the next call tries again.
    if (!texture_) texture_ = Load<Texture>(Path() + ".atlas");
    if (!texture_) throw ContentError("the atlas {} has no picture", Path());
    return texture_;
}

}  // namespace engine

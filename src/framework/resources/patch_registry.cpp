/*
 * Turns a registry's JSON text into package versions and asset rows, and looks up an asset's row
 * by kind. Parsing and lookup both go by the type name that `TypeNameOf` takes from a kind.
 */
#include "framework/resources/patch_registry.h"

#include "engine/core/files.h"
#include "engine/core/json.h"

namespace torvi {
namespace {

// Null, arrays and objects have no plain text, so their JSON stands in for it.
std::string TextOf(const engine::Json& cell) {
    return cell.IsNull() || cell.IsArray() || cell.IsObject() ? cell.Dump() : cell.Text();
}

}  // namespace

std::string TypeNameOf(const engine::AssetKind& type) {
    // The kind must have at least one extension.
    return std::string(type.extensions.front().substr(1));
}

const Resource* ResourceEntry::Get(const engine::AssetKind* type) const {
    if (type) return Get(TypeNameOf(*type));
    return m_dictResources.IsEmpty() ? nullptr : &m_dictResources.begin()->second;
}

PatchRegistry PatchRegistry::Parse(std::string_view text, Origin origin) {
    const engine::Json json = engine::Json::Parse(text);
    PatchRegistry registry;
    for (const engine::Json& row : json["packages"]) {
        const std::string name = TextOf(row[0]);
        const std::int32_t version = row[1].AsInt();
        // Asset rows that name a left-out package are still kept.
        if (engine::SafeRelativePath(name)) registry.versions.Add(name, version);
    }
    for (const engine::Json& row : json["assets"]) {
        // A downloaded registry cannot mark an asset as local, whatever its fourth cell says.
        const bool local = origin == Origin::BuiltIn && row[3].AsBool();
        registry.assets.push_back(
            {TextOf(row[0]), {.packageName = TextOf(row[2]), .type = TextOf(row[1]), .local = local}});
    }
    return registry;
}

}  // namespace torvi

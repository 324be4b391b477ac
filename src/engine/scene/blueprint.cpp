/*
 * Turns a template's JSON into a tree of blueprints. Each document has its parameters settled and
 * its "$name" strings replaced before any object in it is expanded. An object that includes
 * another file starts from that file's result, made by the same steps one level deeper, and lays
 * its own keys over it. Errors collect file and object names on their way out, so a message leads
 * from the outermost one to the fault.
 */
#include "engine/scene/blueprint.h"

#include <algorithm>

#include "engine/assets/project.h"
#include "engine/assets/resources.h"
#include "engine/core/text.h"
#include "engine/scene/template.h"

namespace engine {
namespace {

constexpr std::string_view kProperties[] = {"name", "tag", "layer", "active", "position", "rotation", "scale", "model"};
// A key in neither list is taken for a component's class name, so a new directive has to be added
// here as well.
constexpr std::string_view kDirectives[] = {"include", "with", "parameters", "override", "children", "note"};
constexpr int kMaxIncludeDepth = 16;

bool IsOneOf(std::span<const std::string_view> words, std::string_view word) {
    return std::ranges::find(words, word) != words.end();
}

void Overlay(Json& base, const Json& changes) {
    // The overlay is shallow: a nested object is replaced whole, not merged.
    for (const std::string& key : changes.Keys()) base.Set(key, changes[key]);
}

/// `json` with every "$name" replaced by the parameter, or member of one, or else the theme entry, of that name.
Json Substitute(const Json& json, const Json& parameters, int depth = 0) {
    // Following a theme entry costs a level just as nesting does, so a circle of entries ends
    // here.
    if (depth > Json::kMaxDepth) throw Error("a theme entry refers to itself");
    if (json.IsArray() || json.IsObject()) {
        Json result = json.IsArray() ? Json::Array() : Json::Object();
        for (std::size_t i = 0; i < json.Size(); ++i) {
            Json value = Substitute(json[i], parameters, depth + 1);
            json.IsArray() ? result.Add(std::move(value)) : result.Set(json.Keys()[i], std::move(value));
        }
        return result;
    }
    // Only a string that starts with the sign is replaced, and always as a whole; the value put in
    // its place may be of another type.
    if (!json.IsString() || !json.AsString().starts_with('$')) return json;

    const std::string name = json.AsString().substr(1);
    // Returned without another pass, because defaults and arguments were substituted before they
    // came here.
    if (const Json* parameter = parameters.Find(name)) return *parameter;
    const std::size_t dot = name.find('.');
    // "$enemy.speed" reads the member "speed" of the parameter "enemy". Without a dot, this looks
    // up the whole name again and finds nothing, so the member is never asked for.
    const Json* record = parameters.Find(name.substr(0, dot));
    if (const Json* member = record ? record->Find(name.substr(dot + 1)) : nullptr) return *member;
    const Json* entry = &Shared<Project>().theme;
    for (const std::string& step : Split(name, '.')) {
        if (!(entry = entry->Find(step))) throw Error("\"${}\" is neither a parameter nor in the theme", Excerpt(name));
    }
    // A theme entry may refer to other entries, but it is given no parameters and so cannot depend
    // on who uses it.
    return Substitute(*entry, {}, depth + 1);
}

/// A component's fields, laid over those of its "style".
Json WithStyle(const Json& fields) {
    // Styles nest, and the outer value wins. Fields with a null width and a blue color, over a
    // style of width 2 whose own style has width 1 and red, give width 2 and blue.
    const Json* style = fields.Find("style");
    Json result = style && !style->IsNull() ? WithStyle(*style) : Json::Object();
    for (const std::string& key : fields.Keys()) {
        if (key != "style" && !(fields[key].IsNull() && result.Has(key))) result.Set(key, fields[key]);
    }
    return result;
}

// An array replaces all components of the class, an object is laid over the single one present or
// starts a new one, and null leaves the class with an empty list.
void MergeComponents(Blueprint& object, const std::string& className, const Json& written) {
    Json merged = Json::Array();
    if (written.IsArray()) {
        for (const Json& fields : written) merged.Add(WithStyle(fields));
    } else if (!written.IsNull()) {
        const Json* present = object.components.Find(className);
        if (present && present->Size() > 1)
            throw Error("there are several of {}, so give an array", Excerpt(className));
        Overlay(merged.Add(present && present->Size() == 1 ? (*present)[0] : Json::Object()), WithStyle(written));
    }
    object.components.Set(className, std::move(merged));
}

Blueprint& Descendant(Blueprint& object, const std::string& path) {
    Blueprint* found = &object;
    for (const std::string& step : Split(path, '/')) {
        // Among children of the same name the first is taken.
        const auto child = std::ranges::find(found->children, step, &Blueprint::Name);
        if (child == found->children.end()) throw Error("there is nothing to override at \"{}\"", Excerpt(path));
        found = &*child;
    }
    return *found;
}

Blueprint ExpandFile(const Json& document, const Json& arguments, int depth);
Blueprint ExpandObject(const Json& json, int depth);

void Merge(Blueprint& object, const Json& json, int depth) {
    for (const std::string& key : json.Keys()) {
        if (IsOneOf(kProperties, key)) {
            // A null keeps the value that an include brought.
            if (!json[key].IsNull()) object.properties.Set(key, json[key]);
        } else if (!IsOneOf(kDirectives, key)) {
            MergeComponents(object, key, json[key]);
        }
    }
    // Overrides come before this object's own children are added, so their paths cannot reach
    // those. The new children then follow the included ones.
    if (const Json* overrides = json.Find("override")) {
        for (const std::string& path : overrides->Keys()) Merge(Descendant(object, path), (*overrides)[path], depth);
    }
    if (const Json* children = json.Find("children"); children && !children->IsNull()) {
        for (const Json& child : *children) object.children.push_back(ExpandObject(child, depth));
    }
}

/// An included template's file, parsed once and kept as a resource, so that the resources' unloading forgets it with
/// the other assets. A broken file is not kept, and is read again at the next include.
class IncludedFile : public Asset {
public:
    static constexpr std::string_view kExtensions[] = {Template::kExtensions[0]};

    explicit IncludedFile(const AssetFile& file)
        : Asset(file.path), fileName(file.fileName), document(Json::Parse(file.bytes)) {}

    std::string fileName;
    Json document;
};

Blueprint Include(const std::string& path, const Json& arguments, int depth) {
    // A circle is recognised by depth alone, so a straight chain of 17 includes fails in the same
    // way.
    if (depth == kMaxIncludeDepth) throw Error("the includes go round in a circle");
    // A broken file raises an error that names it.
    const std::shared_ptr<IncludedFile> file = Shared<Resources>().Load<IncludedFile>(path);
    if (!file) throw Error("there is no template \"{}\" to include{}", Excerpt(path), UnreadableCause(path));
    try {
        Blueprint object = ExpandFile(file->document, arguments, depth + 1);
        object.includedFrom = file->fileName;
        // Set before the including object is merged, so a name written there still wins over the
        // file's.
        if (!object.properties.Has("name")) object.properties.Set("name", Asset(path).Name());
        return object;
    } catch (const Error& error) {
        throw Error("{}: {}", file->fileName, error.what());
    }
}

Blueprint ExpandObject(const Json& json, int depth) {
    try {
        Blueprint object;
        if (const Json* path = json.Find("include")) {
            object = Include(path->AsString(), json.Has("with") ? json["with"] : Json::Object(), depth);
        } else if (json.Has("with")) {
            throw Error("\"with\" needs an \"include\"");
        }
        Merge(object, json, depth);
        return object;
    } catch (const Error& error) {
        if (!json.Has("name") || !json["name"].IsString()) throw;
        throw Error("{}: {}", Excerpt(json["name"].AsString()), error.what());
    }
}

Blueprint ExpandFile(const Json& document, const Json& arguments, int depth) {
    // Defaults are resolved without parameters, so they may use the theme but not each other.
    Json parameters = document.Has("parameters") ? Substitute(document["parameters"], {}) : Json::Object();
    for (const std::string& name : arguments.Keys()) {
        // Only declared parameters are accepted, which catches a misspelt argument. A null
        // argument keeps the default.
        if (!parameters.Has(name)) throw Error("there is no parameter \"{}\"", Excerpt(name));
        if (!arguments[name].IsNull()) parameters.Set(name, arguments[name]);
    }
    // This also fills in the "with" values of nested includes, so they reach the next file already
    // resolved.
    return ExpandObject(Substitute(document, parameters), depth);
}

}  // namespace

Blueprint Blueprint::Expand(const Json& document) {
    return ExpandFile(document, Json::Object(), 0);
}

std::string Blueprint::Name() const {
    // Override paths match on this, so an unnamed child is reached as "Object".
    return properties.Has("name") ? properties["name"].AsString() : "Object";
}

}  // namespace engine

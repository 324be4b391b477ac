/*
 * Turns a parsed template or scene file into a detached tree of objects. BuildObjectTree expands
 * the document into a Blueprint, and TreeBuilder walks it: Fill creates the objects and components
 * and notes in unread_ which fields belong to which component. Only when the whole tree stands are
 * the fields read, and only after all of them are the checks run. Templates keep the resulting
 * tree as an original for Instantiate.
 */
#include "engine/scene/template.h"

#include "engine/core/text.h"
#include "engine/scene/blueprint.h"
#include "engine/scene/registry.h"
#include "engine/scene/scene_graph.h"

namespace engine {
namespace {

/// Makes the objects and components of a blueprint first and sets their fields afterwards, so that a field can lead
/// to anything in the file.
class TreeBuilder {
public:
    std::unique_ptr<Object> Build(const Blueprint& blueprint) {
        auto root = std::make_unique<Object>(blueprint.Name());
        Fill(*root, blueprint);
        for (const Unread& entry : unread_) At(entry.component->Owner(), *entry.source, [&] { ReadFields(entry); });
        // A separate loop, so that a check can rely on the fields of other components, even those
        // later in the file.
        for (const Unread& entry : unread_) {
            Component& component = *entry.component;
            // The cast to void* gives the address of the whole object, which is what the Upcast in
            // Schema starts from; a plain Component pointer may differ from it under multiple
            // inheritance.
            At(component.Owner(), *entry.source, [&] { component.Class().RunChecks(dynamic_cast<void*>(&component)); });
        }
        return root;
    }

private:
    // Points into the blueprint, which must therefore outlive the build and stay unchanged during
    // it.
    struct Unread {
        Component* component;
        const Json* fields;
        const Blueprint* source;
    };

    // Runs a step and puts the object's path, and the included file if there is one, in front of
    // the message of an Error. Other exceptions pass through unchanged.
    template <class Step>
    static void At(const Object& object, const Blueprint& source, Step step) {
        try {
            step();
        } catch (const Error& error) {
            const std::string origin = source.includedFrom.empty() ? "" : " (from " + source.includedFrom + ")";
            throw Error("{}{}: {}", object.Path(), origin, error.what());
        }
    }

    // The value passed in is the fallback: it comes back as it was when the file does not have the
    // property.
    template <class Value>
    static Value Property(const Blueprint& blueprint, std::string_view name, Value value) {
        try {
            if (const Json* json = blueprint.properties.Find(name)) ReadValue(value, *json);
            return value;
        } catch (const Error& error) {
            throw Error("{}: {}", name, error.what());
        }
    }

    void Fill(Object& object, const Blueprint& blueprint) {
        At(object, blueprint, [&] {
            SetProperties(object, blueprint);
            for (const std::string& className : blueprint.components.Keys()) {
                for (const Json& fields : blueprint.components[className]) {
                    const ClassInfo& type = Shared<Registry>().Find(className);
                    unread_.push_back({&ComponentFor(object, blueprint, type), &fields, &blueprint});
                }
            }
        });
        // This stays outside At, so an error deep in the tree gets the path of its own object and
        // not those of all its ancestors as well.
        for (const Blueprint& child : blueprint.children) Fill(ChildFor(object, blueprint, child), child);
    }

    static void SetProperties(Object& object, const Blueprint& blueprint) {
        // Most fallbacks are the object's present values, so an entry that adds to a model node
        // keeps that node's pose unless it gives another. "active" is different: left out, it
        // switches the object on.
        object.SetTag(Property(blueprint, "tag", object.Tag()));
        object.SetLayer(Property(blueprint, "layer", object.GetLayer()));
        object.SetActive(Property(blueprint, "active", true));
        object.SetLocalPosition(Property(blueprint, "position", object.LocalPosition()));
        object.SetLocalRotation(Property(blueprint, "rotation", object.LocalRotation()));
        object.SetLocalScale(Property(blueprint, "scale", object.LocalScale()));
        // The import has to happen before Fill goes on to components and children, because
        // ComponentFor and ChildFor look for what the model brought.
        if (const Json* model = blueprint.properties.Find("model")) {
            Shared<ModelImporter>().import(object, model->AsString());
        }
    }

    /// On an object with a model, fields for the model's own renderer add to it.
    static Component& ComponentFor(Object& object, const Blueprint& source, const ClassInfo& type) {
        const Ref<Component> imported = source.properties.Has("model") ? object.Get<Component>() : nullptr;
        // Comparing the addresses of the ClassInfo matches the exact class only; for a subclass of
        // the imported component's class a new component is appended.
        return imported && &imported->Class() == &type ? *imported : object.AppendComponent(type);
    }

    /// Under an object with a model, a child named after one of the model's nodes, by its path, adds to that node.
    static Object& ChildFor(Object& parent, const Blueprint& parentSource, const Blueprint& source) {
        // With a model on the parent, "Body/Arm" leads to the node Arm below Body. If nothing is
        // found, a name with a slash is refused, while a plain one such as "Hat" becomes a new
        // child.
        const std::string name = source.Name();
        if (parentSource.properties.Has("model")) {
            if (const Ref<Object> node = parent.Find(name)) return *node;
        }
        if (name.find('/') != name.npos) throw Error("{}: there is no model node \"{}\"", parent.Path(), Excerpt(name));
        Object& child = parent.AppendChild(std::make_unique<Object>(name));
        // Set before Fill reads the child's properties, so the parent's layer holds unless the
        // child gives its own.
        child.SetLayer(parent.GetLayer());
        return child;
    }

    static void ReadFields(const Unread& entry) {
        Component& component = *entry.component;
        Json fields = Json::Object();
        for (const std::string& key : entry.fields->Keys()) {
            const Json& value = (*entry.fields)[key];
            // "enabled" belongs to the component itself and is kept out of the fields handed to
            // its class. A null leaves the present state alone.
            if (key != "enabled") {
                fields.Set(key, value);
            } else if (!value.IsNull()) {
                component.SetEnabled(value.AsBool());
            }
        }
        component.Class().ReadFields(dynamic_cast<void*>(&component), fields, &component.Owner());
    }

    std::vector<Unread> unread_;
};

}  // namespace

Template::Template(const AssetFile& file) : Asset(file.path), root_(BuildObjectTree(file)) {}

Ref<Object> LoadTemplate(std::string_view path) {
    // This pointer is gone on return and the Ref does not own the object, so the template has to
    // be kept alive elsewhere; hence its IsPinned.
    const std::shared_ptr<Template> loaded = Load<Template>(path);
    return loaded ? loaded->Root() : nullptr;
}

Ref<Object> RequireTemplate(std::string_view path) {
    const Ref<Object> original = LoadTemplate(path);
    if (!original) throw Error("there is no template \"{}\"", Excerpt(path));
    return original;
}

Ref<Object> Spawn(std::string_view path, const Ref<Object>& parent) {
    return Instantiate(RequireTemplate(path), parent);
}

std::unique_ptr<Object> BuildObjectTree(const AssetFile& file) {
    const Json document = Json::Parse(file.bytes);
    Blueprint blueprint = Blueprint::Expand(document);
    // The test is on the file's own document, so without a name there the file's name wins over
    // whatever the expansion may have left.
    if (!document.Has("name")) blueprint.properties.Set("name", Asset(file.path).Name());
    return TreeBuilder().Build(blueprint);
}

}  // namespace engine

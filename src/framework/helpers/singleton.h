#pragma once

#include "engine/scene/scene_graph.h"
#include "engine/scene/schema.h"
#include "engine/scene/template.h"

namespace torvi {

/// The base of a plain class that has one instance in a run, made on first use.
template <class T>
class Singleton {
public:
    static T& Instance() { return engine::Shared<T>(); }
};

/// The one component of a class: the one found in the loaded scenes, or else a new one, from the template if one is
/// given. Its object gets the name, and survives scene loads unless `kept` is false. The component may ask for itself
/// from its creation hook.
template <class T>
engine::Ref<T> SceneSingleton(const char* objectName, const char* templatePath = nullptr, bool kept = true) {
    struct Known {
        engine::Ref<T> instance;
    };
    engine::Ref<T>& instance = engine::Shared<Known>().instance;
    if (instance) return instance;

    instance = engine::FindComponent<T>();
    if (!instance && templatePath) instance = engine::Spawn(templatePath)->Get<T>();
    if (!instance) instance = engine::Object::Create(objectName)->Add<T>();
    instance->Owner().SetName(objectName);
    if (kept) instance->Owner().KeepAcrossScenes();
    return instance;
}

}  // namespace torvi

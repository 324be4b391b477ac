/*
 * Registers the fields of marker components and provides the single instance of the one that
 * outlives scene loads.
 */
#include "framework/helpers/scene_marks.h"

#include "engine/scene/scene.h"
#include "engine/ui/widget.h"
#include "framework/helpers/singleton.h"

namespace torvi {

// An instance that is found in a scene is renamed as well.
engine::Ref<MarkAsDontDestroyOnLoad> MarkAsDontDestroyOnLoad::Instance() {
    return SceneSingleton<MarkAsDontDestroyOnLoad>("GameClient");
}

void BoxColliderAutoSize::Describe(engine::Schema<BoxColliderAutoSize>& schema) {
    schema.Optional("Target", &BoxColliderAutoSize::Target);
}

void AutoExchangeScripts::Describe(engine::Schema<AutoExchangeScripts>& schema) {
    // All are optional, so a scene may leave any of them unset.
    schema.Optional("originalObj", &AutoExchangeScripts::originalObj)
        .Optional("targetObj", &AutoExchangeScripts::targetObj)
        .Optional("a", &AutoExchangeScripts::a)
        .Optional("b", &AutoExchangeScripts::b)
        .Optional("c", &AutoExchangeScripts::c);
}

}  // namespace torvi

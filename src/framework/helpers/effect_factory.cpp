/*
 * Spawns effects by name on demand, and looks others up in a map of ready ones; a spawned effect
 * is not added to that map.
 */
#include "framework/helpers/effect_factory.h"

#include "engine/animation/animator.h"
#include "engine/scene/scene.h"

namespace torvi {

engine::Ref<engine::Animator> EffectFactory::createEffectByName(const std::string& name) const {
    return engine::Spawn(fullPath + name)->Get<engine::Animator>();
}

engine::Ref<engine::Animator> EffectFactory::getEffect(const std::string& name) const {
    const auto found = effects.find(name);
    if (found != effects.end()) return found->second;
    engine::LogInfo("{} is null.", name);
    return nullptr;
}

}  // namespace torvi

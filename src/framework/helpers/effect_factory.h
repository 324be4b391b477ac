#pragma once

#include <map>
#include <string>

#include "engine/core/ref.h"
#include "engine/core/shared.h"

namespace engine {
class Animator;
}

namespace torvi {

/// Makes animated UI effects from their templates.
class EffectFactory {
public:
    static EffectFactory& GetInstance() { return engine::Shared<EffectFactory>(); }

    /// A missing template is an error.
    engine::Ref<engine::Animator> createEffectByName(const std::string& name) const;
    /// Empty, with a line in the log, when `effects` has no such entry.
    engine::Ref<engine::Animator> getEffect(const std::string& name) const;

    std::string fullPath = "Assets/Resources/GUI/Effects/";
    std::map<std::string, engine::Ref<engine::Animator>> effects;
};

}  // namespace torvi

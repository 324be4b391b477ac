#pragma once

#include <map>
#include <string>

#include "engine/scene/object.h"

namespace torvi {

/// Gives every active renderer of a model but its "Capsule" that alpha, under the fading toon shader. The shaders that
/// it replaces are noted in `shaderNames` under the names of their materials.
void ApplyModelAlpha(engine::Object& model, float alpha, std::map<std::string, std::string>& shaderNames);

/// Puts the noted shaders back.
void RestoreModelShaders(engine::Object& model, const std::map<std::string, std::string>& shaderNames);

}  // namespace torvi

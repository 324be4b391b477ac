/*
 * Swaps a model's materials to the fading toon shader, sets their alpha, and later swaps the
 * shaders back. The caller keeps the map of replaced shaders between the two calls.
 */
#include "battle_view/visuals/model_alpha.h"

#include "engine/render/renderer.h"

namespace torvi {

using engine::Material;
using engine::Renderer;

void ApplyModelAlpha(engine::Object& model, float alpha, std::map<std::string, std::string>& shaderNames) {
    for (const engine::Ref<Renderer>& renderer : model.GetAllInChildren<Renderer>()) {
        if (renderer->Owner().Name() == "Capsule") continue;
        for (Material& material : renderer->Materials()) {
            // Repeated calls, such as one per frame of a fade, must not note the fading shader as
            // the original. Materials that share a name share one entry, and the last one noted
            // holds.
            if (material.GetShader().name != engine::Shader::kToonAlpha) {
                shaderNames[material.name] = material.GetShader().name;
                material.SetShader(engine::Shader::kToonAlpha);
            }
            material.SetMainColor(material.MainColor().WithAlpha(alpha));
        }
    }
}

void RestoreModelShaders(engine::Object& model, const std::map<std::string, std::string>& shaderNames) {
    for (const engine::Ref<Renderer>& renderer : model.GetAllInChildren<Renderer>()) {
        for (Material& material : renderer->Materials()) {
            const auto noted = shaderNames.find(material.name);
            // Materials without an entry keep their shader. The alpha in the colour is not reset
            // here.
            if (noted != shaderNames.end()) material.SetShader(noted->second);
        }
    }
}

}  // namespace torvi

/*
 * Publishes the direction towards the light every frame, with w 0.
 */
#include "battle_view/visuals/toon_light_dir.h"

#include "engine/render/material.h"

namespace torvi {

void ToonLightDir::OnFrame() {
    engine::ShaderGlobals().SetVector(engine::kToonLightDirection, {-Owner().Forward(), 0});
}

}  // namespace torvi

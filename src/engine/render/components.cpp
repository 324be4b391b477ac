#include "engine/assets/model.h"
#include "engine/modules.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_system.h"
#include "engine/render/texture.h"
#include "engine/scene/registry.h"
#include "engine/scene/template.h"

namespace engine {

void StartRender(Registry& registry) {
    Shared<RenderSystem>();
    Shared<Resources>().AddKind(kAssetKind<Texture>);
    Shared<Resources>().AddKind(kAssetKind<Model>);
    Shared<ModelImporter>().import = MeshRenderer::Import;
    registry.Add<Camera, Light, Lighting, MeshRenderer>();
}

}  // namespace engine

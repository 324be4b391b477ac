/*
 * Sets up rendering at the start: the shared render system, the asset kinds for textures and
 * models, and the components that scenes can name.
 */
#include "engine/assets/model.h"
#include "engine/modules.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "engine/render/texture.h"
#include "engine/render/trails.h"
#include "engine/scene/registry.h"
#include "engine/scene/template.h"

namespace engine {

void StartRender(Registry& registry) {
    Shared<RenderSystem>();
    Shared<Resources>().AddKind(kAssetKind<Texture>);
    Shared<Resources>().AddKind(kAssetKind<Model>);
    // Hands the importer a function to call, so model loading reaches `MeshRenderer` through this
    // pointer.
    Shared<ModelImporter>().import = MeshRenderer::Import;
    registry.Add<Camera, Light, Lighting, MeshRenderer>();
    registry.Add<BlobShadow, LineRenderer, ParticleSystem, TrailRenderer, WeaponTrail>();
}

}  // namespace engine

/*
 * Adds templates to the shared asset kinds, then starts the engine's modules one by one on the
 * same registry; only audio depends on `headless`.
 */
#include "engine/modules.h"

#include "engine/assets/resources.h"
#include "engine/scene/template.h"

namespace engine {

void StartModules(Registry& registry, bool headless) {
    Shared<Resources>().AddKind(kAssetKind<Template>);
    StartRender(registry);
    StartUi(registry);
    StartAnimation(registry);
    StartPhysics(registry);
    StartNavigation(registry);
    StartCinema(registry);
    StartAudio(registry, headless);
}

}  // namespace engine

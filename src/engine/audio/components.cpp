/*
 * Registers the audio components and the clip kind, and opens the sound device unless the run is
 * headless.
 */
#include "engine/audio/audio.h"
#include "engine/modules.h"
#include "engine/scene/registry.h"

namespace engine {

void StartAudio(Registry& registry, bool headless) {
    registry.Add<AudioListener, AudioSource>();
    Shared<Resources>().AddKind(kAssetKind<AudioClip>);
    if (!headless) Shared<Audio>().OpenDevice();
}

}  // namespace engine

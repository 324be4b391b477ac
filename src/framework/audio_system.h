#pragma once

#include <memory>

#include "engine/scene/object.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace torvi {

/// The background music, which plays on across scene loads, and the stored volumes.
class AudioSystem : public engine::Component {
public:
    /// The preference keys of the two volumes.
    static constexpr std::string_view kMusicKey = "Music_value", kEffectsKey = "SoundEffect";

    static engine::Ref<AudioSystem> Instance();
    static void Init();

    /// Loops the clip from its start, at the stored volume. Null stops the music.
    static void PlayBGM(std::shared_ptr<engine::AudioClip> clip);
    static void Stop();
    static bool DisableBGM();
    static void SetDisableBGM(bool disable);

    /// The stored volumes. Reading the second also applies it to the sounds of controls.
    static float BGMVolume();
    static void SetBGMVolume(float volume);
    static float SFXVolume();
    static void SetSFXVolume(float volume);

    /// The volume of all sound, and of the music alone. Neither is stored.
    static void SetVolume(float volume);
    static void SetBGMSound(float volume);

private:
    void OnCreate() override;

    engine::Ref<engine::AudioSource> MakeSource(const char* name);

    engine::Ref<engine::AudioSource> m_pobjBGM;
    engine::Ref<engine::AudioSource> m_btnSource;
    bool bgmDisabled_ = false;
};

}  // namespace torvi

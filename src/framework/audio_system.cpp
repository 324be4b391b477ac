/*
 * Plays the background music through one shared component and keeps the music and effects volumes
 * in the preferences. The static functions reach that component through `Instance`. `PlayBGM` runs
 * `Init` first, which makes the sources once; other functions that use the music source test
 * whether it exists.
 */
#include "framework/audio_system.h"

#include "engine/audio/audio.h"
#include "engine/platform/preferences.h"
#include "framework/helpers/singleton.h"

namespace torvi {
namespace {

constexpr float kDefaultMusicVolume = 0.5f;
constexpr float kMusicDelay = 0.1f;
constexpr const char* kMusicObject = "BGM";

}  // namespace

engine::Ref<AudioSystem> AudioSystem::Instance() {
    const engine::Ref<AudioSystem> instance = SceneSingleton<AudioSystem>("AudioSystem");
    instance->Owner().GetOrAdd<engine::AudioListener>();
    return instance;
}

void AudioSystem::OnCreate() {
    // A second component finds that the instance is another one and removes its own object.
    if (Instance() != this) Owner().DestroyNow();
}

engine::Ref<engine::AudioSource> AudioSystem::MakeSource(const char* name) {
    return engine::Object::Create(name, &Owner())->Add<engine::AudioSource>();
}

void AudioSystem::Init() {
    AudioSystem& self = *Instance();
    // The music source doubles as the mark that this has been done, so repeated calls are
    // harmless.
    if (self.m_pobjBGM) return;
    self.m_pobjBGM = self.MakeSource(kMusicObject);
    self.m_btnSource = self.MakeSource("ButtonAudioSource");
    SFXVolume();  // or controls would click at full volume until something else reads it
}

void AudioSystem::PlayBGM(std::shared_ptr<engine::AudioClip> clip) {
    Init();
    if (!clip) return Stop();
    engine::AudioSource& music = *Instance()->m_pobjBGM;
    music.clip = std::move(clip);
    music.loop = true;
    music.SetVolume(BGMVolume());
    music.Play(kMusicDelay);
    // The clip is set even while music is disabled, so that enabling it later has something to
    // play.
    if (DisableBGM()) music.Pause();
}

void AudioSystem::Stop() {
    if (const auto music = Instance()->m_pobjBGM) music->Stop();
}

bool AudioSystem::DisableBGM() {
    return Instance()->bgmDisabled_;
}

void AudioSystem::SetDisableBGM(bool disable) {
    Instance()->bgmDisabled_ = disable;
    const auto music = Instance()->m_pobjBGM;
    // The flag must be set by now, as `PlayBGM` reads it. Null stops the music before the clip is
    // replaced, so enabling can pass the same clip again.
    PlayBGM(music && !disable ? music->clip : nullptr);
}

float AudioSystem::BGMVolume() {
    return engine::Prefs().GetFloat(kMusicKey, kDefaultMusicVolume);
}

void AudioSystem::SetBGMVolume(float volume) {
    if (volume == BGMVolume()) return;
    engine::Prefs().SetFloat(kMusicKey, volume);
    engine::Prefs().Save();
    if (const auto music = Instance()->m_pobjBGM) music->SetVolume(volume);
}

float AudioSystem::SFXVolume() {
    // Assigns and returns in one step; without a stored value the volume is 1.
    return engine::Shared<engine::Audio>().uiVolume = engine::Prefs().GetFloat(kEffectsKey, 1);
}

void AudioSystem::SetSFXVolume(float volume) {
    // The comparison itself applies the stored volume, so even an unchanged one reaches the
    // controls.
    if (volume == SFXVolume()) return;
    engine::Shared<engine::Audio>().uiVolume = volume;
    engine::Prefs().SetFloat(kEffectsKey, volume);
    engine::Prefs().Save();
}

void AudioSystem::SetVolume(float volume) {
    engine::Shared<engine::Audio>().masterVolume = volume;
}

void AudioSystem::SetBGMSound(float volume) {
    // Goes by the object's name and not through `Instance`; when nothing is found, the call does
    // nothing.
    const engine::Ref<engine::Object> object = engine::FindObject(kMusicObject);
    if (const auto source = object ? object->Get<engine::AudioSource>() : nullptr) source->SetVolume(volume);
}

}  // namespace torvi

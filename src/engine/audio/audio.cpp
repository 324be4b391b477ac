/*
 * Runs sounds as voices whose time advances once a frame, with or without a device. `Play` adds a
 * voice to a shared list; the frame's end advances each one, drops those that ended and lets the
 * speaker, if there is one, match its channels to the rest. `AudioSource` keeps a pointer to its
 * latest voice and steers it by setting fields.
 */
#include "engine/audio/audio.h"

#include "engine/audio/speaker.h"
#include "engine/scene/scene.h"

namespace engine {

// `bytes_` is declared before `length_`, so it is filled when `Measure` reads it. `Measure` throws
// for a broken file.
AudioClip::AudioClip(const AssetFile& file) : Asset(file.path), bytes_(file.bytes), length_(Speaker::Measure(bytes_)) {}

std::shared_ptr<AudioClip> AudioClip::StandIn(const AssetFile& file) {
    return std::shared_ptr<AudioClip>(new AudioClip(file.path));
}

Audio::Audio() : System(SystemOrder::Output) {}

// Defined here, where `Speaker` is a complete type, as the `unique_ptr` needs.
Audio::~Audio() = default;

void Audio::OpenDevice() {
    speaker_ = Speaker::Open();
}

std::shared_ptr<Voice> Audio::Play(Voice voice) {
    // An ended voice still joins the list until the frame's end, where it is skipped before its
    // clip, possibly null, is touched.
    voice.ended = !voice.clip || voice.clip->Bytes().empty();
    return voices_.emplace_back(std::make_shared<Voice>(std::move(voice)));
}

void Audio::OnFrameEnd() {
    const float elapsed = Time().RealDelta();
    for (const std::shared_ptr<Voice>& voice : voices_) {
        if (voice->ended || voice->paused) continue;
        if (voice->delay > 0) {
            // The overshoot is not carried over: a delay of 0.01 in a 0.016 second frame leaves
            // the position at 0 until the next frame.
            voice->delay -= elapsed;
        } else if (!voice->loop && voice->position > voice->clip->Length() + Speaker::kLatency) {
            voice->ended = true;
        } else {
            voice->position += elapsed;
        }
    }
    std::erase_if(voices_, [](const std::shared_ptr<Voice>& voice) { return voice->ended; });
    // The speaker holds its own pointers to the voices it plays, so it still sees `ended` on those
    // just erased and halts their channels.
    if (speaker_) speaker_->Follow(voices_, masterVolume);
}

void PlaySound(std::shared_ptr<AudioClip> clip, float volume) {
    if (clip) Shared<Audio>().Play({.clip = std::move(clip), .volume = volume});
}

void PlayUiSound(std::shared_ptr<AudioClip> clip, float volume) {
    PlaySound(std::move(clip), volume * Shared<Audio>().uiVolume);
}

void AudioSource::Describe(Schema<AudioSource>& schema) {
    schema.Optional("clip", &AudioSource::clip)
        .Optional("loop", &AudioSource::loop)
        .Optional("volume", &AudioSource::volume_)
        .Optional("playOnEnable", &AudioSource::playOnEnable_)
        .Optional("startDelay", &AudioSource::startDelay_);
}

void AudioSource::Play(float delay) {
    // Ends the old voice before its pointer is replaced; otherwise it would play on with nothing
    // here to stop it.
    Stop();
    voice_ = Shared<Audio>().Play({.clip = clip, .volume = volume_, .loop = loop, .delay = delay});
}

void AudioSource::Pause() {
    if (voice_) voice_->paused = true;
}

void AudioSource::Stop() {
    if (voice_) voice_->ended = true;
}

void AudioSource::SetVolume(float volume) {
    volume_ = Clamp01(volume);
    if (voice_) voice_->volume = volume_;
}

void AudioSource::OnEnable() {
    if (playOnEnable_) Play(startDelay_);
}

}  // namespace engine

#include "engine/audio/speaker.h"

#include <algorithm>

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include "engine/core/error.h"
#include "engine/core/log.h"

namespace engine {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kBufferSamples = 1024;
/// A voice that found no free channel for this long is left out, since it would be heard too late.
constexpr float kLatestStart = 0.5f;

SDL_RWops* StreamOf(std::string_view bytes) {
    return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}

/// The reader allocates what a chunk's head claims before it reads, so a few bytes could ask for gigabytes.
void CheckChunkSizes(std::string_view wave) {
    constexpr std::size_t kFileHead = 12, kChunkHead = 8;
    for (std::size_t at = kFileHead; at + kChunkHead <= wave.size();) {
        std::uint64_t length = 0;
        for (std::size_t byte = kChunkHead; byte-- > kChunkHead / 2;)
            length = length << 8 | static_cast<std::uint8_t>(wave[at + byte]);
        const std::size_t left = wave.size() - at - kChunkHead;
        if (length > left)
            throw Error("its chunk \"{}\" claims {} bytes, of which the file holds {}", wave.substr(at, 4), length,
                        left);
        // Chunks are padded to an even length.
        at += kChunkHead + length + (length & 1);
    }
}

/// ALSA's error handler, as its library declares it.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);

void IgnoreAlsaError(const char* /*file*/, int /*line*/, const char* /*function*/, int /*error*/,
                     const char* /*format*/, ...) {}

/// ALSA writes its errors straight to the standard error stream, eight lines on a machine without a sound card, and
/// many more once they go anywhere else, since it then reports what it tried along the way too. SDL's error, which the
/// log gets, says what failed. The library is the one that SDL loads, and it stays loaded, since the handler lives in
/// it.
void SilenceAlsa() {
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!alsa) return;
    using SetHandler = int (*)(AlsaErrorHandler);
    if (const auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&IgnoreAlsaError);
}

}  // namespace

std::unique_ptr<Speaker> Speaker::Open() {
    SilenceAlsa();
    if (Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, 2, kBufferSamples) != 0) {
        LogWarning("no sound: the game plays silently, since the sound device cannot be opened ({})", SDL_GetError());
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<Speaker>(new Speaker);
}

float Speaker::Measure(std::string_view bytes) {
    SDL_AudioSpec format;
    Uint8* samples = nullptr;
    Uint32 size = 0;
    CheckChunkSizes(bytes);
    if (!SDL_LoadWAV_RW(StreamOf(bytes), 1, &format, &samples, &size)) throw Error("{}", SDL_GetError());
    SDL_FreeWAV(samples);
    return static_cast<float>(size) / (SDL_AUDIO_BITSIZE(format.format) / 8.0f * format.channels * format.freq);
}

Speaker::~Speaker() {
    for (const auto& [path, chunk] : chunks_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* Speaker::ChunkOf(const AudioClip& clip) {
    Mix_Chunk*& chunk = chunks_[clip.Path()];
    if (!chunk) chunk = Mix_LoadWAV_RW(StreamOf(clip.Bytes()), 1);
    return chunk;
}

void Speaker::Follow(std::span<const std::shared_ptr<Voice>> voices, float masterVolume) {
    for (int channel = 0; channel < kChannels; ++channel) {
        if (!channels_[channel] || !channels_[channel]->ended) continue;
        Mix_HaltChannel(channel);
        channels_[channel] = nullptr;
    }

    for (const std::shared_ptr<Voice>& voice : voices) {
        auto slot = std::ranges::find(channels_, voice);
        const bool starting = slot == channels_.end();
        if (starting) {
            if (voice->delay > 0 || voice->paused || (!voice->loop && voice->position > kLatestStart)) continue;
            if ((slot = std::ranges::find(channels_, std::shared_ptr<Voice>())) == channels_.end()) continue;
            *slot = voice;
        }
        const int channel = static_cast<int>(slot - channels_.begin());
        Mix_Volume(channel, RoundToInt(Clamp01(voice->volume) * Clamp01(masterVolume) * MIX_MAX_VOLUME));
        if (starting) Mix_PlayChannel(channel, ChunkOf(*voice->clip), voice->loop ? -1 : 0);
        if (voice->paused != (Mix_Paused(channel) != 0)) voice->paused ? Mix_Pause(channel) : Mix_Resume(channel);
    }
}

}  // namespace engine

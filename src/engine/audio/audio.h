#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/core/system.h"
#include "engine/scene/object.h"

namespace engine {

/// A sound or a piece of music, as an uncompressed WAV file.
class AudioClip : public Asset {
public:
    static constexpr std::string_view kExtensions[] = {".wav"};

    explicit AudioClip(const AssetFile& file);
    /// A broken sound is left out: in its place is one that plays nothing.
    static std::shared_ptr<AudioClip> StandIn(const AssetFile& file);

    float Length() const { return length_; }
    const std::string& Bytes() const { return bytes_; }

private:
    explicit AudioClip(std::string path) : Asset(std::move(path)), length_(0) {}

    std::string bytes_;
    float length_;
};

/// One playing of a clip. Whoever holds it steers it by its fields, which take effect at the end of the frame.
struct Voice {
    std::shared_ptr<AudioClip> clip;
    float volume = 1;
    bool loop = false;
    float delay = 0;  ///< real seconds until it starts
    bool paused = false;
    bool ended = false;
    float position = 0;  ///< seconds played
};

class Speaker;

/// Keeps the voices. They run their course the same way with and without a sound device.
class Audio : public System {
public:
    Audio();
    ~Audio() override;

    /// Without a sound device the game stays silent.
    void OpenDevice();

    /// A null clip, or one that stands in for a broken file, gives a voice that has ended.
    std::shared_ptr<Voice> Play(Voice voice);
    const std::vector<std::shared_ptr<Voice>>& Voices() const { return voices_; }

    float masterVolume = 1;
    /// Of the sounds that controls make.
    float uiVolume = 1;

private:
    void OnFrameEnd() override;

    std::vector<std::shared_ptr<Voice>> voices_;
    std::unique_ptr<Speaker> speaker_;
};

/// Sound has no place in space: everything is heard at its own volume. A null clip plays nothing.
void PlaySound(std::shared_ptr<AudioClip> clip, float volume = 1);
void PlayUiSound(std::shared_ptr<AudioClip> clip, float volume = 1);

/// Marks the object that hears.
class AudioListener : public Component {};

/// Plays one clip at a time, and falls silent when it is disabled.
class AudioSource : public Component {
public:
    static void Describe(Schema<AudioSource>& schema);

    /// From the start, also when it is playing.
    void Play(float delay = 0);
    void Pause();
    void Stop();
    /// Also while it waits out its delay.
    bool IsPlaying() const { return voice_ && !voice_->ended && !voice_->paused; }

    float Volume() const { return volume_; }
    void SetVolume(float volume);

    /// Both count from the next `Play`.
    std::shared_ptr<AudioClip> clip;
    bool loop = false;

private:
    void OnEnable() override;
    void OnDisable() override { Stop(); }

    std::shared_ptr<Voice> voice_;
    float volume_ = 1;
    bool playOnEnable_ = false;
    float startDelay_ = 0;
};

}  // namespace engine

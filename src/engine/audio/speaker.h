#pragma once

#include <array>
#include <map>
#include <memory>
#include <span>

#include "engine/audio/audio.h"

struct Mix_Chunk;

namespace engine {

/// The sound device: it makes the mixer's channels follow the voices.
class Speaker {
public:
    /// The device may be this many seconds behind a voice, which must not be cut off before it has been heard.
    static constexpr float kLatency = 0.25f;

    /// Null, with a line in the log, when there is no device.
    static std::unique_ptr<Speaker> Open();
    /// The length of a WAV file in seconds. Raises an `Error` when it is not one.
    static float Measure(std::string_view bytes);

    ~Speaker();

    void Follow(std::span<const std::shared_ptr<Voice>> voices, float masterVolume);

private:
    static constexpr int kChannels = 32;

    Speaker() = default;
    Mix_Chunk* ChunkOf(const AudioClip& clip);

    std::array<std::shared_ptr<Voice>, kChannels> channels_;
    std::map<std::string, Mix_Chunk*> chunks_;  // in the device's format, by resource path
};

}  // namespace engine

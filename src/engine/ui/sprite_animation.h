#pragma once

#include <string>
#include <vector>

#include "engine/scene/object.h"

namespace engine {

/// Runs the `Sprite` on its object through a series of sprites, in game time. It plays from its start.
class SpriteAnimation : public Component {
public:
    static void Describe(Schema<SpriteAnimation>& schema);

    /// False once one that does not loop has shown its last frame.
    bool IsPlaying() const { return playing_; }
    /// From the first frame.
    void Restart();
    void Pause() { playing_ = false; }
    void Resume() { playing_ = true; }

private:
    void ResolveFrames();
    void OnEnable() override { ShowFrame(); }
    void OnFrame() override;
    void ShowFrame();

    std::vector<std::string> frames_;
    std::string prefix_;
    float framesPerSecond_ = 30;
    bool loop_ = true;
    bool playing_ = true;
    float position_ = 0;  // in frames
};

}  // namespace engine

/*
 * Turns elapsed time into the name of a sprite. OnFrame advances a position counted in frames, and
 * ShowFrame rounds it down to an entry of the list and hands that name to the Sprite on the same
 * object. ResolveFrames has to settle that list first, as the schema's check.
 */
#include "engine/ui/sprite_animation.h"

#include "engine/scene/scene.h"
#include "engine/ui/sprite.h"

namespace engine {

void SpriteAnimation::Describe(Schema<SpriteAnimation>& schema) {
    schema.Optional("frames", &SpriteAnimation::frames_)
        .Optional("prefix", &SpriteAnimation::prefix_)
        .Optional("framesPerSecond", &SpriteAnimation::framesPerSecond_)
        .Optional("loop", &SpriteAnimation::loop_)
        .Check(&SpriteAnimation::ResolveFrames);
}

void SpriteAnimation::ResolveFrames() {
    const Sprite& sprite = Require(Get<Sprite>(), "the Sprite beside it");
    if (frames_.empty() && !prefix_.empty()) {
        frames_ = sprite.GetAtlas()->NamesStartingWith(prefix_);
        // So that "spark10" follows "spark9".
        std::ranges::stable_sort(frames_, {}, &std::string::size);
    }
    if (frames_.empty()) throw Error("there are no frames");
    for (const std::string& frame : frames_) sprite.RequireSprite(frame);
}

void SpriteAnimation::Restart() {
    position_ = 0;
    playing_ = true;
    ShowFrame();
}

void SpriteAnimation::OnFrame() {
    if (!playing_) return;
    const auto length = static_cast<float>(frames_.size());
    position_ += Time().Delta() * framesPerSecond_;
    // With 4 frames and a position of 4.5, a loop wraps round and plays on. Otherwise playing
    // stops and the position stays at 4.5, which ShowFrame clamps to the last index, 3.
    if (position_ >= length) {
        playing_ = loop_ && length > 0;
        if (playing_) position_ = Repeat(position_, length);
    }
    ShowFrame();
}

void SpriteAnimation::ShowFrame() {
    const Ref<Sprite> sprite = Get<Sprite>();
    // An empty list must not reach the clamp, whose upper bound would be -1.
    if (!sprite || frames_.empty()) return;
    const std::string& frame = frames_[std::clamp(FloorToInt(position_), 0, static_cast<int>(frames_.size()) - 1)];
    if (frame != sprite->SpriteName()) sprite->SetSpriteName(frame);
}

}  // namespace engine

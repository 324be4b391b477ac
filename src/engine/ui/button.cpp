/*
 * Turns pointer events into clicks and a look. The setters and the press events store their value
 * and call `ShowState()`, which works out tint, scale and sprite afresh from the stored fields.
 * `OnPointerClick()` changes none of that state. The target's sprite name is shared with the game,
 * so `normalSprite_` keeps the game's name while `spriteSwapped_` says that the button shows one
 * of its own.
 */
#include "engine/ui/button.h"

#include "engine/audio/audio.h"
#include "engine/scene/scene.h"
#include "engine/ui/sprite.h"
#include "engine/ui/theme.h"

namespace engine {

void Button::Describe(Schema<Button>& schema) {
    schema.Optional("onClick", &Button::onClick)
        .Optional("interactable", &Button::interactable_)
        .Optional("target", &Button::target_)
        .Optional("pressedSprite", &Button::pressedSprite_)
        .Optional("disabledSprite", &Button::disabledSprite_)
        .Optional("defaultColor", &Button::defaultColor_)
        .Optional("pressedColor", &Button::pressedColor_)
        .Optional("disabledColor", &Button::disabledColor_)
        .Optional("pressedScale", &Button::pressedScale_)
        .Optional("sound", &Button::sound_)
        .Optional("silent", &Button::silent_)
        .Check(&Button::CheckSprites);
}

void Button::CheckSprites() const {
    const Ref<Sprite> sprite = Target().As<Sprite>();
    for (const std::string& name : {pressedSprite_, disabledSprite_}) {
        // A button that changes only its colours and scale may do without a Sprite.
        if (!name.empty()) Require(sprite, "the Sprite to show its sprites on").RequireSprite(name);
    }
}

void Button::SetInteractable(bool interactable) {
    interactable_ = interactable;
    ShowState();
}

void Button::SetNormalSprite(std::string name) {
    normalSprite_ = std::move(name);
    // Stops `ShowState()` from overwriting the new name with the one that the sprite still shows.
    spriteSwapped_ = true;
    ShowState();
}

void Button::SetDefaultColor(Color color) {
    defaultColor_ = color;
    ShowState();
}

void Button::SetDisabledColor(Color color) {
    disabledColor_ = color;
    ShowState();
}

void Button::OnDisable() {
    // Otherwise a button switched off in mid-press would look pressed when it is enabled again.
    SetPressed(false);
}

void Button::OnPointerClick() {
    if (!interactable_) return;
    if (!silent_) PlayUiSound(sound_ ? sound_ : Shared<UiTheme>().clickSound);
    onClick.Raise(*this);
}

void Button::SetPressed(bool pressed) {
    pressed_ = pressed;
    ShowState();
}

Ref<Widget> Button::Target() const {
    return target_ ? target_ : Get<Widget>();
}

void Button::ShowState() {
    const Ref<Widget> target = Target();
    if (!target) return;
    std::string_view stateSprite;
    // Tested before the press, so a held button that is not interactable keeps its full size.
    if (!interactable_) {
        target->emphasis = {disabledColor_, 1};
        stateSprite = disabledSprite_;
    } else if (pressed_) {
        target->emphasis = {defaultColor_ * pressedColor_, pressedScale_};
        stateSprite = pressedSprite_;
    } else {
        target->emphasis = {defaultColor_, 1};
    }

    // At rest the sprite is left to the game, which may change it without telling the button.
    const Ref<Sprite> sprite = target.As<Sprite>();
    if (!sprite) return;
    // Must come before the flag changes. With `a` at rest and `b` for pressed, the press stores
    // `a` and shows `b`; the release skips this read, which would store `b`, and puts `a` back.
    if (!spriteSwapped_) normalSprite_ = sprite->SpriteName();
    spriteSwapped_ = !stateSprite.empty();
    sprite->SetSpriteName(spriteSwapped_ ? std::string(stateSprite) : normalSprite_);
}

}  // namespace engine

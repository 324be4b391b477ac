#pragma once

#include <memory>
#include <string>

#include "engine/scene/event.h"
#include "engine/ui/control.h"

namespace engine {

class AudioClip;
class Widget;

/// Raises `onClick`, and answers a press with a sound and by darkening and shrinking its widget and all under that.
///
/// There are two ways to stop its clicks: `SetInteractable(false)` also dims it, `SetEnabled(false)` leaves its look.
class Button : public Control {
public:
    static void Describe(Schema<Button>& schema);

    bool IsInteractable() const { return interactable_; }
    void SetInteractable(bool interactable);

    /// The sprite shown at rest.
    const std::string& NormalSprite() const { return normalSprite_; }
    void SetNormalSprite(std::string name);
    /// Tints that multiply the colours of its widgets: at rest, and while it is not interactable.
    Color DefaultColor() const { return defaultColor_; }
    void SetDefaultColor(Color color);
    Color DisabledColor() const { return disabledColor_; }
    void SetDisabledColor(Color color);

    Event onClick;

private:
    void CheckSprites() const;
    void OnEnable() override { ShowState(); }
    void OnDisable() override;
    void OnPointerPress(bool pressed, const Touch&) override { SetPressed(pressed); }
    void OnPointerDragStart(const Touch&) override { SetPressed(false); }
    void OnPointerClick() override;
    void SetPressed(bool pressed);
    Ref<Widget> Target() const;
    void ShowState();

    Ref<Widget> target_;
    std::string normalSprite_;
    std::string pressedSprite_;
    std::string disabledSprite_;
    Color defaultColor_ = kWhite;
    Color pressedColor_{0.85f, 0.85f, 0.85f, 1};
    Color disabledColor_{0.5f, 0.5f, 0.56f, 1};
    float pressedScale_ = 0.96f;
    std::shared_ptr<AudioClip> sound_;
    bool silent_ = false;
    bool interactable_ = true;
    bool pressed_ = false;
    bool spriteSwapped_ = false;
};

}  // namespace engine

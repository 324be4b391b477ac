#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/scene/object.h"
#include "framework/windows/xbox_key.h"

namespace engine {
class Panel;
}

namespace torvi {

class KeyDiscription;

/// What a layer's `OnLoad` may ask for.
struct LoadOperation {
    /// The layer waits behind the loading box until it calls `FinishLoading` itself.
    bool startLoading = false;
    /// Localised pictures in the layer take their pixel size when they are swapped.
    bool resetSprite = true;
};

/// The base of every window, message box and dialogue: one life cycle, driven by `UISystem`, and a selected button that
/// a controller can move. A subclass with an `OnFrame` of its own keeps no selection.
class UILayer : public engine::Component {
public:
    enum class Type { Window, MessageBox };

    /// Hiding puts a layer where a shown one stands, so windows cover each other only with their own content.
    static constexpr engine::Vec3 hidePosition{0};

    virtual Type type() const { return Type::Window; }
    virtual bool loaded() const { return loaded_; }
    virtual void setLoaded(bool value) { loaded_ = value; }
    virtual bool hide() const { return engine::NearlyEqual(Owner().LocalPosition(), hidePosition); }
    virtual void setHide(bool hidden) { Owner().SetLocalPosition(hidden ? hidePosition : engine::Vec3(0)); }
    bool isTopLayer() const;

    /// Called by `UISystem` once the layer's object is in place.
    virtual void Create();
    virtual void FinishLoading();
    void Destroy() { OnUnload(); }

    virtual void OnLoad(LoadOperation&) {}
    virtual void OnCreated() {}
    virtual void OnUnload() {}
    virtual void OnEscape();

    // The selection: among the objects that carry a click message.

    engine::Ref<engine::Object> selected() const { return m_pobjSelected; }
    /// Scrolls it into view, and tells the old and the new selection with "OnCursorSelected".
    void setSelected(const engine::Ref<engine::Object>& button);
    /// Replaces a selection that can no longer be clicked by the default one.
    void UpdateSelected();
    std::vector<engine::Ref<engine::Object>> FindButtons();
    /// The topmost button, and of those the leftmost.
    virtual engine::Ref<engine::Object> FindDefaultButton();
    /// Whether more than half of the target lies inside the panel's clip, on each axis.
    static bool IsVisible(const engine::Panel& panel, engine::Object& target);
    void ProcessDraggablePanel();
    virtual void OnSelectChange() {}

    // The controller.

    /// One pass over the sticks and keys.
    void UpdateJoystickInput();
    /// As read in the latest pass of any layer.
    static bool KeyDown(XboxKeyCode key);
    virtual void OnLAxisMove(engine::Vec2 delta);
    virtual void OnRAxisMove(engine::Vec2) {}
    virtual void OnXboxKey(const KeyEvent& event);
    void CreateCursor();
    void CreateKeyDiscription();

    /// Of the latest `Create`.
    std::optional<LoadOperation> loadOp;
    engine::Ref<engine::Object> lastSelected;
    engine::Ref<engine::Component> cursor;
    engine::Ref<KeyDiscription> keyDiscription;

private:
    /// Turns a held stick into steps: one at once, the next after a pause, then quickly. `firstBlood`: held since its
    /// last step; `secondBlood`: past its first repeat; `startAxis`: the real time of its last step.
    struct StickRepeat {
        bool Steps(engine::Vec2 push);

        bool& firstBlood;
        bool& secondBlood;
        float& startAxis;
    };

    void OnFrame() override { UpdateSelected(); }
    void ProcessLAxis();
    void ProcessRAxis();
    void ProcessJoystickButton();
    bool AcceptsStep(StickRepeat stick, engine::Vec2 push, std::string_view name);

    engine::Ref<engine::Object> m_pobjSelected;
    bool firstBlood_l = false;
    bool secondBlood_l = false;
    float startAxis_l = 0;
    bool firstBlood_r = false;
    bool secondBlood_r = false;
    float startAxis_r = 0;
    bool loaded_ = false;
    bool anyAlterKeyDown = false;
    bool anyKeyDownInAlter = false;
    std::uint64_t buttonlessVersion_ = 0;  // the scene's version when the layer was last found to have no buttons
    // Whether the latest walk of `FindButtons` met any click message, usable or not; unset when none has run since
    // `UpdateSelected` began.
    std::optional<bool> walkMetClickMessage_;
};

/// A layer that waits its turn in the dialogue queue. It has no click blocker.
class UIDialogue : public UILayer {};

}  // namespace torvi

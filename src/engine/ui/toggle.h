#pragma once

#include <vector>

#include "engine/scene/event.h"
#include "engine/ui/control.h"

namespace engine {

class Widget;

/// A check box or, in a group, a tab or radio button. A group is all toggles of one number, other than 0, under the
/// same outermost panel; at most one of them is on, and a click never switches that one off.
class Toggle : public Control {
public:
    static void Describe(Schema<Toggle>& schema);

    /// The toggle whose `onChange` is being raised.
    static Ref<Toggle> Current();

    bool IsOn() const { return on_; }
    /// Raises `onChange` on every toggle that changes: first on the one that goes off.
    void SetOn(bool on) { Switch(on, true); }
    /// The same without any event.
    void SetStartingState(bool on) { Switch(on, false); }

    int Group() const { return group_; }
    void SetGroup(int group);
    /// The widget whose alpha is 1 while the toggle is on and 0 while it is off, which hides all under it too.
    Ref<Widget> ActiveSprite() const { return activeSprite_; }
    void SetActiveSprite(const Ref<Widget>& widget);

    /// Offers the new state.
    Event onChange;

private:
    void OnCreate() override;
    void OnPointerClick() override;
    void Switch(bool on, bool notify);
    void SwitchOthersOff(bool notify);
    void ShowState() const;

    bool on_ = false;
    int group_ = 0;
    Ref<Widget> activeSprite_;
    std::vector<Ref<Object>> shows_;
    std::vector<Ref<Object>> hides_;
};

}  // namespace engine

/*
 * Keeps a toggle's state, its visuals and its group in step. Clicks and setters of the state go
 * through `Switch`, which stores the state, switches the rest of the group off, shows the result
 * and raises `onChange` last.
 */
#include "engine/ui/toggle.h"

#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/panel.h"
#include "engine/ui/widget.h"

namespace engine {
namespace {

struct ToggleEvent {
    Ref<Toggle> sender;
};

/// The object of the outermost panel around `object`, or else the top of its tree.
Ref<Object> GroupScopeOf(Ref<Object> object) {
    Ref<Object> outermostPanel;
    for (;; object = object->Parent()) {
        // Overwritten on the way up, so the last panel met wins.
        if (object->Get<Panel>()) outermostPanel = object;
        if (!object->Parent()) return outermostPanel ? outermostPanel : object;
    }
}

}  // namespace

void Toggle::Describe(Schema<Toggle>& schema) {
    schema.Optional("on", &Toggle::on_)
        .Optional("group", &Toggle::group_)
        .Optional("activeSprite", &Toggle::activeSprite_)
        .Optional("shows", &Toggle::shows_)
        .Optional("hides", &Toggle::hides_)
        .Optional("onChange", &Toggle::onChange);
}

Ref<Toggle> Toggle::Current() {
    return Shared<ToggleEvent>().sender;
}

void Toggle::SetGroup(int group) {
    group_ = group;
    // A toggle that joins a group while on stays on, and the others go off without events.
    if (on_) SwitchOthersOff(false);
}

void Toggle::SetActiveSprite(const Ref<Widget>& widget) {
    activeSprite_ = widget;
    ShowState();
}

void Toggle::OnCreate() {
    Control::OnCreate();
    ShowState();
}

void Toggle::OnPointerClick() {
    if (const Ref<Button> button = Get<Button>(); button && !button->IsInteractable()) return;
    // In a group the answer is always on, so a click on the lit tab ends in `Switch` as no change.
    SetOn(group_ != 0 || !on_);
}

void Toggle::Switch(bool on, bool notify) {
    if (std::exchange(on_, on) == on) return;
    if (on) SwitchOthersOff(notify);
    ShowState();
    // Handlers of the toggles just switched off have already run and may have destroyed this one.
    if (!notify || !IsAlive()) return;
    // Put back afterwards, because a handler may switch another toggle and so raise an event
    // inside this one.
    const Ref<Toggle> outer = std::exchange(Shared<ToggleEvent>().sender, this);
    onChange.Raise(*this, on_);
    Shared<ToggleEvent>().sender = outer;
}

void Toggle::SwitchOthersOff(bool notify) {
    if (group_ == 0) return;
    for (const Ref<Toggle>& other : GroupScopeOf(&Owner())->GetAllInChildren<Toggle>(Search::IncludeInactive)) {
        if (other && other != this && other->group_ == group_) other->Switch(false, notify);
    }
}

void Toggle::ShowState() const {
    if (activeSprite_) activeSprite_->SetAlpha(on_ ? 1 : 0);
    for (const Ref<Object>& object : hides_) {
        if (object) object->SetActive(!on_);
    }
    for (const Ref<Object>& object : shows_) {
        if (object) object->SetActive(on_);
    }
}

}  // namespace engine

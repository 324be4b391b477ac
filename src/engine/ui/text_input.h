#pragma once

#include <string>

#include "engine/scene/event.h"
#include "engine/ui/control.h"

namespace engine {

class Label;
class Widget;

/// A line of text that the player types. A click gives it the focus; Return submits; a press elsewhere or Escape
/// leaves it. Text too long for the label shows its end.
class TextInput : public Control {
public:
    static void Describe(Schema<TextInput>& schema);

    const std::string& Value() const { return value_; }
    /// Raises no event.
    void SetValue(std::string_view value);

    bool HasFocus() const;
    void SetFocus(bool focus);
    /// Gives up the focus and raises `onSubmit`.
    void Submit();

    /// Both offer the text.
    Event onChange;
    Event onSubmit;

private:
    void OnEnable() override;
    void OnDisable() override { SetFocus(false); }
    void OnFrame() override;
    void OnPointerClick() override { SetFocus(true); }
    void ReadKeys();
    void ShowValue();
    void ShowCaret();

    Ref<Label> label_;
    Ref<Widget> placeholder_;
    Ref<Widget> caret_;
    std::string value_;
    int maxLength_ = 0;
};

}  // namespace engine

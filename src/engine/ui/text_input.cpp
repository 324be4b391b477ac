/*
 * Keeps a line of typed text and shows it through a label, with an optional placeholder and caret.
 * While the input has the focus, OnFrame reads the keys, and each edit passes through SetValue,
 * which filters it and refreshes the label. The focus itself is kept by the shared UiInput.
 */
#include "engine/ui/text_input.h"

#include "engine/core/text.h"
#include "engine/scene/scene.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_input.h"

namespace engine {

void TextInput::Describe(Schema<TextInput>& schema) {
    schema.Required("label", &TextInput::label_)
        .Optional("placeholder", &TextInput::placeholder_)
        .Optional("caret", &TextInput::caret_)
        .Optional("value", &TextInput::value_)
        .Optional("maxLength", &TextInput::maxLength_)
        .Optional("onChange", &TextInput::onChange)
        .Optional("onSubmit", &TextInput::onSubmit);
}

void TextInput::SetValue(std::string_view value) {
    std::string accepted;
    int length = 0;
    // The limit counts characters, not bytes, and those dropped below do not use it up.
    for (std::size_t position = 0; position < value.size() && (maxLength_ <= 0 || length < maxLength_);) {
        const char32_t character = DecodeUtf8(value, position);
        if (character < ' ') continue;
        AppendUtf8(accepted, character);
        ++length;
    }
    value_ = std::move(accepted);
    ShowValue();
}

bool TextInput::HasFocus() const {
    return Shared<UiInput>().FocusedInput() == this;
}

void TextInput::SetFocus(bool focus) {
    // Without the comparison, an input that lacks the focus would take it from another one when
    // told to give it up.
    if (focus != HasFocus()) Shared<UiInput>().Focus(focus ? this : nullptr);
}

void TextInput::Submit() {
    // The focus goes first, so a handler that sets it again has the last word.
    SetFocus(false);
    onSubmit.Raise(*this, value_);
}

void TextInput::OnEnable() {
    // Typed brackets such as [ff0000] should show as they are, not colour the text.
    label_->SetMarkup(false);
    ShowValue();
    ShowCaret();
}

void TextInput::OnFrame() {
    if (HasFocus()) ReadKeys();
    // A handler raised while reading the keys may have destroyed this object.
    if (IsAlive()) ShowCaret();
}

void TextInput::ReadKeys() {
    const Input& input = Shared<Input>();
    if (input.WentDown(Key::Backspace) || !input.TypedText().empty()) {
        const std::string before = value_;
        std::size_t kept = before.size();
        if (input.WentDown(Key::Backspace)) {
            // Stops with `kept` at the start of the last character, so Backspace removes all the
            // bytes of a multibyte one.
            for (std::size_t next = 0; next < before.size(); DecodeUtf8(before, next)) kept = next;
        }
        SetValue(before.substr(0, kept) + input.TypedText());
        // Backspace in an empty field, or typing past the limit, changes nothing and raises
        // nothing.
        if (value_ != before) onChange.Raise(*this, value_);
    }
    // Comes after the edit, so that text typed in the same frame is submitted too.
    if (input.WentDown(Key::Return)) Submit();
    if (input.WentDown(Key::Escape)) SetFocus(false);
}

void TextInput::ShowValue() {
    const auto isTooLong = [this] { return label_->LineCount() > 1 || label_->Overflows(); };
    label_->SetText(value_);
    // Drops characters from the front until the rest fits; only the label's text is cut, not the
    // value.
    for (std::size_t start = 0; start < value_.size() && isTooLong();) {
        DecodeUtf8(value_, start);
        label_->SetText(value_.substr(start));
    }
    if (placeholder_) placeholder_->SetEnabled(value_.empty());
}

void TextInput::ShowCaret() {
    constexpr float kBlinkSeconds = 1;
    if (!caret_) return;
    caret_->SetEnabled(HasFocus() && Repeat(Time().Real(), kBlinkSeconds) < kBlinkSeconds / 2);
    const Rect box = label_->LocalRect();
    caret_->Owner().SetPosition(label_->Owner().ToWorld({box.x + label_->TextSize().x, box.Center().y, 0}));
}

}  // namespace engine

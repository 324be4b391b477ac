/*
 * Writes the text of a string id into a label and passes text and colour through to it. The label
 * is fetched on first use, which also writes the text of an id set beforehand; the other methods
 * therefore reach it through `label()`.
 */
#include "data/language/string_id_label.h"

#include "data/language/string_id_table.h"
#include "engine/core/text.h"
#include "engine/scene/scene.h"
#include "engine/ui/label.h"
#include "framework/helpers/common.h"

namespace torvi {

void StringIDLabel::Describe(engine::Schema<StringIDLabel>& schema) {
    schema.Optional("mStringID", &StringIDLabel::mStringID);
}

engine::Ref<engine::Label> StringIDLabel::label() {
    if (mLabel) return mLabel;
    mLabel = Get<engine::Label>();
    if (!mStringID.empty()) mLabel->SetText(TextOfId());
    return mLabel;
}

void StringIDLabel::setStringID(std::string_view id) {
    if (id == mStringID) return;
    mStringID = engine::Trim(id);
    // Clearing the id leaves the last text on show.
    if (!mStringID.empty()) setText(TextOfId());
}

std::string StringIDLabel::text() {
    return label()->Text();
}

void StringIDLabel::setText(std::string text) {
    label()->SetText(std::move(text));
}

engine::Color StringIDLabel::color() {
    return label()->GetColor();
}

void StringIDLabel::setColor(engine::Color color) {
    label()->SetColor(color);
}

void StringIDLabel::Format(const std::vector<std::string>& params) {
    // With an id the pattern comes fresh from the table, so each call finds its marks again.
    // Without one, the first call replaces the marks in the shown text, and a second has none of
    // those left to fill.
    setText(Common::FillString(mStringID.empty() ? text() : TextOfId(), params));
}

std::string StringIDLabel::TextOfId() const {
    return StringIDTable::GetUIString(mStringID).value_or("N/A");
}

}  // namespace torvi

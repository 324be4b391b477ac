/*
 * Fills the message and hint labels of a standard box by string id, or the message with plain
 * text. Values for the message are formatted in after its text is set.
 */
#include "framework/windows/general_message_box.h"

#include "data/language/string_id_label.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"

namespace torvi {

void GeneralMessageBox::Describe(engine::Schema<GeneralMessageBox>& schema) {
    schema.Extends<UIMessageBox>()
        .Required("info", &GeneralMessageBox::info)
        .Required("hints", &GeneralMessageBox::hints)
        .Operation("OnClick", &GeneralMessageBox::OnClick);
}

void GeneralMessageBox::Init(const std::string& infoId, const std::string& hintsId) {
    info->setStringID(infoId);
    setHintsID(hintsId);
}

void GeneralMessageBox::setInfoText(const std::string& text) {
    info->setText(text);
}

void GeneralMessageBox::setFormatInfo(const std::vector<std::string>& values) {
    info->Format(values);
}

void GeneralMessageBox::OnFirstFrame() {
    // Logged here and not in Init, so values that a caller formats in right after Init are part of
    // the line.
    engine::LogInfo("the player is told {:?}", info->text());
}

void GeneralMessageBox::setHintsID(const std::string& id) {
    hints->setStringID(id);
}

}  // namespace torvi

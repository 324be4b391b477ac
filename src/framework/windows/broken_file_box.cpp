/*
 * Builds a GeneralMessageBox through UISystem and returns null when none is created.
 */
#include "framework/windows/broken_file_box.h"

#include "framework/windows/ui_system.h"

namespace torvi {

engine::Ref<GeneralMessageBox> PopBrokenFileBox(std::string_view textId, std::string_view withoutFileId,
                                                std::string_view file) {
    const auto box = UISystem::Instance().CreateMessageBox<GeneralMessageBox>("GUI/General/GeneralMessageBox");
    if (!box) return nullptr;
    box->Init(std::string(file.empty() ? withoutFileId : textId), "");
    // Must follow Init, because it formats the text that Init has put in the label.
    if (!file.empty()) box->setFormatInfo({std::string(file)});
    return box;
}

}  // namespace torvi

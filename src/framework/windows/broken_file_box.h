#pragma once

#include <string_view>

#include "framework/windows/general_message_box.h"

namespace torvi {

/// Opens the standard box that says that something cannot go on because a file of the game is damaged: the text of
/// `textId`, in which "$0" stands for the file. Without a file to name, the text of `withoutFileId`.
engine::Ref<GeneralMessageBox> PopBrokenFileBox(std::string_view textId, std::string_view withoutFileId,
                                                std::string_view file);

}  // namespace torvi

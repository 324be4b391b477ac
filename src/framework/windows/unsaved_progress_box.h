#pragma once

#include "framework/windows/general_message_box.h"

namespace engine {
enum class StoreProblem;
}

namespace torvi {

/// Opens the standard box that says that progress cannot be saved now, why, and in which folder.
engine::Ref<GeneralMessageBox> PopUnsavedProgressBox(engine::StoreProblem problem);

/// Opens that box as the preferences become unavailable at the start, and for each save that fails in play, unless
/// the last such box is still open.
void TellUnsavedProgress();

}  // namespace torvi

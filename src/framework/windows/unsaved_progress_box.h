#pragma once

#include "framework/windows/general_message_box.h"

namespace engine {
enum class StoreProblem;
}

namespace torvi {

/// Opens the standard box that says that progress cannot be saved now, why, and in which folder.
engine::Ref<GeneralMessageBox> PopUnsavedProgressBox(engine::StoreProblem problem);

/// Opens that box once each time the preferences become unavailable: at the start, or as a save fails in play.
void TellUnsavedProgress();

}  // namespace torvi

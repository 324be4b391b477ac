#pragma once

#include "framework/windows/ui_window.h"

namespace torvi {

/// The window that sends an expedition's team out, or calls it back.
class ExpeditionTeamUI : public UIWindow {};

}  // namespace torvi

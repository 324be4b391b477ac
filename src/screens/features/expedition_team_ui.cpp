#include "screens/features/expedition_team_ui.h"

namespace torvi {}  // namespace torvi

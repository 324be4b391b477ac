#include "world/quest_ui.h"

namespace torvi {

void QuestUI::RefreshQuestData() {}

}  // namespace torvi

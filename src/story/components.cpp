/*
 * Adds the story's windows and list items to the engine's registry. Some calls pass several types
 * at once, such as StageUI with StageItem and BossUI. A component added to the list also needs its
 * header among the includes above.
 */
#include "app/components.h"

#include "engine/scene/registry.h"
#include "story/windows/boss_ui.h"
#include "story/windows/chara_item.h"
#include "story/windows/login_ui.h"
#include "story/windows/select_chara_ui.h"
#include "story/windows/share_ui.h"
#include "story/windows/stage_item.h"
#include "story/windows/stage_ui.h"
#include "story/windows/talk_ui.h"
#include "story/windows/torvi_login_ui.h"
#include "story/windows/torvi_setting_interface.h"
#include "story/windows/unlock_character.h"

namespace torvi {

void RegisterStory(engine::Registry& registry) {
    registry.Add<LoginUI>();
    registry.Add<TorviLoginUI>();
    registry.Add<TorviSettingInterface>();
    registry.Add<UnlockCharacter>();
    registry.Add<TalkUI>();
    registry.Add<SelectCharaUI, CharaItem>();
    registry.Add<StageUI, StageItem, BossUI>();
    registry.Add<ShareUI>();
}

}  // namespace torvi

/*
 * Hands the component classes of the feature screens to the engine's registry in one call, grouped
 * by the screen they belong to. Windows are listed together with the rows and message boxes they
 * use. Framework widgets that these screens rely on, such as RewardItem and UICountDown, are not
 * added here.
 */
#include "app/components.h"

#include "engine/scene/registry.h"
#include "screens/features/chat/ui_bottom_chat_input.h"
#include "screens/features/currency_ui.h"
#include "screens/features/expeditions/expedition_icons.h"
#include "screens/features/expeditions/expedition_main_ui.h"
#include "screens/features/expeditions/expedition_post_item.h"
#include "screens/features/expeditions/expedition_team_items.h"
#include "screens/features/expeditions/expedition_team_ui.h"
#include "screens/features/gifts/gift_box_ui.h"
#include "screens/features/gifts/gift_item.h"
#include "screens/features/main_ui.h"
#include "screens/features/phone/phone_ui.h"
#include "screens/features/phone/post_content_show.h"
#include "screens/features/store/draw_boxes.h"
#include "screens/features/store/exchange.h"
#include "screens/features/store/store_pages.h"
#include "screens/features/store/store_ui.h"
#include "screens/features/warehouse/ware_house_ui.h"

namespace torvi {

// A new window or row class of these screens needs its header above and a place in one of these
// lists.
void RegisterFeatureScreens(engine::Registry& registry) {
    registry.Add<MainUI, CurrencyUI>();
    registry.Add<StoreUI, ActivityContent, PageBtnItem, PageBtnToggle>();
    registry.Add<SureGetCardMsgBox, RechargeMsgBox, ExchangeItem, ExchangeMoreMsgBox>();
    registry.Add<GiftBoxUI, GiftItem, ReceiveAllMsgBox>();
    registry.Add<PhoneUI, PostItem, PostContentShow, PostInShowItem>();
    registry.Add<WareHouseUI, WareItem>();
    registry.Add<UIBottomChatInput>();
    // These work as a chain: the board spawns post rows, and each post row spawns its member
    // places and ability icons.
    registry.Add<ExpeditionMainUI, ExpeditionPostItem, CharaInExpeditionItem, ExpediAbilityItem>();
    registry
        .Add<ExpeditionTeamUI, ExpeditionRoleItem, ExpeditionTeamRoleItem, CharaAbilityItem, ExpeditionConditionItem>();
}

}  // namespace torvi

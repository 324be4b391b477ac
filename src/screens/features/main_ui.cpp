/*
 * Drives the hub screen: the first frame brings up the currency bar, the music and the player's
 * level, and after that the button handlers do the work. Some open a window directly, some show a
 * tip, and others send a request through a feature's controller, several of them behind a loading
 * box. The screen's one piece of state of its own is isShowUI, which keeps the sliding menus, the
 * fold button's picture and the currency bar in step.
 */
#include "screens/features/main_ui.h"

#include "controllers/features/expedition_msg_controller.h"
#include "controllers/features/phone_msg_controller.h"
#include "controllers/features/present_box_msg_controller.h"
#include "controllers/features/store_msg_controller.h"
#include "controllers/map/map_msg_controller.h"
#include "controllers/role/role_msg_controller.h"
#include "engine/animation/pose_tweens.h"
#include "engine/audio/audio.h"
#include "engine/core/text.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "engine/ui/sprite.h"
#include "framework/audio_system.h"
#include "framework/windows/pop_tips.h"
#include "framework/windows/ui_system.h"
#include "screens/character/role_info_ui.h"
#include "screens/features/currency_ui.h"

namespace torvi {
namespace {

constexpr std::string_view kWarehouseTemplate = "GUI/WareHouseUI/WareHouseUI";
constexpr std::string_view kEnterBoxTemplate = "GUI/MessageBox/EnterSiteMsgBox";
constexpr std::string_view kUnfoldPicture = "Imgs/Main/zhankai";
constexpr std::string_view kFoldPicture = "Imgs/Main/shouhui";
// Shared by the team and mass buttons, whose handlers do nothing but show it.
constexpr const char* kNotOpenYet = "尚未开放，敬请期待！";

}  // namespace

// OnWareClick and OnWareHouseClick are both registered, and since the first just calls the second,
// either name opens the warehouse.
void MainUI::Describe(engine::Schema<MainUI>& schema) {
    schema.Required("ac", &MainUI::ac)
        .Required("roleLevel", &MainUI::roleLevel)
        .Required("roleLevelSpr", &MainUI::roleLevelSpr)
        .Required("btn_city", &MainUI::btn_city)
        .Required("btn_home", &MainUI::btn_home)
        .Required("btn_makeTeam", &MainUI::btn_makeTeam)
        .Required("btn_store", &MainUI::btn_store)
        .Required("btn_mass", &MainUI::btn_mass)
        .Required("btn_ware", &MainUI::btn_ware)
        .Required("btn_hideUI", &MainUI::btn_hideUI)
        .Required("r_menu", &MainUI::r_menu)
        .Required("buttom_menu", &MainUI::buttom_menu)
        .Required("playinfo_menu", &MainUI::playinfo_menu)
        .Operation("OnRoleClick", &MainUI::OnRoleClick)
        .Operation("OnMapClick", &MainUI::OnMapClick)
        .Operation("OnMakeTeamClick", &MainUI::OnMakeTeamClick)
        .Operation("OnMassClick", &MainUI::OnMassClick)
        .Operation("OnCreationClick", &MainUI::OnCreationClick)
        .Operation("OnWareHouseClick", &MainUI::OnWareHouseClick)
        .Operation("OnWareClick", &MainUI::OnWareClick)
        .Operation("OnPhoneClick", &MainUI::OnPhoneClick)
        .Operation("OnGiftBoxClick", &MainUI::OnGiftBoxClick)
        .Operation("OnExpeditionClick", &MainUI::OnExpeditionClick)
        .Operation("OnHideClick", &MainUI::OnHideClick);
}

// The level is drawn once here and nothing else in this class redraws it, so code that changes the
// level or experience while the hub is open has to call ShowRoleLevel.
void MainUI::OnFirstFrame() {
    CurrencyMgr::Instance().CreatCurrencyUI(Owner());
    AudioSystem::PlayBGM(ac);
    ShowRoleLevel();
}

void MainUI::OnFrame() {
    if (engine::Shared<engine::Input>().WentDown(engine::Key::A)) PopTips::ShowPopTips("显示Tips");
}

void MainUI::ShowRoleLevel() {
    const RoleMsgController& player = RoleMsgController::Instance();
    roleLevel->SetText(std::to_string(player.roleLevel));
    const std::shared_ptr<RoleLevelInfo> level = RoleLevelMgr::GetInfoById(player.roleLevel);
    // The number is already set by now, so a level missing from the table still shows its number
    // and merely leaves the bar as it was.
    if (!level) return;
    // The bar shows the share of the level's experience that has been earned: 30 of 120 fills it
    // to 0.25, and the casts keep that fraction. A level whose roleExp is 0 gives an empty bar,
    // which avoids dividing by zero.
    roleLevelSpr->SetFillAmount(
        level->roleExp == 0 ? 0 : static_cast<float>(player.roleExp) / static_cast<float>(level->roleExp));
}

void MainUI::OnRoleClick() {
    UISystem::Instance().CreateWindow(RoleInfoUI::kTemplate);
}

// Without a stay the map is requested from the server. With one, the enter box opens straight
// away, with no request from here.
void MainUI::OnMapClick() {
    const std::shared_ptr<PlayerStateInfo> stay = RoleMsgController::Instance().playerStateInfo;
    if (!stay) return MapMsgController::Instance().CSEnterMap();
    const std::optional<int> district = engine::TryParseInt(stay->DistrictID);
    // A DistrictID that is not a number, or that MapMgr does not know, makes the press do nothing.
    if (district && MapMgr::GetInfoById(*district)) UISystem::Instance().CreateMessageBox(kEnterBoxTemplate);
}

void MainUI::OnMakeTeamClick() {
    PopTips::ShowPopTips(kNotOpenYet);
}

void MainUI::OnMassClick() {
    PopTips::ShowPopTips(kNotOpenYet);
}

// The store's data comes from three separate requests, which go out one after another without
// waiting for replies. Unlike the phone, gift box and expedition buttons, this one puts up no
// loading box.
void MainUI::OnCreationClick() {
    StoreMsgController& store = StoreMsgController::Instance();
    store.CSGetActivity();
    store.CSExchangeByInspirationFragment();
    store.CSExchangeByInspirationParticle();
}

void MainUI::OnWareHouseClick() {
    UISystem::Instance().CreateWindow(kWarehouseTemplate);
}

void MainUI::OnPhoneClick() {
    PhoneMsgController::Instance().CSGetAllPosts();
    UISystem::Instance().CreateLoadingBox();
}

// Creates no gift box itself. GiftBoxUI reads both lists from the controller on its first frame,
// so the reply has to be stored there before that box appears.
void MainUI::OnGiftBoxClick() {
    UISystem::Instance().CreateLoadingBox();
    PresentBoxMsgController::Instance().CSGetPresentInfo();
}

void MainUI::OnExpeditionClick() {
    UISystem::Instance().CreateLoadingBox();
    ExpeditionMsgController::Instance().CSGetExpeditionPosts();
}

void MainUI::OnHideClick() {
    // Flipped before anything else, so that all the steps below work from the new state. The first
    // press turns true into false: the nine menus get Play(false), the button gets the unfold
    // picture and the currency bar is hidden.
    isShowUI = !isShowUI;
    for (const auto& menu :
         {btn_city, btn_home, btn_makeTeam, btn_store, btn_mass, btn_ware, playinfo_menu, buttom_menu, r_menu}) {
        menu->Play(isShowUI);
    }
    // The picture tells what the next press will do, not what the last one did.
    btn_hideUI->LoadTexture(isShowUI ? kFoldPicture : kUnfoldPicture);
    if (isShowUI) {
        CurrencyMgr::Instance().ShowCurrencyUI();
    } else {
        CurrencyMgr::Instance().HideCurrencyUI();
    }
}

}  // namespace torvi

/*
 * Runs the frame of the character window: taking over the screen, stepping through the owned
 * characters, and drawing the header, the model and the tab pages. Everything is drawn from
 * `currentCharacter`, so whatever changes it has to run the refreshes afterwards. The first frame
 * hides the hub and picks a character, and unloading gives the screen back. A tab handler first
 * redraws the header and switches panels, then fills its own list.
 */
#include "screens/character/role_info_ui.h"

#include "controllers/role/role_msg_controller.h"
#include "data/language/string_id_table.h"
#include "engine/scene/scene.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_root.h"
#include "framework/debug_log.h"
#include "framework/resources/resource_manager.h"
#include "framework/windows/ui_system.h"
#include "screens/features/main_ui.h"

namespace torvi {
namespace {

constexpr int kFirstCharacter = 1;
constexpr engine::Vec3 kWindowPosition{0, 0, 7000};
constexpr float kModelScale = 1.5f;
constexpr float kTitleGap = 10;
/// By uncap stage.
constexpr int kLevelCaps[] = {40, 50, 60};

engine::Ref<engine::Object> FindInRoot(std::string_view path) {
    return UISystem::Instance().uiRoot->Owner().Find(path);
}

/// Swaps the hub and its camera for the camera of this window, or back.
void TakeOverScreen(bool taken) {
    // The hub need not be open; the cameras are switched either way.
    if (const auto hub = UISystem::Instance().FindWindow<MainUI>()) SetShown(*hub, !taken);
    FindInRoot("3DCamera")->SetActive(taken);
    FindInRoot("2DCamera")->SetActive(!taken);
}

}  // namespace

engine::Ref<RoleInfoUI> RoleInfoUI::Opened() {
    return UISystem::Instance().FindWindow<RoleInfoUI>();
}

void RoleInfoUI::PlaceBeforeCamera(engine::Object& object, engine::Vec3 position) {
    // The parent comes first, because the position set next is measured in the camera's space.
    object.SetParent(FindInRoot("3DCamera"), engine::Keep::LocalPose);
    object.SetLocalPosition(position);
}

void RoleInfoUI::OnFirstFrame() {
    BlurBg = FindInRoot("3DCamera/BlurryBg3D");
    SetBlurred(false);
    UISystem::Instance().DestroyLoadingBox();
    TakeOverScreen(true);
    PlaceBeforeCamera(Owner(), kWindowPosition);

    const Table<int, UnitCharacterInfo>& owned = RoleMsgController::Instance().characterDic;
    // Has to come before the next line, which evaluates `owned.begin()->second` even when the
    // preferred character is owned. The screen is already taken over here, and closing the window
    // hands it back.
    if (owned.IsEmpty()) return HideWindow();
    currentCharacter = owned.ValueOr(kFirstCharacter, owned.begin()->second);
    RefreshBaseView();
    ShowModel();
}

void RoleInfoUI::HideWindow() {
    UISystem::Instance().DestroyWindow(this);
}

// Here and not in `HideWindow`, so that the hub comes back whoever closes the window.
void RoleInfoUI::OnUnload() {
    HideHandleResultPopUp();
    HideHandlePopUp();
    TakeOverScreen(false);
}

void RoleInfoUI::SetBlurred(bool blurred) {
    if (BlurBg) BlurBg->SetActive(blurred);
}

void RoleInfoUI::LeftArrow() {
    ShowNeighbour(-1);
    engine::LogInfo("{}", currentCharacter->charaid);
}

void RoleInfoUI::RightArrow() {
    engine::LogInfo("点击了右键");
    ShowNeighbour(1);
}

void RoleInfoUI::ShowNeighbour(int step) {
    const Table<int, UnitCharacterInfo>& owned = RoleMsgController::Instance().characterDic;
    // The keys are read again at each step, so characters gained or lost since the last one are
    // taken into account.
    chaList = owned.Keys();
    if (chaList.empty()) return;
    const std::ptrdiff_t count = std::ssize(chaList);
    std::ptrdiff_t index = std::ranges::find(chaList, currentCharacter->charaid) - chaList.begin();
    // From a character that is no longer owned, left leads to the last and right to the first.
    if (index == count && step > 0) index = -1;
    // Adding `count` keeps the left side of % from going negative, since the remainder takes its
    // sign. With 3 characters, left from index 0 gives (0 - 1 + 3) % 3 = 2, and right from index 2
    // gives 6 % 3 = 0. For a character not found, left gives (3 - 1 + 3) % 3 = 2 and right,
    // starting from -1, gives 0.
    currentCharacter = owned.At(chaList[static_cast<std::size_t>((index + step + count) % count)]);
    RefreshBaseView();
    RefreshMenuView();
    ShowModel();
}

void RoleInfoUI::ShowModel() {
    // Cleared before the name is checked, so a character without a usable model leaves the anchor
    // empty and not showing the previous one.
    characterPos->DestroyChildren();
    // The name comes from outside, and may only pick one of the files in that folder.
    const std::string& name = currentCharacter->charaResource;
    // A slash, backslash or dot anywhere rules the name out, so "../hero" never reaches
    // `LoadTemplate` and ends in the warning below.
    const bool isPlainName = !name.empty() && name.find_first_of("/\\.") == std::string::npos;
    const engine::Ref<engine::Object> original =
        isPlainName ? engine::LoadTemplate(std::string(ResourceManager::modelPrefabPath) + name) : nullptr;
    if (!original) return engine::LogWarning("There is no model \"{}\"", name);

    const engine::Ref<engine::Object> model = engine::Instantiate(original);
    model->SetLocalScale(engine::Vec3(kModelScale));
    model->SetPosition(characterPos->Position());
    model->SetRotation(characterPos->Rotation());
    model->SetParent(characterPos);
    ChangeLayer(*model, "UIRole");
}

void RoleInfoUI::ChangeLayer(engine::Object& trans, std::string_view targetLayer) {
    const std::optional<engine::Layer> layer = engine::Layer::Find(targetLayer);
    // With an unknown layer name the object keeps the layers it has.
    if (!layer) return engine::LogInfo("Layer中不存在,请手动添加LayerName");
    trans.SetLayerRecursively(*layer);
}

void RoleInfoUI::RefreshBasePropteties() {
    if (!currentCharacter) return;
    StatLabels{{attackNum, defenseNum, hpNum, strikeNum}}.ShowOrZero(Growable::Of(currentCharacter));
    ShowNumber(*attackCount, currentCharacter->commandtimes);
}

void RoleInfoUI::RefreshBaseView() {
    if (!currentCharacter) return;
    chaName->SetText(UIStringOrText(currentCharacter->name));
    chaTitle->SetText(UIStringAround("UI_TITLE_MARKS", UIStringOrText(currentCharacter->charaTitle)));
    engine::Vec3 titlePosition = chaTitle->Owner().LocalPosition();
    // Needs the name's new text to be set already, as the title starts where the name ends. A name
    // at x 100 that is 80 wide puts the title at 100 + 80 + 10 = 190.
    titlePosition.x = chaName->Owner().LocalPosition().x + chaName->Width() + kTitleGap;
    chaTitle->Owner().SetLocalPosition(titlePosition);

    const int uncap = currentCharacter->uncap;
    // Stage 0 shows "/40" and stage 2 shows "/60". A stage outside the table leaves the label's
    // earlier text.
    if (uncap >= 0 && uncap < std::ssize(kLevelCaps)) chalevelMost->SetText(fmt::format("/{}", kLevelCaps[uncap]));
    ShowStars(*breakStar, uncap);
    // Puts the stored level back in place of a strengthening preview. `Growable::Of` is
    // dereferenced unchecked, relying on the null test at the top.
    CharacterLevel().ShowStored(*Growable::Of(currentCharacter));
    RefreshBasePropteties();
}

void RoleInfoUI::RefreshMenuView() {
    // Only active pages are filled again; the others get their content when their tab is clicked.
    if (strengthPanel->IsActive()) RefreshChaStrMatList();
    if (breakPanel->IsActive()) CharacterBreakShow();
    if (equipPanel->IsActive()) ShowOnEqList();
    if (cardPanel->IsActive()) ShowOnCardList();
}

void RoleInfoUI::ShowTabPages(bool infoPage) {
    // Also ends a level preview left over from the strengthening page.
    RefreshBaseView();
    basicPanel->SetActive(!infoPage);
    infoUpPanel->SetActive(infoPage);
    Owner().Find("BaseRoot")->Get<engine::Widget>()->SetEnabled(false);
}

void RoleInfoUI::Cha_ProperBtn() {
    ShowTabPages(false);
}

void RoleInfoUI::Cha_StrengthBtn() {
    Cha_ProperBtn();
    // Each click on the tab rebuilds the list, so earlier choices are dropped, in step with the
    // stored level just shown again.
    RefreshChaStrMatList();
}

void RoleInfoUI::Cha_BreakBtn() {
    Cha_ProperBtn();
    CharacterBreakShow();
}

void RoleInfoUI::Cha_EquipBtn() {
    Cha_ProperBtn();
    ShowOnEqList();
}

void RoleInfoUI::Cha_CardBtn() {
    Cha_ProperBtn();
    ShowOnCardList();
}

void RoleInfoUI::Cha_InfoBtn() {
    ShowTabPages(true);
}

void RoleInfoUI::OnRetureBtnClick() {
    DebugLog::Log("点击了返回");
}

void RoleInfoUI::OnHomeBtnClick() {
    DebugLog::Log("点击了家园");
}

void RoleInfoUI::OnSearchBtnClick() {
    DebugLog::Log("点击了搜索");
}

void RoleInfoUI::OnShowBigBtnClick() {
    DebugLog::Log("点击了全屏");
}

void RoleInfoUI::OnCommentBtnClick() {
    DebugLog::Log("点击了评论");
}

void RoleInfoUI::OnVoiceBtnClick() {
    DebugLog::Log("点击了语音");
}

}  // namespace torvi

#pragma once

#include <memory>
#include <vector>

#include "controllers/role/team_unit_info.h"
#include "data/tables/character_tables.h"
#include "engine/scene/layer.h"
#include "framework/windows/ui_message_box.h"
#include "framework/windows/ui_window.h"

namespace engine {
class Button;
class Label;
class Picture;
class ScrollView;
}  // namespace engine

namespace torvi {

/// Puts owned characters into the four slots of a team page, reorders them by dragging, saves the page and starts the
/// battle of the quest point where the avatar stands.
class TeamUI : public UIWindow {
public:
    static constexpr std::string_view kTemplate = "GUI/MapUI/TeamUI";
    static constexpr int kPages = 4, kSlots = 4;
    /// How far a swipe must move the pages to turn one.
    static constexpr float kSwipe = 150;

    static void Describe(engine::Schema<TeamUI>& schema);

    void SaveTeam();
    void LoadFightScene();
    void SaveTeamInfo();
    void ShowMakeTeamUI();
    void RefreshRoleList();
    void HideMakeTeamUI();
    void SureSelectRole();
    void InitTeamInfo();
    void UpdatePic();
    void ShowRight();
    void ShowLeft();
    void OnChangePosBtnClick();
    void SurePos();
    void CancelPos();
    void StartFight();
    void Hide();

    /// The slots of a page, in child order.
    std::vector<engine::Ref<engine::Object>> Slots(int page) const;
    engine::Ref<engine::Object> Page(int page) const;

    engine::Ref<engine::Object> teamUI, mask;
    engine::Ref<engine::Object> changePosBtn, autoTeamBtn, surePosBtn, cancelBtn;
    engine::Ref<engine::ScrollView> armyQueue;
    engine::Ref<engine::Object> targetRoleBg;
    engine::Ref<engine::Object> sureTeamBtn, startFightBtn;
    engine::Ref<engine::Object> makeTeamUI;
    std::shared_ptr<UnitCharacterInfo> selectedRole;
    engine::Ref<engine::Object> m_selectRoleGrid;
    bool isChangePos = false;
    bool isButtonDown = false;
    float translateX = 0;
    float mouseDownPostionX = 0;
    engine::Ref<engine::Object> currentRoleObj, targetRoleObj;
    int currentIndex = 0;
    /// What the slot ray meets, and where the touch that casts it is.
    engine::LayerMask layerMask = engine::LayerMask::Of({"UI"});
    engine::Vec2 touchPos{0};
    /// No step of the window reads it.
    engine::Vec2 touchOffset{0};
    std::vector<TeamUnitInfo> infolist;
    std::vector<engine::Vec3> currVectArr;
    int show = 0;

private:
    void OnFirstFrame() override;
    void OnFrame() override;
    void LeavePositionMode();
    void MoveSlots();
    /// The slot under the pointer, through a ray that meets `layerMask` only.
    engine::Ref<engine::Object> SlotUnderPointer();
    void FillPage(int page);

    /// The page that the last save sent, and so the stored team that its reply updates.
    int savedPage_ = 0;
};

/// A member slot of a team page.
class TeamRoleItem : public engine::Component {
public:
    static void Describe(engine::Schema<TeamRoleItem>& schema);

    void SetData(std::shared_ptr<UnitCharacterInfo> info) { _info = std::move(info); }
    void ClearData() { _info = nullptr; }
    void ShowItem();
    void OnRoleBgClick();

    engine::Ref<engine::Picture> roleTex;
    engine::Ref<engine::Label> name, title, level;
    std::shared_ptr<UnitCharacterInfo> _info;
};

/// A character to choose for a slot.
class MakeTeamRoleItem : public engine::Component {
public:
    static constexpr std::string_view kTemplate = "GUI/MapUI/MakeTeamRoleItem";

    static void Describe(engine::Schema<MakeTeamRoleItem>& schema);

    void SetData(std::shared_ptr<UnitCharacterInfo> info) { _info = std::move(info); }
    void ShowItem();
    void OnRoleClick();

    engine::Ref<engine::Picture> roleTex;
    engine::Ref<engine::Object> selectedSign;
    engine::Ref<engine::Label> name, level;
    std::shared_ptr<UnitCharacterInfo> _info;
};

/// A box of the team window that has no behaviour of its own.
class MakeTeamMsgBox : public UIMessageBox {
public:
    static constexpr std::string_view kTemplate = "GUI/MessageBox/MakeTeamMsgBox";

    static void Describe(engine::Schema<MakeTeamMsgBox>& schema);
};

}  // namespace torvi

#pragma once

#include "framework/windows/ui_window.h"
#include "screens/features/expeditions/expedition_rules.h"

namespace engine {
class Button;
class Grid;
class Label;
class ScrollView;
}  // namespace engine

namespace torvi {

class ExpeditionTeamRoleItem;
struct PostQuestInfo;

enum class ExpeditionState { Await = 1, Going = 2, Complete = 3 };

/// The window that picks a team for the controller's selected post and sends it out, or calls it back. The four slots
/// alone hold the team; the pool's rows only mirror them.
class ExpeditionTeamUI : public UIWindow {
public:
    static constexpr std::string_view kTemplate = "GUI/ExpeditionUI/ExpeditionTeamUI";

    static void Describe(engine::Schema<ExpeditionTeamUI>& schema);

    /// The opener sets it before the first frame.
    void SetExpeditionState(ExpeditionState state) { expeditionType = state; }
    void ShowPostInfo();
    void SetExpedAbiliList();
    /// Sends the team, or calls it back.
    void StartExpedition();
    /// Returns to the board.
    void HideUI();

    // The conditions.
    void InIntCondition();
    void RefreshCondition(const ExpeditionTeam& team);

    // The team.
    void ShowTeamRoleList();
    void TeamChage();
    void SetRole(engine::Ref<engine::Object> row) { selectRole = std::move(row); }
    void SetTeamRole(engine::Ref<engine::Object> slot) { selectTeamRole = std::move(slot); }
    std::vector<engine::Ref<ExpeditionTeamRoleItem>> Slots() const;
    /// Of those in the slots.
    std::vector<int> MemberIds() const;

    // The pool and its filter.
    /// Those who are free, best first, and then those who are away.
    void SortCharaInAbility(int ability);
    void ShowAllCharaList(const ExpeditionTeam& characters);
    /// Marks the rows of those who are in the team.
    void RefreshRolePool();
    /// Opens the filter, or closes it.
    void AbilityClick();
    void ShowAbility();
    void SetAbilityType(int ability) { currentAbilityType = ability; }
    int GetCurrentAbilityType() const { return currentAbilityType; }

    engine::Ref<engine::Grid> allRoleGrid, teamRoleGrid;
    engine::Ref<engine::Label> postName;
    engine::Ref<engine::Grid> rewardLowGrid, rewardMiddleGrid, rewardHightGrid, postConditionGrid;
    engine::Ref<engine::Label> postCondition, postLevel;
    engine::Ref<engine::Button> expeditionBtn;
    /// Both cover the pool: for a post under way, and while no further team may go.
    engine::Ref<engine::Object> maskBg, leftmaskPanel;
    engine::Ref<engine::Grid> abilityGrid, expediabilityGrid;
    engine::Ref<engine::Label> abilityLabel;
    engine::Ref<engine::Object> abilityMask, abilitySelectBg;
    engine::Ref<engine::ScrollView> rewardScrollView;
    engine::Ref<engine::Label> postTime, postTimeSign;
    engine::Ref<engine::Object> selectRole, selectTeamRole;
    std::shared_ptr<ExpeditionRoleInfo> oldSelectRole;
    ExpeditionTeam teamRoleList;
    ExpeditionState expeditionType = ExpeditionState::Await;
    int currentAbilityType = kAllAbilities;
    std::vector<int> expedAbiliList;

private:
    void OnFirstFrame() override;
    /// The selected post's row of the post table, or null.
    std::shared_ptr<PostQuestInfo> PostRow() const;
    std::vector<PostCondition> Conditions() const;
    void ShowWaitingPost(const AwaitExpeditionPostInfo& post);
    void ShowRunningPost(const GoingExpeditionPostInfo& post);
    void ShowRewards(const PostQuestInfo& row);
    void SetButtonCaption(std::string caption);
    void SetFilterOpen(bool open);
};

}  // namespace torvi

/*
 * Drives the team window, from showing the selected post to sending its team or calling it back.
 * The post comes from the shared message controller, and its conditions and rewards from the post
 * table. On the first frame the window builds slots, condition rows and pool; afterwards the
 * items' clicks change the slots and call TeamChage, which rebuilds teamRoleList and lets
 * RefreshCondition decide whether the button works. The pool's rows are thrown away at each
 * sorting, so the team's marks are put back from the slots.
 */
#include "screens/features/expeditions/expedition_team_ui.h"

#include "controllers/features/expedition_msg_controller.h"
#include "data/tables/post_tables.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/drag_scroll.h"
#include "engine/ui/grid.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/sprite.h"
#include "framework/timers/timer_manager.h"
#include "framework/widgets/rewards.h"
#include "framework/windows/ui_system.h"
#include "screens/features/common/rows.h"
#include "screens/features/expeditions/expedition_icons.h"
#include "screens/features/expeditions/expedition_main_ui.h"
#include "screens/features/expeditions/expedition_team_items.h"

namespace torvi {
namespace {

ExpeditionMsgController& Model() {
    return ExpeditionMsgController::Instance();
}

}  // namespace

void ExpeditionTeamUI::Describe(engine::Schema<ExpeditionTeamUI>& schema) {
    schema.Required("allRoleGrid", &ExpeditionTeamUI::allRoleGrid)
        .Required("teamRoleGrid", &ExpeditionTeamUI::teamRoleGrid)
        .Required("postName", &ExpeditionTeamUI::postName)
        .Required("rewardLowGrid", &ExpeditionTeamUI::rewardLowGrid)
        .Required("rewardMiddleGrid", &ExpeditionTeamUI::rewardMiddleGrid)
        .Required("rewardHightGrid", &ExpeditionTeamUI::rewardHightGrid)
        .Required("postConditionGrid", &ExpeditionTeamUI::postConditionGrid)
        .Required("postCondition", &ExpeditionTeamUI::postCondition)
        .Required("postLevel", &ExpeditionTeamUI::postLevel)
        .Required("expeditionBtn", &ExpeditionTeamUI::expeditionBtn)
        .Required("maskBg", &ExpeditionTeamUI::maskBg)
        .Required("leftmaskPanel", &ExpeditionTeamUI::leftmaskPanel)
        .Required("abilityGrid", &ExpeditionTeamUI::abilityGrid)
        .Required("expediabilityGrid", &ExpeditionTeamUI::expediabilityGrid)
        .Required("abilityLabel", &ExpeditionTeamUI::abilityLabel)
        .Required("abilityMask", &ExpeditionTeamUI::abilityMask)
        .Required("abilitySelectBg", &ExpeditionTeamUI::abilitySelectBg)
        .Required("rewardScrollView", &ExpeditionTeamUI::rewardScrollView)
        .Required("postTime", &ExpeditionTeamUI::postTime)
        .Required("postTimeSign", &ExpeditionTeamUI::postTimeSign)
        .Operation("AbilityClick", &ExpeditionTeamUI::AbilityClick)
        .Operation("StartExpedition", &ExpeditionTeamUI::StartExpedition)
        .Operation("HideUI", &ExpeditionTeamUI::HideUI);
}

// The order matters: ShowPostInfo fills the slots that ShowTeamRoleList makes, RefreshCondition
// fills the rows that InIntCondition adds, and SetExpedAbiliList shows the list that
// RefreshCondition has gathered. For a waiting post teamRoleList is still empty, so the button
// starts disabled.
void ExpeditionTeamUI::OnFirstFrame() {
    SetFilterOpen(false);
    ShowTeamRoleList();
    ShowPostInfo();
    InIntCondition();
    RefreshCondition(teamRoleList);
    SortCharaInAbility(kAllAbilities);
    SetExpedAbiliList();
}

// Goes by expeditionType, whereas ShowPostInfo looks at which post the controller holds, so the
// opener must keep the two in agreement.
std::shared_ptr<PostQuestInfo> ExpeditionTeamUI::PostRow() const {
    const ExpeditionPost* post = Model().await_info.get();
    if (expeditionType == ExpeditionState::Going) post = Model().going_info.get();
    return post ? PostQuestMgr::GetInfoById(post->postId) : nullptr;
}

void ExpeditionTeamUI::ShowPostInfo() {
    const ExpeditionMsgController& model = Model();
    if (model.await_info) {
        ShowWaitingPost(*model.await_info);
    } else if (model.going_info) {
        ShowRunningPost(*model.going_info);
    }
    if (const auto row = PostRow()) {
        ShowRewards(*row);
    } else {
        engine::LogWarning("the post table lacks the selected expedition post");
    }
    // Comes after the post is shown, because it overrides the panel's state set there. With a
    // limit of 2 teams, the panel appears once 2 posts are running and is hidden at 1. Without a
    // level row the earlier state stands.
    if (const auto level =
            model.expeditionProperty ? PostLevelMgr::GetInfoById(model.expeditionProperty->level) : nullptr) {
        leftmaskPanel->SetActive(std::cmp_greater_equal(model.goingPostDic.Size(), level->postTeam));
    }
}

void ExpeditionTeamUI::ShowWaitingPost(const AwaitExpeditionPostInfo& post) {
    engine::LogInfo("待选远征类型");
    leftmaskPanel->SetActive(false);
    // A text that cannot be found leaves its label as it was.
    if (const auto name = PostNameOf(post)) postName->SetText(name->postReplyContent);
    if (const auto description = PostDescriptionOf(post)) postCondition->SetText(description->postReplyContent);
    SetButtonCaption("远征");
    postTimeSign->SetText("耗时");
    if (const auto row = PostRow()) {
        postLevel->SetText(fmt::format("Lv.{}", row->PostQuestLevel));
        // The table gives the duration in minutes, so 135 reads "2时15分".
        postTime->SetText(HoursAndMinutesText(row->PostQuestTime));
    }
}

void ExpeditionTeamUI::ShowRunningPost(const GoingExpeditionPostInfo& post) {
    engine::LogInfo("进行中远征类型");
    leftmaskPanel->SetActive(true);
    const auto slots = Slots();
    const ExpeditionTeam members = post.teamRoleDic.Values();
    if (members.size() > slots.size()) engine::LogWarning("the post {} has too many members", post.postId);
    // Members beyond the number of slots are logged but not shown. The true passed to ShowItem
    // hides the remove button. teamRoleList is not filled, since a post under way takes its button
    // state from expeditionType alone.
    for (std::size_t i = 0; i < std::min(members.size(), slots.size()); ++i) {
        slots[i]->SetData(members[i]);
        slots[i]->ShowItem(true);
    }
    SetButtonCaption("取消远征");
    // A post whose time has run out starts the countdown at 0, as SecondsLeft never goes negative.
    TimerManager::CreateDownTime_Second(SecondsLeft(post), postTime, {}, false);
}

// Lays the low, middle and high rewards in one line. Each grid starts where the one before it
// ends, at cell width times number of icons: three icons in cells 80 wide shift the next grid by
// 240.
void ExpeditionTeamUI::ShowRewards(const PostQuestInfo& row) {
    engine::Ref<engine::Grid> before;
    for (const auto& [grid, rewards] :
         {std::pair(rewardLowGrid, row.PostQuestLowReward), std::pair(rewardMiddleGrid, row.PostQuestMiddleReward),
          std::pair(rewardHightGrid, row.PostQuestHighReward)}) {
        for (const auto& icon : AddRewardIcons(*grid, rewards)) {
            icon->Owner().Add<engine::DragScroll>()->scrollView = rewardScrollView;
        }
        // The first grid keeps its place. The one before already has its icons by now, so its
        // child count gives its full width.
        if (before)
            PlaceRightOf(grid->Owner(), before->Owner(),
                         before->cell.x * static_cast<float>(before->Owner().ChildCount()));
        before = grid;
    }
}

void ExpeditionTeamUI::SetButtonCaption(std::string caption) {
    // Relies on the caption being the button's first child.
    expeditionBtn->Owner().Child(0)->Get<engine::Label>()->SetText(std::move(caption));
}

void ExpeditionTeamUI::SetExpedAbiliList() {
    ShowAbilityStrip(*expediabilityGrid, *postName, expedAbiliList);
}

// Parsed afresh from the table on each call; a post without a row simply has no conditions.
std::vector<PostCondition> ExpeditionTeamUI::Conditions() const {
    const auto row = PostRow();
    return ParseConditions(row ? row->PostQuestCondition : "");
}

void ExpeditionTeamUI::InIntCondition() {
    // Malformed conditions get a row as well, so that row i always belongs to condition i in
    // RefreshCondition. The rows are appended, so a second call would double them.
    for (std::size_t left = Conditions().size(); left > 0; --left)
        AddRow<ExpeditionConditionItem>(postConditionGrid->Owner());
}

// Expects the rows from InIntCondition. Beyond the rows and the button it also renews
// expedAbiliList, which SetExpedAbiliList shows.
void ExpeditionTeamUI::RefreshCondition(const ExpeditionTeam& team) {
    const std::vector<PostCondition> conditions = Conditions();
    expedAbiliList = AbilityIconNumbers(conditions);
    const bool underWay = expeditionType == ExpeditionState::Going;
    const std::vector<engine::Ref<engine::Object>> rows = postConditionGrid->Owner().Children();
    for (std::size_t i = 0; i < conditions.size(); ++i) {
        if (i == rows.size()) return;
        // An unknown condition has no text, so its label stays as it was, and its picture says
        // unmet unless the post is under way.
        if (const auto text = conditions[i].Text()) rows[i]->Child(0)->Get<engine::Label>()->SetText(*text);
        const bool met = underWay || conditions[i].IsMetBy(team);
        rows[i]->Get<engine::Picture>()->LoadTexture(met ? "Imgs/Expedition/dadaoyaoqiu"
                                                         : "Imgs/Expedition/weidadaoyaoqiu");
    }
    postConditionGrid->SetEnabled(true);

    // The button can be ready while a row still shows as unmet: of two ability conditions MaySend
    // asks for only one, and it ignores unknown ones.
    const bool ready = underWay || MaySend(conditions, team);
    expeditionBtn->SetNormalSprite(ready ? "norlanse_anniu" : "huise_anniu");
    expeditionBtn->SetInteractable(ready);
}

void ExpeditionTeamUI::ShowTeamRoleList() {
    for (int i = 0; i < kExpeditionTeamSize; ++i) {
        const auto slot = AddRow<ExpeditionTeamRoleItem>(teamRoleGrid->Owner());
        slot->ShowItem(false);
        // The first slot starts out selected, but only if no running post is held. Its mark and
        // the window's reference are set directly, because the slot's own OnSelectClick needs
        // fields that are filled in its first frame.
        if (i > 0 || Model().going_info) continue;
        SetShown(slot->selectSpr, true);
        SetTeamRole(&slot->Owner());
    }
}

std::vector<engine::Ref<ExpeditionTeamRoleItem>> ExpeditionTeamUI::Slots() const {
    return teamRoleGrid->Owner().GetAllInChildren<ExpeditionTeamRoleItem>();
}

std::vector<int> ExpeditionTeamUI::MemberIds() const {
    std::vector<int> ids;
    for (const auto& slot : Slots()) {
        if (slot->_info) ids.push_back(slot->_info->id);
    }
    return ids;
}

// Must be called after every change to a slot; otherwise the conditions, the button and
// StartExpedition go by the old team.
void ExpeditionTeamUI::TeamChage() {
    teamRoleList.clear();
    for (const auto& slot : Slots()) {
        if (slot->_info) teamRoleList.push_back(slot->_info);
    }
    RefreshCondition(teamRoleList);
}

void ExpeditionTeamUI::SortCharaInAbility(int ability) {
    ExpeditionTeam characters = Model().charaPoolDic.Values();
    // The partition returns the range of those who are away, so its start is also the end of the
    // free ones, and only these are sorted. Free 40, away 90, free 60 becomes 60, 40, 90. Both
    // steps are stable, so equals keep the pool's order.
    const auto away = std::ranges::stable_partition(characters, std::logical_not(), &ExpeditionRoleInfo::expedtion);
    std::ranges::stable_sort(characters.begin(), away.begin(), std::greater(), [ability](const auto& character) {
        // A character without the ability is ranked by the number of a default AbilityInfo instead
        // of being dropped.
        return AbilityOf(*character, ability).value_or(AbilityInfo()).num;
    });
    ShowAllCharaList(characters);
    // For a single ability the label is left to ShowAbility.
    if (ability == kAllAbilities) abilityLabel->SetText(AbilityName(ability));
}

// The rows show currentAbilityType, not the ability they were sorted by, so SetAbilityType has to
// come before sorting. New rows are unmarked until RefreshRolePool runs.
void ExpeditionTeamUI::ShowAllCharaList(const ExpeditionTeam& characters) {
    if (expeditionType != ExpeditionState::Await) maskBg->SetActive(true);
    allRoleGrid->Owner().DestroyChildren();
    for (const auto& character : characters) {
        const auto row = AddRow<ExpeditionRoleItem>(allRoleGrid->Owner());
        row->SetData(character, currentAbilityType);
        row->ShowItem();
    }
    allRoleGrid->SetEnabled(true);
}

void ExpeditionTeamUI::RefreshRolePool() {
    MarkTeamInPool(allRoleGrid->Owner(), MemberIds());
}

void ExpeditionTeamUI::AbilityClick() {
    // The entries themselves tell whether the filter is open: none means closed, so this call
    // opens it. No separate flag has to be kept in step.
    SetFilterOpen(abilityGrid->Owner().ChildCount() == 0);
    RefreshRolePool();
}

void ExpeditionTeamUI::SetFilterOpen(bool open) {
    abilityMask->SetActive(open);
    abilitySelectBg->SetActive(open);
    // Closing must remove the entries, both for the test in AbilityClick and because opening
    // appends a full set.
    if (!open) return abilityGrid->Owner().DestroyChildren();
    for (int kind = kAllAbilities; kind <= kLastAbility; ++kind) {
        const auto entry = AddRow<CharaAbilityItem>(abilityGrid->Owner());
        entry->SetData(kind);
        entry->ShowItem();
    }
    abilityGrid->SetEnabled(true);
}

void ExpeditionTeamUI::ShowAbility() {
    if (const std::string name = AbilityName(currentAbilityType); !name.empty()) abilityLabel->SetText(name);
}

void ExpeditionTeamUI::StartExpedition() {
    ExpeditionMsgController& model = Model();
    if (expeditionType == ExpeditionState::Going && model.going_info) {
        engine::LogInfo("取消远征");
        model.CSPauseExpedition(model.going_info->postId);
    } else if (expeditionType == ExpeditionState::Await && model.await_info && !teamRoleList.empty()) {
        engine::LogInfo("开始远征");
        model.CSStartExpedition(MemberIds(), model.await_info->postId);
    } else {
        // Only a reply closes the loading box, so it must not open when nothing was sent.
        return;
    }
    UISystem::Instance().CreateLoadingBox();
}

void ExpeditionTeamUI::HideUI() {
    // The window is destroyed first, so nothing after this may use its members; kTemplate is
    // static.
    UISystem::Instance().DestroyWindow(this);
    UISystem::Instance().CreateWindow(ExpeditionMainUI::kTemplate);
}

}  // namespace torvi

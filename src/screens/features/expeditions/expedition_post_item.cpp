/*
 * Shows one expedition post as a row and handles a click on it. The row works from whichever of
 * its three records SetData filled: finished, under way or waiting. ShowItem builds the texts, the
 * member places, the rewards and the ability icons; ShowTeam passes the record to the controller
 * and then either requests the rewards or replaces the board with the team window. ShowItem
 * appends children, so the board runs it once on each fresh row.
 */
#include "screens/features/expeditions/expedition_post_item.h"

#include "controllers/features/expedition_msg_controller.h"
#include "data/tables/post_tables.h"
#include "engine/scene/scene.h"
#include "engine/ui/grid.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "framework/timers/timer_manager.h"
#include "framework/widgets/rewards.h"
#include "framework/windows/ui_system.h"
#include "screens/features/common/rows.h"
#include "screens/features/expeditions/expedition_icons.h"
#include "screens/features/expeditions/expedition_main_ui.h"
#include "screens/features/expeditions/expedition_team_ui.h"

namespace torvi {
namespace {

constexpr int kRewardIconSize = 110;

}  // namespace

void ExpeditionPostItem::Describe(engine::Schema<ExpeditionPostItem>& schema) {
    schema.Required("expeditionLevel", &ExpeditionPostItem::expeditionLevel)
        .Required("expeditionName", &ExpeditionPostItem::expeditionName)
        .Required("useTime", &ExpeditionPostItem::useTime)
        .Required("remainTime", &ExpeditionPostItem::remainTime)
        .Required("RewardGrid", &ExpeditionPostItem::RewardGrid)
        .Required("roleGrid", &ExpeditionPostItem::roleGrid)
        .Required("propertyGrid", &ExpeditionPostItem::propertyGrid)
        .Required("mask", &ExpeditionPostItem::mask)
        .Required("clockSpr", &ExpeditionPostItem::clockSpr)
        .Required("doingSign", &ExpeditionPostItem::doingSign)
        .Required("finishSign", &ExpeditionPostItem::finishSign)
        .Operation("ShowTeam", &ExpeditionPostItem::ShowTeam);
}

void ExpeditionPostItem::ShowItem() {
    if (com_info) {
        ShowPost(*com_info);
        ShowCharaInExpedition(&com_info->teamRoleDic);
    } else if (going_info) {
        ShowPost(*going_info);
        ShowCharaInExpedition(&going_info->teamRoleDic);
    } else if (await_info) {
        ShowPost(*await_info);
        ShowCharaInExpedition(nullptr);
    }
    // The order counts: this call fills `expedAbiliList`, which the next one draws. Both follow
    // ShowPost, because the strip is placed by the width of the name set there.
    SetExpediAbiliData();
    SetExpedAbiliList();
}

void ExpeditionPostItem::ShowPost(const ExpeditionPost& post) {
    const auto row = PostQuestMgr::GetInfoById(post.postId);
    // An unknown post is logged and keeps the template's texts and signs, yet ShowItem still adds
    // its member places.
    if (!row) return engine::LogWarning("there is no expedition post {}", post.postId);
    expeditionLevel->SetText(fmt::format("{}{}", com_info ? "Lv." : "", post.level));
    if (const auto name = PostNameOf(post)) expeditionName->SetText(name->postReplyContent);

    // The mask and the clock with the duration exclude each other: the mask covers posts that are
    // finished or under way, and the duration belongs to waiting ones.
    const bool waiting = !com_info && !going_info;
    SetShown(mask, !waiting);
    SetShown(clockSpr, waiting);
    SetShown(useTime, waiting);
    if (com_info) {
        // The signs are switched on here and never off, so a row depends on its template having
        // both hidden.
        finishSign->SetActive(true);
    } else if (going_info) {
        doingSign->SetActive(true);
        // The countdown starts from the seconds left at this moment and writes into `remainTime`.
        TimerManager::CreateDownTime_Second(SecondsLeft(*going_info), remainTime, {}, false);
    } else {
        // The table's duration goes in as minutes, the unit in which the board's renewal countdown
        // uses the same function.
        useTime->SetText("耗时" + HoursAndMinutesText(row->PostQuestTime));
    }
}

void ExpeditionPostItem::ShowCharaInExpedition(const ExpeditionRoles* members) {
    ExpeditionTeam places = members ? members->Values() : ExpeditionTeam();
    // Resizing pads the copied list with null members, which become empty places: 2 members give 2
    // portraits and 2 empty frames.
    places.resize(kExpeditionTeamSize);
    for (const auto& member : places) {
        const auto place = AddRow<CharaInExpeditionItem>(roleGrid->Owner());
        place->SetData(member);
        place->ShowItem();
    }
}

void ExpeditionPostItem::SetExpediAbiliData() {
    // Cleared before the early returns, so that a finished or unknown post leaves an empty list
    // and SetExpedAbiliList adds no icons.
    expedAbiliList.clear();
    if (!await_info && !going_info) return;
    const auto row = PostQuestMgr::GetInfoById(await_info ? await_info->postId : going_info->postId);
    if (!row) return;
    propertyGrid->Owner().DestroyChildren();
    // The numbers are ability kinds less 1, as ExpediAbilityItem expects them.
    expedAbiliList = AbilityIconNumbers(ParseConditions(row->PostQuestCondition));
    // Both reward texts go into the same grid, the low rewards ahead of the high ones.
    for (const std::string& rewards : {row->PostQuestLowReward, row->PostQuestHighReward}) {
        for (const auto& icon : AddRewardIcons(*RewardGrid, rewards)) icon->SetScale(kRewardIconSize);
    }
}

void ExpeditionPostItem::SetExpedAbiliList() {
    // Reads the name label's present width, so it has to run again if the name changes.
    ShowAbilityStrip(*propertyGrid, *expeditionName, expedAbiliList);
}

void ExpeditionPostItem::ShowTeam() {
    UISystem& ui = UISystem::Instance();
    const auto board = ui.FindWindow<ExpeditionMainUI>();
    // A click does nothing unless the board is open, since the board is the window to be replaced.
    if (!board) return;
    ExpeditionMsgController& model = ExpeditionMsgController::Instance();
    if (com_info) {
        // The controller gets the record before the request goes out; the loading box then covers
        // the wait for the answer.
        model.SetData(com_info);
        model.CSTakeExpeditionRewards(com_info->postId);
        ui.CreateLoadingBox();
    } else if (await_info || going_info) {
        const ExpeditionState state = await_info ? ExpeditionState::Await : ExpeditionState::Going;
        // The two records have different types, so each branch calls its own SetData overload.
        await_info ? model.SetData(await_info) : model.SetData(going_info);
        // This row is a child of the board and goes with it. The state and the record have been
        // passed on by now, and the lines after this use only locals.
        ui.DestroyWindow(board);
        if (const auto team = ui.CreateWindow<ExpeditionTeamUI>(ExpeditionTeamUI::kTemplate))
            team->SetExpeditionState(state);
    }
}

}  // namespace torvi

/*
 * Fills the expedition board from ExpeditionMsgController: a header with level, experience and
 * team counts, and below it a row for each post. ShowPlayerExpeditionInfo rebuilds everything and
 * runs on the first frame, while ShowDownTime runs on every frame and touches only the countdown.
 * Rows are not updated in place, so a changed post appears after the next rebuild.
 */
#include "screens/features/expeditions/expedition_main_ui.h"

#include "controllers/features/expedition_msg_controller.h"
#include "data/tables/post_tables.h"
#include "engine/core/date_time.h"
#include "engine/scene/scene.h"
#include "engine/ui/grid.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "engine/ui/sprite.h"
#include "framework/windows/ui_system.h"
#include "screens/features/common/rows.h"
#include "screens/features/expeditions/expedition_post_item.h"
#include "screens/features/expeditions/expedition_rules.h"

namespace torvi {
namespace {

// `Post` selects the SetData overload, and with it the one record that the row holds; ShowItem
// reads that record and so has to come second. The vector is taken by value because it is sorted
// here.
template <class Post>
void AddPostsByLevel(engine::Object& grid, std::vector<std::shared_ptr<Post>> posts) {
    // Lowest level first; posts of equal level keep the order in which they came.
    std::ranges::stable_sort(posts, {}, &Post::level);
    for (const std::shared_ptr<Post>& post : posts) {
        const auto row = AddRow<ExpeditionPostItem>(grid);
        row->SetData(post);
        row->ShowItem();
    }
}

}  // namespace

void ExpeditionMainUI::Describe(engine::Schema<ExpeditionMainUI>& schema) {
    schema.Required("playerExpiditionName", &ExpeditionMainUI::playerExpiditionName)
        .Required("canExpeditionNum", &ExpeditionMainUI::canExpeditionNum)
        .Required("friendNum", &ExpeditionMainUI::friendNum)
        .Required("countDown", &ExpeditionMainUI::countDown)
        .Required("headIcon", &ExpeditionMainUI::headIcon)
        .Required("expFill", &ExpeditionMainUI::expFill)
        .Required("expeditionLevel", &ExpeditionMainUI::expeditionLevel)
        .Required("expeditionExp", &ExpeditionMainUI::expeditionExp)
        .Required("memberLv", &ExpeditionMainUI::memberLv)
        .Required("expeditionGrid", &ExpeditionMainUI::expeditionGrid)
        .Operation("HideUI", &ExpeditionMainUI::HideUI);
}

void ExpeditionMainUI::ShowPlayerExpediInfo() {
    const ExpeditionMsgController& model = ExpeditionMsgController::Instance();
    if (!model.expeditionProperty) return;
    const auto [level, exp] = *model.expeditionProperty;
    expeditionLevel->SetText(std::to_string(level));
    friendNum->SetText(std::to_string(model.charaPoolDic.Size()));

    const auto row = PostLevelMgr::GetInfoById(level);
    // A level without a table row leaves the team count, the experience text and the bar as they
    // were; the level and friend labels are already written.
    if (!row) return engine::LogWarning("there is no expedition level {}", level);
    canExpeditionNum->SetText(fmt::format("{}/{}", model.goingPostDic.Size(), row->postTeam));

    const auto next = PostLevelMgr::GetInfoById(level + 1);
    // The table's experience values are totals, so both figures are taken relative to this level's
    // start. With 250 experience, a level from 200 and the next from 300, the text is "50/100" and
    // the bar is half full. Without a next level the span is 0, which gives "50/50" and a full
    // bar.
    const int gained = exp - row->postLevelExp;
    const int span = next ? next->postLevelExp - row->postLevelExp : 0;
    // A level that leads nowhere shows as full.
    expeditionExp->SetText(fmt::format("{}/{}", gained, span > 0 ? span : gained));
    expFill->SetFillAmount(span > 0 ? static_cast<float>(gained) / static_cast<float>(span) : 1);
}

void ExpeditionMainUI::ShowPlayerExpeditionInfo() {
    ShowPlayerExpediInfo();
    const ExpeditionMsgController& model = ExpeditionMsgController::Instance();
    // This replaces the level that the header wrote from `expeditionProperty`, and it also runs
    // when the header returned early.
    expeditionLevel->SetText(std::to_string(model.expeditionPlayerInfo.level));

    engine::Object& grid = expeditionGrid->Owner();
    // The rows below are appended, so the old ones have to go first.
    grid.DestroyChildren();
    auto finished = model.completedPostDic.Values();
    // Finished posts whose rewards have been received are left off the board. The filter works on
    // a local list, not on the controller's dictionary.
    std::erase_if(finished, [](const auto& post) { return post->receive; });
    // The order of these three calls is the order on the board; levels are sorted only within each
    // group.
    AddPostsByLevel(grid, std::move(finished));
    AddPostsByLevel(grid, model.goingPostDic.Values());
    AddPostsByLevel(grid, model.awaitPostDic.Values());
    expeditionGrid->SetEnabled(true);
}

void ExpeditionMainUI::ShowDownTime() {
    const engine::DateTime now = engine::DateTime::Now();
    std::string text = HoursAndMinutesText(MinutesUntilRenewal(now.Hour(), now.Minute()));
    // This runs on every frame, but the text has a resolution of minutes, so the label is mostly
    // left alone.
    if (text != countDown->Text()) countDown->SetText(std::move(text));
}

void ExpeditionMainUI::HideUI() {
    UISystem::Instance().DestroyWindow(this);
}

}  // namespace torvi

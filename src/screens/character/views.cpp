/*
 * Puts numbers, levels, stars and frames into widgets that the caller already holds, and keeps
 * lists at a wanted number of rows. Plain numbers go through ShowNumber, while text with a prefix
 * or a slash is formatted on the spot. Nothing here follows the data, so a page has to show again
 * after a change.
 */
#include "screens/character/views.h"

#include "engine/scene/scene.h"
#include "engine/ui/grid.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "engine/ui/sprite.h"

namespace torvi {

void StatLabels::Show(const StatValues& values) const {
    for (std::size_t i = 0; i < labels.size(); ++i) ShowNumber(*labels[i], values[i]);
}

void StatLabels::ShowOrBlank(const std::optional<Growable>& item) const {
    if (item) return Show(item->stats);
    for (const engine::Ref<engine::Label>& label : labels) label->SetText("");
}

// The progress is split over two labels that read as one: 30 of 100 sets `have` to "30" and `need`
// to "/100".
void LevelView::Show(const LevelProgress& progress) const {
    level->SetText(fmt::format("{}{}", prefix, progress.level));
    ShowNumber(*have, progress.have);
    need->SetText(fmt::format("/{}", progress.need));
    bar->SetFillAmount(progress.Fill());
}

void LevelView::Preview(const std::optional<Growable>& target, int gain) const {
    // The sum is widened to 64 bits before the addition, so a large gain cannot overflow an int.
    if (target) Show(PreviewProgress(target->Levels(), std::int64_t{target->exp} + gain));
}

void ShowStars(const engine::Object& holder, int uncap, int firstChild) {
    constexpr const char* kAttained = "xingji1";
    constexpr const char* kOpen = "xingji2";
    if (uncap < 0 || uncap > Growable::kLastStage) return;
    for (int star = 0; star < Growable::kLastStage; ++star) {
        // With `uncap` 1, star 0 gets the attained sprite and star 1 the open one; 0 leaves both
        // open.
        holder.Child(firstChild + star)->Get<engine::Sprite>()->SetSpriteName(star < uncap ? kAttained : kOpen);
    }
}

void ShowLevelCap(engine::Label& label, int rank, int uncap) {
    if (const std::optional<int> cap = LevelCap(rank, uncap)) ShowNumber(label, *cap);
}

void ShowRankFrame(engine::Picture& frame, int rank) {
    frame.LoadTexture(fmt::format("Imgs/ItemStore/rank_{}", rank));
}

void ShowNumber(engine::Label& label, std::int64_t number) {
    label.SetText(std::to_string(number));
}

void SetShown(const engine::Component& widget, bool shown) {
    widget.Owner().SetActive(shown);
}

engine::Ref<engine::Object> AddRowObject(engine::Object& list, std::string_view path) {
    const engine::Ref<engine::Object> row = engine::Spawn(path, &list);
    row->ResetLocalPose();
    list.Get<engine::Grid>()->SetEnabled(true);
    return row;
}

// DestroyNow matters because the loop counts the children again on each pass; a row that lingered
// would keep the count up. Going from 5 rows to 3 removes child 4, then child 3.
void SetRowCount(engine::Object& list, std::string_view path, int count) {
    while (list.ChildCount() > count) list.Child(list.ChildCount() - 1)->DestroyNow();
    while (list.ChildCount() < count) AddRowObject(list, path);
    // AddRowObject asks for a layout too, but it does not run when rows are only removed.
    list.Get<engine::Grid>()->SetEnabled(true);
}

}  // namespace torvi

/*
 * Runs a scrolling list whose rows are borrowed from an object pool. RefreshCount sizes the table
 * and has to come before any rows appear; after that, each frame reads the table's offset, finds
 * items that have no row and spawns them through SetData. The scroller moves the table by drag and
 * fling, and rows that drift too far away hand themselves back to the pool.
 */
#include "framework/lists/endless_list.h"

#include <set>

#include "engine/scene/object_pool.h"
#include "engine/scene/scene.h"
#include "engine/ui/touch_area.h"

namespace torvi {
namespace {

/// The share of a fling that is spent in each frame.
constexpr float kFlingDecay = 0.1f;
/// How many cells above and below the table's origin a row is kept.
constexpr float kCellsKeptAbove = 2, kCellsKeptBelow = 6;

}  // namespace

void EndlessScroller::Describe(engine::Schema<EndlessScroller>& schema) {
    schema.Optional("windowHeight", &EndlessScroller::windowHeight);
}

// Serves both press and release, noting the touch point and the table's position anew each time.
// After a release, mDragStartPosition therefore holds where the touch ended.
void EndlessScroller::Grip(const engine::Touch& touch, bool takeTouches) {
    mIsDragging = false;
    const auto area = Get<engine::TouchArea>();
    if (!area) return;
    mDragStartPosition = touch.ray.origin;
    mStartPosition = Owner().Position();
    area->SetEnabled(takeTouches);
}

void EndlessScroller::Press(const engine::Touch& touch) {
    mIsClickStart = true;
    Grip(touch, false);
    mDeltaScrollY = 0;
    mCheckTime = engine::Time().Game();
}

void EndlessScroller::SunOnDrag(const engine::Touch& touch) {
    if (touch.delta.y == 0) return;
    // Vertical movement rules out a click, even from a pointer that may not drag the table; purely
    // sideways movement does not.
    mIsClickStart = false;
    if (touch.pointerId != engine::Pointer::kPrimary) return;
    if (!std::exchange(mIsDragging, true)) {
        mDragPosition = touch.ray.origin;
        return;
    }
    engine::Vec3 position = Owner().Position();
    // Measured from the press rather than added up event by event, so no error accumulates.
    position.y = mStartPosition.y + touch.ray.origin.y - mDragStartPosition.y;
    Owner().SetPosition(position);
}

void EndlessScroller::Release(const engine::Touch& touch) {
    Grip(touch, true);
    // Can be zero, and then there is no fling, since the speed is divided by it.
    const float held = engine::Time().Game() - mCheckTime;
    if (std::exchange(mIsClickStart, false)) {
        Click(touch);
    } else if (held > 0) {
        const engine::Object& space = *Owner().Parent();
        // Grip has just stored the release point, so this is the first drag point minus the
        // release: from 100 to 300 in 0.5 s gives -200, which OnFrame subtracts to carry the table
        // on upwards.
        mDeltaScrollY = (space.ToLocal(mDragPosition).y - space.ToLocal(mDragStartPosition).y) * 0.5f / held;
    }
    SetPosition();
}

void EndlessScroller::Click(const engine::Touch& touch) {
    engine::LogInfo("OnClickEvent");
    // Only the height of the tap counts; x and z are the table's own.
    const engine::Vec3 point{Owner().Position().x, touch.ray.origin.y, Owner().Position().z};
    const auto rows = Owner().GetAllInChildren<UiItem>();
    const auto nearest = std::ranges::min_element(
        rows, {}, [point](const engine::Ref<UiItem>& row) { return glm::distance(row->Owner().Position(), point); });
    if (nearest != rows.end()) (*nearest)->Owner().Send("OnClick");
}

void EndlessScroller::OnFrame() {
    if (mDeltaScrollY == 0) return;
    Owner().SetLocalPosition(Owner().LocalPosition() - engine::kUp * (kFlingDecay * mDeltaScrollY));
    // A value of -200 moves the table by 20, then 18, then 16.2, approaching 200 in all. The share
    // is taken per frame, not per second.
    mDeltaScrollY -= kFlingDecay * mDeltaScrollY;
    SetPosition();
}

void EndlessScroller::SetPosition() {
    engine::Vec3 position = Owner().LocalPosition();
    // With 1000 of rows in a window of 600 the range is 0 to 400. The inner max pins a list
    // shorter than its window at 0 and keeps the bounds in the order that clamp requires.
    position.y = std::clamp(position.y, 0.0f, std::max(0.0f, totalHeight - windowHeight));
    Owner().SetLocalPosition(position);
}

void UiItem::Describe(engine::Schema<UiItem>& schema) {
    schema.Operation("SetData", &UiItem::SetData).Operation("ShowItem", &UiItem::ShowItem);
}

void UiItem::OnFrame() {
    if (!mParentTrans) return;
    const float cell = mParentTrans->Get<EndlessScroller>()->cellHeight;
    const float y = mParentTrans->LocalPosition().y + Owner().LocalPosition().y;
    if (y > kCellsKeptAbove * cell || y < -kCellsKeptBelow * cell)
        engine::Shared<engine::ObjectPool>().TakeBack(&Owner());
}

void WordManager::Describe(engine::Schema<WordManager>& schema) {
    schema.Required("table", &WordManager::table)
        .Required("wordPrefab", &WordManager::wordPrefab)
        .Optional("cellWidth", &WordManager::cellWidth)
        .Optional("cellHeight", &WordManager::cellHeight)
        .Optional("columns", &WordManager::columns)
        .Optional("rows", &WordManager::rows)
        .Optional("cellPadiding", &WordManager::cellPadiding);
}

void WordManager::RefreshCount(int count) {
    if (columns <= 0) return;
    table->Owner().DestroyChildren();
    itemlist.clear();
    for (int id = 0; id < count; ++id) itemlist.push_back({id});

    // 7 items in 3 columns make 2 + 1 = 3 rows, and an empty list still counts as one.
    rows = std::max(1, count / columns + (count % columns > 0));
    totalHeight = cellHeight * static_cast<float>(rows);
    engine::TouchArea& area = *table->Get<engine::TouchArea>();
    area.SetSize({cellWidth * static_cast<float>(columns), totalHeight});
    // Row 0 is centred on the table's origin, so 3 rows of 100 have their centre at -100 and reach
    // from 50 down to -250.
    area.SetCenter({0, (cellHeight - totalHeight) / 2});
    table->totalHeight = totalHeight;
    table->cellHeight = cellHeight;
    isInIt = true;
}

void WordManager::OnFrame() {
    if (!isInIt || columns <= 0) return;
    std::set<int> shown;
    for (const engine::Ref<UiItem>& row : table->Owner().GetAllInChildren<UiItem>()) {
        if (row->_data) shown.insert(row->_data->_id);
    }
    const int passed = engine::FloorToInt(table->Owner().LocalPosition().y / (cellHeight + cellPadiding));
    const int end = std::min(columns * (passed + rows), static_cast<int>(itemlist.size()));
    // Starts one item before the first row that has not been passed; the max keeps the index from
    // going negative.
    for (int i = std::max(columns * passed - 1, 0); i < end; ++i) {
        if (!shown.contains(itemlist.at(i)._id)) SetData(itemlist[i], i);
    }
}

void WordManager::SetData(UIItemData item, int index) {
    if (columns <= 0) return;
    const engine::Ref<engine::Object> row = engine::Shared<engine::ObjectPool>().Spawn(wordPrefab, &table->Owner());
    // Centres the columns: with 3 of them, index 3 falls at -1 and index 4 at 0.
    const float column = static_cast<float>(index % columns) - static_cast<float>(columns - 1) / 2;
    const auto line = static_cast<float>(index / columns);
    row->SetLocalPosition({(cellWidth + cellPadiding) * column, -(cellHeight + cellPadiding) * line, 0});
    row->SetLocalScale(table->Owner().LocalScale());
    row->SetName(fmt::format("Item {}", index));

    UiItem& component = *row->Get<UiItem>();
    component._data = item;
    component.mParentTrans = &table->Owner();
    component.manager = &Owner();
    // The fields are filled in first, so that the handlers can read them.
    row->Send("SetData", {.value = index});
    row->Send("ShowItem");
}

}  // namespace torvi

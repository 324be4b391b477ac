/*
 * Scrolls a long list with a fixed set of row objects: rows that leave one end are moved to the
 * other and filled again for their new index. Two kinds of list build on this, one with a prefab
 * and a callback, the other with JSON data. Both find the view, build the rows and then mark the
 * top, because CheckRows measures scrolling from that mark.
 */
#include "framework/lists/row_recycler.h"

#include "engine/scene/scene.h"
#include "engine/ui/grid.h"
#include "engine/ui/panel.h"
#include "engine/ui/scroll_view.h"

namespace torvi {

void RowRecycler::Describe(engine::Schema<RowRecycler>& schema) {
    schema.Required("m_objGrids", &RowRecycler::m_objGrids);
}

void RowRecycler::FindView() {
    m_objDraggablePanel = m_objGrids->Owner().Parent()->Get<engine::ScrollView>();
    m_objPanel = m_objDraggablePanel->GetPanel();
}

void RowRecycler::BuildRows(const engine::Ref<engine::Object>& original, int rowCount) {
    for (int i = 0; i < rowCount; ++i) {
        const engine::Ref<engine::Object> row = engine::Instantiate(original, &m_objGrids->Owner());
        row->ResetLocalPose();
        row->SetName(fmt::format("{:03}", i));
        Assign(m_objRecords.emplace_back(Item{i, row}), i);
    }
    m_objGrids->Reposition();
}

void RowRecycler::DestroyRows() {
    // The records are emptied before any row is destroyed, and a row may already be gone.
    for (const Item& item : std::exchange(m_objRecords, {})) {
        if (item.m_pobjGameObject) item.m_pobjGameObject->DestroyNow();
    }
    m_objGrids->Owner().DetachChildren();
}

void RowRecycler::MarkTop() {
    // Setting both means that CheckRows has nothing to do until the panel moves again.
    m_fOrignalY = m_fLastY = m_objPanel->Owner().LocalPosition().y;
}

void RowRecycler::Assign(Item& item, int index) {
    item.m_n32Index = index;
    item.m_pobjGameObject->SetLocalPosition({0, -m_objGrids->cell.y * static_cast<float>(index), 0});
    // An index outside the list is allowed: the row is hidden but keeps its place in the sequence.
    const bool exists = index >= 0 && index < ItemCount();
    item.m_pobjGameObject->SetActive(exists);
    if (exists) Fill(index, item.m_pobjGameObject);
}

void RowRecycler::CheckRows() {
    constexpr int kSpareRows = 2;
    if (m_objRecords.size() < 2 || m_objGrids->cell.y <= 0) return;
    const float y = m_objPanel->Owner().LocalPosition().y;
    const float lastY = std::exchange(m_fLastY, y);
    const int passed = engine::TruncateToInt((y - m_fOrignalY) / m_objGrids->cell.y);
    const int rowCount = static_cast<int>(m_objRecords.size());

    // With 8 rows of 100 and y going from 0 to 350, passed is 3, so row 0 becomes row 8. The
    // records stay in consecutive order, which is why adding rowCount gives the next free index.
    while (y > lastY && m_objRecords.front().m_n32Index < passed - kSpareRows) {
        m_objRecords.push_back(m_objRecords.front());
        m_objRecords.pop_front();
        Assign(m_objRecords.back(), m_objRecords.back().m_n32Index + rowCount);
    }
    // Going back to 0 from there, rows 8 and 7 become 0 and -1, the latter hidden.
    while (y < lastY && m_objRecords.back().m_n32Index > passed + rowCount - kSpareRows) {
        m_objRecords.push_front(m_objRecords.back());
        m_objRecords.pop_back();
        Assign(m_objRecords.front(), m_objRecords.front().m_n32Index - rowCount);
    }
}

void ListCycle::Describe(engine::Schema<ListCycle>& schema) {
    schema.Extends<RowRecycler>().Required("m_objPrefab", &ListCycle::m_objPrefab);
}

void ListCycle::Init(int count, UpdateCallback callback) {
    Clear();
    m_UpdateCallback = std::move(callback);
    m_n32Count = count;
    canChangeCount = false;
    FindView();
    // Rows are filled while they are built, so the callback and the count have to be stored before
    // this.
    BuildRows(m_objPrefab, prefabCount);

    clipRange = m_objPanel->ClipRange();
    clipRange.x = 0;
    ScrollTo(0);
    MarkTop();
}

void ListCycle::Clear() {
    if (m_objRecords.empty()) return;
    canChangeCount = true;
    ScrollTo(0);
    m_fLastY = m_fOrignalY;
    DestroyRows();
}

void ListCycle::SetPrefabCount(int count) {
    // Ignored from Init until Clear, while the rows exist.
    if (canChangeCount) prefabCount = count;
}

void ListCycle::ResetPosition() {
    if (m_objDraggablePanel) m_objDraggablePanel->ResetPosition();
}

float ListCycle::Overflow() const {
    // 20 rows of 100 in a view 600 high overflow by 1400; zero or less means that all of them fit.
    return m_objGrids->cell.y * static_cast<float>(m_n32Count) - clipRange.w;
}

void ListCycle::ScrollTo(float y) {
    m_objPanel->Owner().SetLocalPosition({0, y, 0});
    // The clip range moves against the panel, so the visible window stays where it is.
    m_objPanel->SetClipRange(clipRange - engine::Vec4(0, y, 0, 0));
}

void ListCycle::ScrolBottom() {
    if (Overflow() <= 0) return;
    ScrollTo(Overflow());
    CheckRows();
}

void ListCycle::ScrolUp() {
    if (Overflow() <= 0) return;
    ScrollTo(0);
    CheckRows();
}

void DynamisObj::Describe(engine::Schema<DynamisObj>& schema) {
    schema.Extends<RowRecycler>().Required("m_objTarget", &DynamisObj::m_objTarget);
}

void DynamisObj::Init(engine::Json data) {
    m_JsData = std::move(data);
    FindView();
    if (!m_objRecords.empty()) DestroyRows();
    // Undoes the scroll view's own y before the rows are built and the top is marked.
    m_objDraggablePanel->MoveRelative({0, -m_objDraggablePanel->Owner().LocalPosition().y, 0});
    BuildRows(m_objTarget, kDefaultRowCount);
    MarkTop();
}

void DynamisObj::Clear() {
    DestroyRows();
    m_objGrids->Reposition();
}

}  // namespace torvi
